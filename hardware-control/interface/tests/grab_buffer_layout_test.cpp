// The shared description of grab buffers and scan event records, checked byte for byte.
#include <hardware-control/interface/grab_buffer_layout.h>
#include <hardware-control/interface/scan_event_record.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace mavik::wire {
namespace {

TEST(ScanEventRecordTest, IsWrittenLittleEndianAtItsFixedOffsets) {
    std::array<std::byte, kScanEventRecordSize> bytes{};
    // The doubles fill bytes 0 to 7 and 16 to 23. Between them 0x01020304 is stored as 4, 3, 2, 1
    // at byte 8, and -2 as FE FF FF FF at byte 12.
    writeScanEvent(bytes, {1.0, 0x01020304, -2, -0.5});
    // 1.0 = 0x3FF0000000000000, -0.5 = 0xBFE0000000000000
    const std::array<unsigned, 24> expected{0, 0, 0, 0, 0,    0,    0xF0, 0x3F,
                                            4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF,
                                            0, 0, 0, 0, 0,    0,    0xE0, 0xBF};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(std::to_integer<unsigned>(bytes[i]), expected[i]) << "byte " << i;
    EXPECT_EQ(readScanEvent(bytes), (ScanEventRecord{1.0, 0x01020304, -2, -0.5}));
}

TEST(RecordLayoutTest, PackedLayoutRejectsGapsOverlapsAndWrongTotals) {
    // Field a ends at 4 and b starts at 6, so bytes 4 and 5 belong to no field. The total of 8
    // does match the end of b, which leaves the gap as the only reason to refuse.
    constexpr std::array<FieldLayout, 2> gap{
        {{"a", 0, 4, FieldType::Int32}, {"b", 6, 2, FieldType::Int16}}};
    // Offsets and total fit together here, but an Int32 is given 2 bytes, so the size must be
    // checked against the type.
    constexpr std::array<FieldLayout, 2> wrongSize{
        {{"a", 0, 2, FieldType::Int32}, {"b", 2, 2, FieldType::Int16}}};
    // A text brings its own length: 50 + 8 = 58 is accepted, while a total of 60 leaves two bytes
    // uncovered.
    constexpr std::array<FieldLayout, 2> text{
        {{"a", 0, 50, FieldType::Text}, {"b", 50, 8, FieldType::Float64}}};
    EXPECT_FALSE(isPackedLayout(gap, 8));
    EXPECT_FALSE(isPackedLayout(wrongSize, 4));
    EXPECT_TRUE(isPackedLayout(text, 58));
    EXPECT_FALSE(isPackedLayout(text, 60));
}

TEST(GrabBufferLayoutTest, OffsetsFollowVolumePlaneLineSampleOrder) {
    const GrabBufferGeometry g{2, 512, 100, 3, 4};
    EXPECT_EQ(g.bufferBytes(), 2ull * 512 * 100 * 3 * 4);
    EXPECT_EQ(g.sampleOffset(0, 0, 0, 1), 2u);
    EXPECT_EQ(g.sampleOffset(0, 0, 1, 0), 1024u);
    EXPECT_EQ(g.sampleOffset(0, 1, 0, 0), 100u * 1024);
    EXPECT_EQ(g.sampleOffset(1, 0, 0, 0), 300u * 1024);
    // The last sample of the last line must end exactly at the end of the buffer.
    EXPECT_EQ(g.sampleOffset(3, 2, 99, 511), g.bufferBytes() - 2);
    EXPECT_EQ(regionValueOffset(0, 5, 0), 20u);
    EXPECT_EQ(regionValueOffset(3, 2, 1), 28u);
    EXPECT_EQ(timeStampOffset(7), 56u);
}

TEST(GrabBufferLayoutTest, SizesBeyondFourGigabytesDoNotWrap) {
    // The product is 2^34 bytes, which would come out as 0 in 32 bits. The 2ull in the expected
    // value keeps that side in 64 bits as well.
    const GrabBufferGeometry g{2, 4096, 4096, 64, 8};
    EXPECT_EQ(g.bufferBytes(), 2ull * 4096 * 4096 * 64 * 8);
    EXPECT_EQ(g.lineOffset(7, 63, 4095) + g.lineBytes(), g.bufferBytes());
}

} // namespace
} // namespace mavik::wire
