// The dragged-records block: written and read with its bounds.
#include <data-server/database/document/record_drop_block.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <cstring>

namespace ostra {

// The ids go in as given, in their order, with no check for duplicates. An empty span still gives
// a block, with a count of 0, and ReadRecordDropBlock refuses that one because it wants at least
// 1.
std::vector<std::uint8_t> MakeRecordDropBlock(const char* sourcePath,
                                              std::span<const std::int32_t> ids) {
    const char* path = sourcePath ? sourcePath : "";
    // These are the reader's own limits, tested before anything is written, so the count also fits
    // the cast to 32 bits below.
    if (ids.size() > std::size_t(kMostDroppedRecords) || std::strlen(path) > kMostDroppedPathLength)
        return {};
    CPropertyArchive archive;
    archive.SetStoring();
    CSafeString text(path);
    std::int32_t count = static_cast<std::int32_t>(ids.size());
    if (!archive.ExchangeStringBinary(text) || !archive.ExchangeLongBinary(count))
        return {};
    for (std::int32_t id : ids)
        if (!archive.ExchangeLongBinary(id))
            return {};
    return archive.GetBufferCopy();
}

bool ReadRecordDropBlock(std::span<const std::uint8_t> block, DroppedRecords& records,
                         std::string& why) {
    records = {};
    // A refused block leaves nothing read behind.
    const auto refuse = [&why, &records](const char* reason) {
        why = reason;
        records = {};
        return false;
    };
    // The size is bounded before the archive takes the block, so an oversized one costs no copy.
    if (block.empty() || block.size() > kMostDropBlockBytes)
        return refuse("the dragged data do not read");
    CPropertyArchive archive;
    if (!archive.AttachCopy(block.data(), block.size()))
        return refuse("the dragged data do not read");
    archive.SetLoading();
    CSafeString source;
    std::int32_t count = 0;
    if (!archive.ExchangeStringBinary(source) || !archive.ExchangeLongBinary(count))
        return refuse("the dragged data do not read");
    if (source.View().size() > kMostDroppedPathLength)
        return refuse("the source path is too long");
    if (count < 1 || count > kMostDroppedRecords)
        return refuse("the number of recordings is outside 1 ... 100000");
    // The count cannot claim more records than the block has room for.
    if (block.size() / 12 < std::size_t(count))
        return refuse("the dragged data hold fewer recordings than they count");
    // The reservation comes after both checks of the count: it is at most 100000 and at most a
    // twelfth of the block's bytes, whatever number the block claims.
    records.ids.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!archive.ExchangeLongBinary(id))
            return refuse("the dragged data hold fewer recordings than they count");
        records.ids.push_back(id);
    }
    // The string record's size word sits at offset 4; the records end the block.
    const std::uint32_t stringSize = std::uint32_t(block[4]) | std::uint32_t(block[5]) << 8 |
                                     std::uint32_t(block[6]) << 16 | std::uint32_t(block[7]) << 24;
    // With a string size of 11 and 2 records the block must be 8 + 11 + 12 + 24 = 55 bytes; a
    // single byte after the last record is refused.
    if (block.size() != 8 + std::size_t(stringSize) + 12 + 12 * std::size_t(count))
        return refuse("the dragged data hold more than the recordings they count");
    // The path is set last, so a caller sees it only together with a full list of ids.
    records.sourcePath = std::string(source.View());
    return true;
}

} // namespace ostra
