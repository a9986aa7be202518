// The record layouts: sizes of every kind and the kind codes each internal type writes and reads.
#include <data-server/overlay/overlay_record_layout.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Pins the record sizes and the mapping between internal types and record kind codes to literal
// numbers. The mapping is checked both ways: from a type to its current and older code, then from
// a code back to one type, which must be a fixed choice where several types share a code.
TEST(OverlayRecordLayout, RecordSizes) {
    EXPECT_EQ(kCommonRecordSize, 204u);
    EXPECT_EQ(kTwoPointRecordSize, 240u);
    EXPECT_EQ(kEllipseRecordSize, 288u);
    EXPECT_EQ(kPaletteRecordSize, 1008u);
    EXPECT_EQ(PointListRecordSize(0), 208u);
    EXPECT_EQ(PointListRecordSize(7), 208u + 16 * 7);
    EXPECT_EQ(TextRecordSize(0), 222u);
    // Text is stored with a terminator of two bytes, so five characters take six units and an
    // empty text still takes 222 bytes.
    EXPECT_EQ(TextRecordSize(5), 220u + 2 * 6);
    EXPECT_EQ(kTextOffset, 220u);
    EXPECT_EQ(kOlderTextOffset, 204u);
}

TEST(OverlayRecordLayout, KindCodesOfEveryType) {
    const struct {
        std::int32_t type, current, older;
    } table[] = {
        {12, 13, 1}, {11, 14, 2}, {14, 15, 12}, {7, 16, 11}, {6, 17, 10}, {10, 18, 3},
        {15, 18, 3}, {8, 19, 4},  {2, 20, 6},   {3, 21, 7},  {4, 22, 8},  {5, 23, 9},
        {9, 24, 5},  {16, 25, 0}, {17, 26, 7},  {18, 27, 9},
    };
    for (const auto& row : table) {
        const ElementKindCodes* codes = KindCodesOfType(row.type);
        ASSERT_NE(codes, nullptr) << row.type;
        EXPECT_EQ(codes->currentKind, row.current) << row.type;
        EXPECT_EQ(codes->olderKind, row.older) << row.type;
    }
    EXPECT_EQ(KindCodesOfType(13), nullptr);
}

TEST(OverlayRecordLayout, TheKindCodeAlonePicksTheReadingType) {
    // Indexed by kind code. Types 10 and 15 share the codes 18 and 3, which both give 10; the
    // older codes 7 and 9 give 3 and 5, not 17 and 18.
    const std::int32_t typeOfKind[] = {0,  12, 11, 10, 8,  9, 2, 3, 4, 5, 6, 7,  14, 12,
                                       11, 14, 7,  6,  10, 8, 2, 3, 4, 5, 9, 16, 17, 18};
    for (std::int32_t kind = 0; kind <= 27; ++kind)
        EXPECT_EQ(InternalTypeOfRecordKind(kind), typeOfKind[kind]) << kind;
    EXPECT_EQ(InternalTypeOfRecordKind(28), 0);
    EXPECT_EQ(InternalTypeOfRecordKind(-1), 0);
}

} // namespace
} // namespace ostra
