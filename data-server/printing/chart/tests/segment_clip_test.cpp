// Clipping of curve segments to the plot rectangle.
#include <data-server/printing/chart/segment_clip.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

constexpr ChartRect kPlot{10, 20, 110, 120};

struct ClipCase {
    const char* name;
    ChartSegment in;
    SegmentClip result;
    ChartSegment out;
};

class SegmentClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(SegmentClipping, KeepsThePartInsideThePlot) {
    const ClipCase& c = GetParam();
    ChartSegment s = c.in;
    EXPECT_EQ(ClipSegment(s, kPlot), c.result);
    if (c.result == SegmentClip::Rejected)
        return;
    EXPECT_DOUBLE_EQ(s.x0, c.out.x0);
    EXPECT_DOUBLE_EQ(s.y0, c.out.y0);
    EXPECT_DOUBLE_EQ(s.x1, c.out.x1);
    EXPECT_DOUBLE_EQ(s.y1, c.out.y1);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentClipping,
    testing::Values(
        ClipCase{"Inside", {20, 30, 100, 110}, SegmentClip::Kept, {20, 30, 100, 110}},
        ClipCase{"OnTheEdges", {10, 20, 110, 120}, SegmentClip::Kept, {10, 20, 110, 120}},
        // Far to the right: the end lands on the right edge at the height the line has there.
        ClipCase{
            "InsideToFarOutside", {60, 70, 1060, 70}, SegmentClip::EndClipped, {60, 70, 110, 70}},
        ClipCase{"OutsideToInside", {0, 70, 60, 70}, SegmentClip::Kept, {10, 70, 60, 70}},
        // Across the plot from left to right: both ends move onto the edges.
        ClipCase{"AcrossBothEdges", {0, 40, 200, 80}, SegmentClip::EndClipped, {10, 42, 110, 62}},
        // The coordinate difference is truncated before it is scaled.
        ClipCase{"TruncatedDifference", {0, 40, 20, 50.9}, SegmentClip::Kept, {10, 45, 20, 50.9}},
        ClipCase{"WhollyRight", {120, 30, 130, 100}, SegmentClip::Rejected, {}},
        ClipCase{"WhollyAbove", {20, 0, 100, 19}, SegmentClip::Rejected, {}},
        // Past a corner: inside neither after the left edge moved it.
        ClipCase{"PastTheCorner", {0, 25, 20, 5}, SegmentClip::Rejected, {}},
        ClipCase{"NotANumber", {20, kNaN, 30, 40}, SegmentClip::Rejected, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ostra
