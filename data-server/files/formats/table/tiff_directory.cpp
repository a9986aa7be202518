// The first directory of a little-endian TIFF file, bounded by the file's size.
#include <data-server/files/formats/table/tiff_directory.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <algorithm>

namespace ostra {

// Turns the start of a little-endian TIFF file into a list of directory entries. ReadTiffDirectory
// follows the offset in the 8-byte header to the entry count and then to the entries, comparing
// each range with the file size before reading it, so a range past the end counts as not this
// format while a failed read counts as unreadable. The value fields are kept as raw bytes; Value
// and Offset decode them later, and neither looks at the entry's count.
std::uint32_t TiffDirectoryEntry::Value() const {
    switch (type) {
    case TiffType::kByte:
        return field[0];
    case TiffType::kShort:
        return ReadU16(field.data());
    default:
        return ReadU32(field.data());
    }
}

std::uint32_t TiffDirectoryEntry::Offset() const {
    return ReadU32(field.data());
}

TiffRead ReadTiffDirectory(InputFile& file, std::vector<TiffDirectoryEntry>& entries) {
    entries.clear();
    if (!file.IsOpen())
        return TiffRead::kUnreadable;
    const auto size = static_cast<std::uint64_t>(file.Size());
    std::array<std::uint8_t, 8> head{};
    if (size < head.size())
        return TiffRead::kNotThisFormat;
    if (!file.ReadAt(0, head.data(), head.size()))
        return TiffRead::kUnreadable;
    if (head[0] != 'I' || head[1] != 'I' || ReadU16(&head[2]) != 42)
        return TiffRead::kNotThisFormat;
    const std::uint64_t directory = ReadU32(&head[4]);
    std::array<std::uint8_t, 2> countBytes{};
    // The sum is 64-bit, so an offset near 4 GiB cannot wrap round to a small value and pass.
    if (directory + 2 > size)
        return TiffRead::kNotThisFormat;
    if (!file.ReadAt(static_cast<std::int64_t>(directory), countBytes.data(), 2))
        return TiffRead::kUnreadable;
    const std::uint32_t count = ReadU16(countBytes.data());
    if (directory + 2 + KyrFile::kEntryBytes * std::uint64_t{count} > size)
        return TiffRead::kNotThisFormat;
    std::vector<std::uint8_t> bytes(KyrFile::kEntryBytes * count);
    // A directory of zero entries is accepted: nothing is read and the result is kOk with an empty
    // list.
    if (!bytes.empty() &&
        !file.ReadAt(static_cast<std::int64_t>(directory + 2), bytes.data(), bytes.size()))
        return TiffRead::kUnreadable;
    entries.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = bytes.data() + KyrFile::kEntryBytes * i;
        TiffDirectoryEntry& e = entries[i];
        e.tag = ReadU16(p);
        e.type = ReadU16(p + 2);
        e.count = ReadU32(p + 4);
        std::copy(p + 8, p + 12, e.field.begin());
    }
    return TiffRead::kOk;
}

} // namespace ostra
