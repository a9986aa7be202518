// The 2.5-D relief block: written and read back unchanged, and refused whenever another program's
// block breaks its shape.
#include <data-server/printing/page/relief_block.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

// Settings of every record kind a renderer and its render properties write, nested blocks too.
std::vector<std::uint8_t> SampleSettings() {
    CPropertyArchive archive;
    archive.SetStoring();
    std::uint32_t outer = 0x10000, inner = 7;
    std::int32_t mode = 4;
    double tilt = 30.5;
    CSafeString name;
    EXPECT_TRUE(name.Assign("Axis x"));
    std::uint8_t palette[6] = {1, 2, 3, 4, 5, 6};
    double column0[2] = {0.5, 1.5};
    double column1[2] = {2.5, 3.5};
    const DoubleTableColumn table[2] = {{column0}, {column1}};
    // Must stay the first record. RecordsOutsideTheEntryAreRefused patches the written block at
    // bytes 0 and 12, expecting this block's tag and length there.
    EXPECT_TRUE(archive.BeginBlock(nullptr, outer));
    EXPECT_TRUE(archive.ExchangeLongBinary(mode));
    EXPECT_TRUE(archive.BeginBlock(nullptr, inner));
    EXPECT_TRUE(archive.ExchangeStringBinary(name));
    EXPECT_TRUE(archive.EndBlock());
    EXPECT_TRUE(archive.EndBlock());
    EXPECT_TRUE(archive.ExchangeDoubleBinary(tilt));
    EXPECT_TRUE(archive.ExchangeBlob(palette, sizeof palette));
    // Must stay the last record, with 2 x 2 doubles: the hugeTable case finds it by stepping back
    // 12 + 4 * 8 = 44 bytes from the end of the settings.
    EXPECT_TRUE(archive.ExchangeDoubleTable("Ticks", 2, 2, table));
    return archive.GetBufferCopy();
}

// The heights hold one byte per point and count up in steps of 40, so the default 3 x 2 relief
// gets 0, 40, 80, 120, 160, 200. From the eighth byte on the values wrap: 7 * 40 = 280 is stored
// as 24. Neither side may be negative, since the product is taken as an unsigned size.
ReliefBlock SampleRelief(std::int32_t width = 3, std::int32_t height = 2) {
    ReliefBlock relief;
    relief.settings = SampleSettings();
    relief.region = {1, 2, 30, 40};
    relief.width = width;
    relief.height = height;
    relief.heights.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < relief.heights.size(); ++i)
        relief.heights[i] = static_cast<std::uint8_t>(i * 40);
    return relief;
}

// The archive goes in as constructed, without SetStoring, so the tests rely on WriteReliefBlock
// accepting it like that.
std::vector<std::uint8_t> Written(const ReliefBlock& relief) {
    CPropertyArchive archive;
    EXPECT_TRUE(WriteReliefBlock(relief, archive).ok());
    return archive.GetBufferCopy();
}

// A block with the tail's longs and blob written as given, whatever they say.
std::vector<std::uint8_t> RawTail(std::int32_t width, std::int32_t height, std::size_t blobSize) {
    CPropertyArchive archive;
    archive.SetStoring();
    std::int32_t longs[6] = {0, 0, 10, 10, width, height};
    for (std::int32_t& value : longs)
        EXPECT_TRUE(archive.ExchangeLongBinary(value));
    std::vector<std::uint8_t> blob(blobSize, 9);
    EXPECT_TRUE(archive.ExchangeBlob(blob.data(), static_cast<std::uint32_t>(blob.size())));
    return archive.GetBufferCopy();
}

// Overwrites four bytes in the machine's own byte order. memcpy allows an offset that is not
// aligned; the caller must keep offset + 4 within the block, as nothing checks it here.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

TEST(ReliefBlock, WrittenBlockReadsBackWithItsSettingsByteForByte) {
    const ReliefBlock relief = SampleRelief();
    const auto bytes = Written(relief);
    auto read = ReadReliefBlock(bytes);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, relief);
    // Writing the result again also catches a difference that the comparison of the two structures
    // would not show.
    EXPECT_EQ(Written(*read), bytes);
}

TEST(ReliefBlock, BlockWithoutSettingsIsRead) {
    auto read = ReadReliefBlock(RawTail(2, 2, 4));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(read->settings.empty());
    // The third long is the region's third value, so a reader that took the tail's first records
    // for settings would fail here.
    EXPECT_EQ(read->region[2], 10);
}

TEST(ReliefBlock, HostileShapesAreRefused) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::size_t blob;
    };
    // Width 0 and width 8193 come with a blob of exactly width * height bytes, so the side itself
    // has to be refused. 65536 * 65536 is 2^32, which becomes 0 in 32 bits. The last two miss the
    // 6 bytes of a 3 x 2 relief by one.
    const Case cases[] = {
        {"width 0", 0, 4, 0},
        {"width 8193", 8193, 1, 8193},
        {"negative height", 4, -1, 4},
        {"product past 32 bits", 65536, 65536, 16},
        {"blob one byte short", 3, 2, 5},
        {"blob one byte long", 3, 2, 7},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadReliefBlock(RawTail(c.width, c.height, c.blob)).ok()) << c.what;
    // The widest side still allowed, which fixes the limit between 8192 and 8193.
    EXPECT_TRUE(ReadReliefBlock(RawTail(8192, 1, 8192)).ok());
}

TEST(ReliefBlock, RecordsOutsideTheEntryAreRefused) {
    const auto good = Written(SampleRelief());
    // Offsets counted from this size hold because the settings open the written block and
    // SampleSettings gives the same bytes on each call.
    const std::size_t settingsSize = SampleSettings().size();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut in the heights", {good.begin(), good.end() - 1}});
    cases.push_back({"cut in the settings", {good.begin() + 4, good.end()}});
    auto extra = good;
    extra.push_back(0);
    cases.push_back({"a byte after the heights", extra});
    auto unknownTag = good;
    PutU32(unknownTag, 0, 99);
    cases.push_back({"unknown tag", unknownTag});
    auto longBlock = good;
    // The length is larger than all the settings together, so from wherever in the first record it
    // is counted, it ends at least 8 bytes inside the tail.
    PutU32(longBlock, 12, static_cast<std::uint32_t>(settingsSize + 8)); // outer block length
    cases.push_back({"block reaching into the region", longBlock});
    auto openBlock = good;
    PutU32(openBlock, 12, 0xFFFFFFFF);
    cases.push_back({"block never closed", openBlock});
    auto hugeTable = good;
    // The double table's column count sits 12 bytes into its record, which ends the settings.
    const std::size_t tableRecord = settingsSize - (12 + 4 * 8);
    // 0x40000000 doubles of 8 bytes make 2^33 bytes, which is 0 in 32 bits: a size worked out in
    // 32 bits would seem to fit.
    PutU32(hugeTable, tableRecord + 8, 0x40000000);
    cases.push_back({"table larger than the block", hugeTable});
    cases.push_back({"empty", {}});
    for (const Case& c : cases)
        EXPECT_FALSE(ReadReliefBlock(c.bytes).ok()) << c.what;
}

TEST(ReliefBlock, WritingRefusesWhatReadingWouldRefuse) {
    ReliefBlock relief = SampleRelief();
    relief.heights.pop_back();
    CPropertyArchive archive;
    EXPECT_FALSE(WriteReliefBlock(relief, archive).ok());
    relief = SampleRelief();
    // One byte less cuts the last double of the table, while the heights are whole again, so this
    // refusal comes from the settings alone.
    relief.settings.resize(relief.settings.size() - 1);
    EXPECT_FALSE(WriteReliefBlock(relief, archive).ok());
}

} // namespace
} // namespace ostra
