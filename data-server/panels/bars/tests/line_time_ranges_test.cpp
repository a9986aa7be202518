// The line and time ranges the mean-of-line and intensity profile bars share: a new count makes
// the axis whole and the same count keeps the choice, the display's 0-based corners shown
// 1-based, the start-end coupling, and the rectangle's width and colour kept under
// "MeanOfLineFlags".
#include <data-server/panels/bars/line_time_ranges.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

// Tests the range object on its own, without a bar. Counts and the display's corners enter through
// setters, typed values are written through the variable pointers and followed by OnStartChanged
// or OnEndChanged, and width and colour come from the profile store. Each test therefore gets a
// store in its own temporary folder before it builds a CLineTimeRanges.
class LineTimeRanges : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    testing::TempFolder m_folder;
};

TEST_F(LineTimeRanges, ANewCountMakesTheAxisWholeAndTheSameCountKeepsTheChoice) {
    CLineTimeRanges ranges;
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 0) << "0 until the display tells the count";
    // The result tells whether the count was new, and so whether the range was reset.
    EXPECT_TRUE(ranges.SetCount(RangeAxis::kLine, 512));
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 1);
    EXPECT_EQ(ranges.End(RangeAxis::kLine), 512);

    ranges.SetStart(RangeAxis::kLine, 99);
    ranges.SetEnd(RangeAxis::kLine, 200);
    // The display may report the same count repeatedly; resetting then would throw away what the
    // user chose.
    EXPECT_FALSE(ranges.SetCount(RangeAxis::kLine, 512));
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 100) << "a narrower choice is kept";
    EXPECT_EQ(ranges.End(RangeAxis::kLine), 200);

    // The choice 100 to 200 would still fit into 256, yet a different count resets the range
    // instead of clamping it.
    EXPECT_TRUE(ranges.SetCount(RangeAxis::kLine, 256));
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 1);
    EXPECT_EQ(ranges.End(RangeAxis::kLine), 256);
    EXPECT_EQ(ranges.End(RangeAxis::kTime), CLineTimeRanges::kDefaultCount) << "the other axis";

    // No count leaves a range of one value, never an inverted one.
    EXPECT_TRUE(ranges.SetCount(RangeAxis::kTime, 0));
    // A count of 0 is treated as 1, so both ends stay valid 1-based values.
    EXPECT_EQ(ranges.Start(RangeAxis::kTime), 1);
    EXPECT_EQ(ranges.End(RangeAxis::kTime), 1);
}

TEST_F(LineTimeRanges, TheDisplaysCornersAreShownOneBasedAndClamped) {
    CLineTimeRanges ranges;
    (void)ranges.SetCount(RangeAxis::kLine, 256);
    // A rectangle from x 10 to x 20, 0-based with an exclusive end.
    ranges.SetStart(RangeAxis::kLine, 10);
    // Columns 10 to 19 are covered. Counted from one they are 11 to 20, which is why the start
    // gains one and the exclusive end stays as it is.
    ranges.SetEnd(RangeAxis::kLine, 20);
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 11);
    EXPECT_EQ(ranges.End(RangeAxis::kLine), 20);

    // Adding one to the largest 32-bit value would overflow, so the limit has to be applied before
    // the shift or in a wider type.
    ranges.SetStart(RangeAxis::kLine, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ranges.Start(RangeAxis::kLine), 256) << "no wrap to a negative start";
    ranges.SetEnd(RangeAxis::kLine, -5);
    // The lower limit is 1, the first value of a 1-based axis, not 0.
    EXPECT_EQ(ranges.End(RangeAxis::kLine), 1);
}

TEST_F(LineTimeRanges, ATypedStartOrEndMovesTheOtherOnlyWhenTheyCross) {
    struct Case {
        const char* what;
        bool typedStart;
        std::int32_t start, end;
        bool moved;
        std::int32_t wantStart, wantEnd;
    };
    // Both ends are written first and then only the typed one is reported, so the value just typed
    // wins: 300 against 200 gives 300 and 300, and 40 against 150 gives 40 and 40. Equal ends have
    // not crossed.
    const Case cases[] = {
        {"start above the end raises the end", true, 300, 200, true, 300, 300},
        {"end below the start lowers the start", false, 150, 40, true, 40, 40},
        {"start below the end keeps it", true, 50, 200, false, 50, 200},
        {"end equal to the start keeps it", false, 70, 70, false, 70, 70},
    };
    for (const Case& c : cases) {
        CLineTimeRanges ranges;
        (void)ranges.SetCount(RangeAxis::kTime, 512);
        *ranges.StartVariable(RangeAxis::kTime) = c.start;
        *ranges.EndVariable(RangeAxis::kTime) = c.end;
        // Read after the variables are written, so a difference can come only from the handler.
        const int revision = ranges.Revision();
        const bool moved = c.typedStart ? ranges.OnStartChanged(RangeAxis::kTime)
                                        : ranges.OnEndChanged(RangeAxis::kTime);
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(ranges.Start(RangeAxis::kTime), c.wantStart) << c.what;
        EXPECT_EQ(ranges.End(RangeAxis::kTime), c.wantEnd) << c.what;
        // The revision changes when the other end was moved, which is when its field shows an
        // outdated value.
        EXPECT_EQ(ranges.Revision() != revision, c.moved) << c.what << ": shown again";
    }
}

TEST_F(LineTimeRanges, WidthAndColourAreReadClampedFromTheSharedSection) {
    struct Case {
        const char* width;
        const char* color;
        std::int32_t wantWidth;
        std::uint32_t wantColor;
    };
    // Numbers out of range go to the nearest limit: width 9 to 6, width 0 to 1, colour 16777216,
    // one above 0xFFFFFF, down to it, and -4 up to 0. Text that is not a number gives the defaults
    // instead, width 3 and colour 0x0000FF.
    const Case cases[] = {
        {nullptr, nullptr, 3, 0x0000FF}, {"9", "16777216", 6, 0xFFFFFF},     {"abc", "-4", 3, 0},
        {"0", "65280", 1, 0x00FF00},     {"4", "not a colour", 4, 0x0000FF},
    };
    // Every case writes both keys, so no value is left over from the case before, and builds its
    // object after the writing.
    for (const Case& c : cases) {
        (void)WriteProfileStringValue("MeanOfLineFlags", "LineWidth", c.width ? c.width : "");
        (void)WriteProfileStringValue("MeanOfLineFlags", "Color", c.color ? c.color : "");
        const CLineTimeRanges ranges;
        EXPECT_EQ(ranges.LineWidth(), c.wantWidth) << (c.width ? c.width : "none");
        EXPECT_EQ(ranges.LineColor(), c.wantColor) << (c.color ? c.color : "none");
    }
    CLineTimeRanges ranges;
    // 5 and 0x123456 differ from what the last case left in the store, so the next object can see
    // them only if they were stored.
    ranges.StoreLineWidth(5);
    ranges.StoreLineColor(0x123456);
    const CLineTimeRanges next;
    EXPECT_EQ(next.LineWidth(), 5);
    EXPECT_EQ(next.LineColor(), 0x123456U);
}

TEST_F(LineTimeRanges, EachWidthHasItsPicture) {
    // Widths 1 to 6 map to 6016 plus the width. Others are not clamped to the nearest: 7 gets the
    // picture of width 1, not that of 6.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 6017}, {2, 6018}, {6, 6022},
                                                           {7, 6017}, {0, 6017}, {-3, 6017}};
    for (const auto& [width, bitmap] : cases)
        EXPECT_EQ(CLineTimeRanges::WidthBitmap(width), bitmap) << width;
}

} // namespace
} // namespace ostra
