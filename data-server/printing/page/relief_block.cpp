// The 2.5-D relief block of a print page item: a checked walk over its records, and its writing
// through a storing property archive.
#include <data-server/printing/page/relief_block.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <cstring>
#include <limits>
#include <string>

namespace ostra {

namespace {

// Turns the bytes of a relief into a ReliefBlock and back, with one walk serving both directions.
// WalkReliefRecords cuts the bytes into records, CheckReliefBlocks tests how block headers nest,
// and CheckReliefShape compares the sides with the number of heights. Reading works from the back:
// the last seven records have a fixed meaning, and whatever stands before them is the settings.
// Writing repeats the same checks and then replays each settings record through the archive. The
// walk has to come first, since the later steps read at offsets that it has bounded.
constexpr std::size_t kReliefRecordHeader = 8; // tag, size
constexpr std::size_t kReliefTailLongs = 6;    // region (4), width, height

// Positions are absolute in the walked bytes: data is offset + 8, and the next record starts at
// end. A long record at offset 16 has its data at 20 + 4 = 24 and its end at 28.
struct ReliefRecord {
    std::uint32_t tag = 0;
    // The meaning depends on the tag: a byte count for strings and blobs, the number of rows for
    // tables, and a fixed length for longs (4), doubles (8) and block headers (8).
    std::uint32_t size = 0;
    std::size_t offset = 0; // of the record's header
    std::size_t data = 0;   // of its data
    std::size_t end = 0;    // one past its last byte
};

platform::Error ReliefFault(std::size_t offset, const std::string& what) {
    return {1, "malformed 2.5-D relief block at offset " + std::to_string(offset) + ": " + what};
}

// Copies instead of casting because a record can start at any offset, for instance right after a
// string of 5 bytes. The caller must know that four bytes remain at the offset; nothing is tested
// here.
std::uint32_t ReadU32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Bytes of a record's data after its header, from what the header says; none for an unknown tag
// or a size that does not fit the tag.
platform::Expected<std::size_t> ReliefRecordDataLength(std::span<const std::uint8_t> bytes,
                                                       std::size_t offset, std::uint32_t tag,
                                                       std::uint32_t size) {
    const std::size_t dataStart = offset + kReliefRecordHeader;
    switch (tag) {
    case CPropertyArchive::kTagLong:
        if (size != 4)
            return ReliefFault(offset, "long record of size " + std::to_string(size));
        return std::size_t{4};
    case CPropertyArchive::kTagDouble:
        if (size != 8)
            return ReliefFault(offset, "double record of size " + std::to_string(size));
        return std::size_t{8};
    // Only the id and the length that follow the header count as data here, so the walk steps into
    // the block and meets its contents as records of their own. Whether the block closes properly
    // is left to CheckReliefBlocks.
    case CPropertyArchive::kTagBlock:
        if (size != 8)
            return ReliefFault(offset, "block header of size " + std::to_string(size));
        return std::size_t{8};
    // The size is handed back untested; WalkReliefRecords compares it with the bytes that are
    // left.
    case CPropertyArchive::kTagString:
    case CPropertyArchive::kTagBlob:
        return static_cast<std::size_t>(size);
    case CPropertyArchive::kTagDoubleTable:
    case CPropertyArchive::kTagLongTable: {
        // The subtraction cannot wrap, because the walk has already found the 8 header bytes
        // inside the input and dataStart is therefore at most bytes.size().
        if (bytes.size() - dataStart < 4)
            return ReliefFault(offset, "table without its column count");
        const std::uint64_t columns = ReadU32At(bytes, dataStart);
        const std::uint64_t element = tag == CPropertyArchive::kTagDoubleTable ? 8 : 4;
        const std::uint64_t room = bytes.size() - dataStart - 4;
        // rows and columns are below 2^32 each, so the test divides instead of multiplying.
        if (size != 0 && columns > room / element / size)
            return ReliefFault(offset, "table of " + std::to_string(size) + " x " +
                                           std::to_string(columns) + " runs past the end");
        // The test above keeps the product within the room that is left, so it fits its type. A
        // double table of 3 rows and 2 columns takes 4 + 3 * 2 * 8 = 52 bytes, the 4 being the
        // column count.
        return static_cast<std::size_t>(4 + size * columns * element);
    }
    default:
        return ReliefFault(offset, "unknown record tag " + std::to_string(tag));
    }
}

// Every record from the start to the end; each lies inside the bytes.
platform::Expected<std::vector<ReliefRecord>>
WalkReliefRecords(std::span<const std::uint8_t> bytes) {
    std::vector<ReliefRecord> records;
    std::size_t offset = 0;
    // Empty input gives an empty list and no error. Each turn advances by at least the 8 header
    // bytes, so the loop ends.
    while (offset < bytes.size()) {
        if (bytes.size() - offset < kReliefRecordHeader)
            return ReliefFault(offset, "record header cut short");
        ReliefRecord record;
        record.offset = offset;
        record.tag = ReadU32At(bytes, offset);
        record.size = ReadU32At(bytes, offset + 4);
        record.data = offset + kReliefRecordHeader;
        auto length = ReliefRecordDataLength(bytes, offset, record.tag, record.size);
        if (!length.ok())
            return length.error();
        // Compares with the bytes that remain instead of adding to the offset, so no sum past the
        // end is formed.
        if (*length > bytes.size() - record.data)
            return ReliefFault(offset,
                               "record of " + std::to_string(*length) + " bytes runs past the end");
        record.end = record.data + *length;
        records.push_back(record);
        // Records follow each other without padding: a long (8 + 4) and then a string of 5 bytes
        // (8 + 5) put the headers at 0 and 12 and the next one at 25.
        offset = record.end;
    }
    return records;
}

// The settings' blocks close at record boundaries inside the settings and nest.
platform::Status CheckReliefBlocks(std::span<const std::uint8_t> bytes,
                                   std::span<const ReliefRecord> settings,
                                   std::size_t settingsEnd) {
    // Absolute ends of the blocks that are still open, innermost last. A child may not reach past
    // its parent, so the last entry is the smallest and only that one needs a look.
    std::vector<std::size_t> openEnds;
    for (const ReliefRecord& record : settings) {
        // Several nested blocks can end at the same offset, hence a loop. An end that lies before
        // this record's start fell inside the previous one: a block at 0 of length 20 that holds a
        // double record from 16 to 32 is found out at 32.
        while (!openEnds.empty() && openEnds.back() <= record.offset) {
            if (openEnds.back() < record.offset)
                return ReliefFault(openEnds.back(), "block ends inside a record");
            openEnds.pop_back();
        }
        if (record.tag == CPropertyArchive::kTagString) {
            const auto* chars = reinterpret_cast<const char*>(bytes.data() + record.data);
            // The zero has to be the last byte and the first zero: "abc" has size 4 and strnlen
            // gives 3. StoreReliefRecord relies on this when it takes size - 1 characters.
            if (record.size == 0 || ::strnlen(chars, record.size) != record.size - 1)
                return ReliefFault(record.offset, "string record without its single final zero");
        }
        if (record.tag != CPropertyArchive::kTagBlock)
            continue;
        const std::uint32_t length = ReadU32At(bytes, record.data + 4);
        const std::size_t limit = openEnds.empty() ? settingsEnd : openEnds.back();
        // The length counts from the block's own header, so 16 is an empty block and 32 one that
        // holds a single double. The loop above has dropped the ends at or before this record, so
        // limit is larger than record.offset and the difference cannot wrap.
        if (length < kReliefRecordHeader + 8 || length > limit - record.offset)
            return ReliefFault(record.offset, "block of length " + std::to_string(length) +
                                                  " does not close inside its parent");
        openEnds.push_back(record.offset + length);
    }
    // No record follows to close these blocks, so they must end exactly where the settings do.
    for (; !openEnds.empty(); openEnds.pop_back())
        if (openEnds.back() != settingsEnd)
            return ReliefFault(openEnds.back(), "block ends inside a record");
    return {};
}

// The caller tests the tag first; this only reads four bytes as a signed number.
std::int32_t ReliefLongAt(std::span<const std::uint8_t> bytes, const ReliefRecord& record) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + record.data, sizeof value);
    return value;
}

bool ReliefSideFits(std::int32_t side) {
    return side >= 1 && side <= ReliefBlock::kMaxSide;
}

platform::Status CheckReliefShape(const ReliefBlock& relief, std::size_t blobSize,
                                  std::size_t offset) {
    if (!ReliefSideFits(relief.width) || !ReliefSideFits(relief.height))
        return ReliefFault(offset, "relief of " + std::to_string(relief.width) + " x " +
                                       std::to_string(relief.height) + " pixels (1 ... 8192 each)");
    // The sides must have passed the range test before this, as a negative one would turn into a
    // huge unsigned factor. The largest product is 8192 x 8192 = 67108864; a 48 x 40 relief needs
    // 1920 bytes.
    const auto expected =
        static_cast<std::size_t>(relief.width) * static_cast<std::size_t>(relief.height);
    if (blobSize != expected)
        return ReliefFault(offset, "heights of " + std::to_string(blobSize) + " bytes, expected " +
                                       std::to_string(expected));
    return {};
}

// Writes one settings record through the archive; `openEnds` tracks the blocks it opened.
bool StoreReliefRecord(CPropertyArchive& archive, std::span<const std::uint8_t> bytes,
                       const ReliefRecord& record, std::vector<std::size_t>& openEnds) {
    const std::uint8_t* data = bytes.data() + record.data;
    switch (record.tag) {
    case CPropertyArchive::kTagLong: {
        std::int32_t value = 0;
        std::memcpy(&value, data, 4);
        return archive.ExchangeLongBinary(value);
    }
    case CPropertyArchive::kTagDouble: {
        double value = 0;
        std::memcpy(&value, data, 8);
        return archive.ExchangeDoubleBinary(value);
    }
    // Leaves out the final zero. CheckReliefBlocks has made sure that size is at least 1, so size
    // - 1 cannot wrap.
    case CPropertyArchive::kTagString: {
        CSafeString text;
        return text.Assign(
                   std::string_view(reinterpret_cast<const char*>(data), record.size - 1)) &&
               archive.ExchangeStringBinary(text);
    }
    case CPropertyArchive::kTagBlob: {
        std::vector<std::uint8_t> copy(data, data + record.size);
        return archive.ExchangeBlob(copy.data(), record.size);
    }
    case CPropertyArchive::kTagBlock: {
        std::uint32_t id = ReadU32At(bytes, record.data);
        // The end is an offset in the source bytes, not a position in the archive, because
        // WriteReliefBlock compares it with the offsets of the records that follow.
        openEnds.push_back(record.offset + ReadU32At(bytes, record.data + 4));
        return archive.BeginBlock(nullptr, id);
    }
    case CPropertyArchive::kTagDoubleTable:
    case CPropertyArchive::kTagLongTable: {
        const std::uint32_t columns = ReadU32At(bytes, record.data);
        const bool doubles = record.tag == CPropertyArchive::kTagDoubleTable;
        // Values lie column after column. With 3 rows of doubles a column takes 24 bytes, so
        // column 1 starts at byte 24 of the values and column 2 at 48.
        const std::size_t columnBytes = static_cast<std::size_t>(record.size) * (doubles ? 8 : 4);
        std::vector<std::uint8_t> values(data + 4, bytes.data() + record.end);
        const auto rows = static_cast<std::int32_t>(record.size);
        const auto cols = static_cast<std::int32_t>(columns);
        if (doubles) {
            std::vector<DoubleTableColumn> access(columns);
            for (std::uint32_t c = 0; c < columns; ++c)
                access[c].values = reinterpret_cast<double*>(values.data() + c * columnBytes);
            return archive.ExchangeDoubleTable("Table", cols, rows, access);
        }
        std::vector<std::int32_t*> access(columns);
        for (std::uint32_t c = 0; c < columns; ++c)
            access[c] = reinterpret_cast<std::int32_t*>(values.data() + c * columnBytes);
        return archive.ExchangeLongTable("Table", cols, rows, access);
    }
    // The walk has already turned down tags that have no case here.
    default:
        return false;
    }
}

} // namespace

platform::Expected<ReliefBlock> ReadReliefBlock(std::span<const std::uint8_t> bytes) {
    auto walked = WalkReliefRecords(bytes);
    if (!walked.ok())
        return walked.error();
    const std::vector<ReliefRecord>& records = *walked;
    if (records.size() < kReliefTailLongs + 1)
        return ReliefFault(bytes.size(), "fewer records than region, size and heights");
    // Index of the first tail record. Ten records give 3: settings in 0 to 2, the six longs in 3
    // to 8 and the heights in 9. Exactly seven records give 0, a relief without settings.
    const std::size_t tail = records.size() - kReliefTailLongs - 1;
    for (std::size_t i = tail; i < tail + kReliefTailLongs; ++i)
        if (records[i].tag != CPropertyArchive::kTagLong)
            return ReliefFault(records[i].offset, "region and size must be long records");
    const ReliefRecord& blob = records.back();
    if (blob.tag != CPropertyArchive::kTagBlob)
        return ReliefFault(blob.offset, "the heights must be a blob record");

    ReliefBlock relief;
    for (std::size_t i = 0; i < 4; ++i)
        relief.region[i] = ReliefLongAt(bytes, records[tail + i]);
    relief.width = ReliefLongAt(bytes, records[tail + 4]);
    relief.height = ReliefLongAt(bytes, records[tail + 5]);
    // Tested before the settings and heights are copied, so a blob of the wrong length costs no
    // copy.
    if (auto shape = CheckReliefShape(relief, blob.size, blob.offset); !shape.ok())
        return shape.error();
    // Where the region's first long starts is also the limit for the blocks: one that reached into
    // the tail would be refused.
    const std::size_t settingsEnd = records[tail].offset;
    if (auto blocks = CheckReliefBlocks(bytes, std::span(records).first(tail), settingsEnd);
        !blocks.ok())
        return blocks.error();
    relief.settings.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(settingsEnd));
    relief.heights.assign(bytes.begin() + static_cast<std::ptrdiff_t>(blob.data),
                          bytes.begin() + static_cast<std::ptrdiff_t>(blob.end));
    return relief;
}

platform::Status WriteReliefBlock(const ReliefBlock& relief, CPropertyArchive& archive) {
    if (auto shape = CheckReliefShape(relief, relief.heights.size(), 0); !shape.ok())
        return shape.error();
    const std::span<const std::uint8_t> settings(relief.settings);
    auto walked = WalkReliefRecords(settings);
    if (!walked.ok())
        return walked.error();
    if (auto blocks = CheckReliefBlocks(settings, *walked, settings.size()); !blocks.ok())
        return blocks.error();

    // Switched only after the checks, so a relief that breaks the rules leaves the archive as it
    // was. A failure further down can leave it partly written.
    archive.SetStoring();
    std::vector<std::size_t> openEnds;
    for (const ReliefRecord& record : *walked) {
        // Blocks are closed before the record that follows them is stored, otherwise that record
        // would land inside. Equality is enough, since CheckReliefBlocks has shown that ends fall
        // on record boundaries.
        for (; !openEnds.empty() && openEnds.back() == record.offset; openEnds.pop_back())
            (void)archive.EndBlock();
        if (!StoreReliefRecord(archive, settings, record, openEnds))
            return ReliefFault(record.offset, "settings record could not be written");
    }
    // Blocks that end together with the settings have no record after them to close them, and must
    // be closed before the tail is written.
    for (; !openEnds.empty(); openEnds.pop_back())
        (void)archive.EndBlock();

    std::array<std::int32_t, kReliefTailLongs> longs{relief.region[0], relief.region[1],
                                                     relief.region[2], relief.region[3],
                                                     relief.width,     relief.height};
    for (std::int32_t& value : longs)
        (void)archive.ExchangeLongBinary(value);
    // The relief is const, so the archive gets a copy to work on. The shape check limits the size
    // to 67108864, which fits the 32-bit count.
    std::vector<std::uint8_t> heights(relief.heights);
    if (!archive.ExchangeBlob(heights.data(), static_cast<std::uint32_t>(heights.size())))
        return ReliefFault(settings.size(), "heights could not be written");
    return {};
}

} // namespace ostra
