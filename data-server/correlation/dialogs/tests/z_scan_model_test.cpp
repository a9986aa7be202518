// The z-scan's set-up rules, positions, marker arithmetic, warning text and chart axes.
#include <data-server/correlation/dialogs/z_scan_model.h>

#include <data-server/correlation/dialogs/fcs_dialog_charts.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

// Checks the z-scan model's functions against fixed numbers, without a dialog or a device. The
// tests share no state, so they can run in any order. Positions go in as metres and come out as
// millimetres in the warning text and on the x axis. Ten steps make 11 run positions, and the
// marker and chart tests both build on that count.
TEST(ZScanSetup, StartAndEndDragEachOther) {
    double start = 0.0005, end = 0.0015;
    EXPECT_FALSE(AfterZScanStartChanged(start, end));
    start = 0.002;
    EXPECT_TRUE(AfterZScanStartChanged(start, end));
    EXPECT_EQ(end, 0.002);
    end = 0.001;
    EXPECT_TRUE(AfterZScanEndChanged(start, end));
    EXPECT_EQ(start, 0.001);
    EXPECT_FALSE(AfterZScanEndChanged(start, end)) << "equal is fine";
    EXPECT_EQ(ZScanRunPositions(10), 11);
    EXPECT_TRUE(ZScanNeedsWarning(0.0005, 0.0030, 0.0015));
    EXPECT_FALSE(ZScanNeedsWarning(0.0005, 0.0024, 0.0015));
    EXPECT_EQ(ZScanRangeText(0.0005, 0.0015), "Z-Scan from 0.500 mm to 1.500 mm. ");
}

TEST(ZScanMarker, FocusAndMarkerIndexMapOntoEachOther) {
    const double start = 0.0005, end = 0.0015;
    const std::int32_t count = ZScanRunPositions(10);
    EXPECT_NEAR(ZScanFocusTarget(start, end, count, 5), 0.001, 1e-15);
    EXPECT_DOUBLE_EQ(ZScanPosition(start, end, count, 10), end);
    // The step is (0.0015 - 0.0005) / 10 = 0.0001, so 0.001 lies five steps above the start.
    EXPECT_EQ(ZScanMarkerIndex(0.001, start, end, count), 5);
    EXPECT_EQ(ZScanMarkerIndex(0.0005, start, end, count), 0);
    // Outside the range the index lies outside 0..count-1 (the chart clamps it).
    EXPECT_EQ(ZScanMarkerIndex(0.0025, start, end, count), 20);
    EXPECT_EQ(ZScanMarkerIndex(0.0, start, end, count), -5);
    // A range of zero length or a single position yields no step to divide by, and NaN has no
    // nearest index, so these cases test as false.
    EXPECT_FALSE(ZScanMarkerIndex(0.001, start, start, count));
    EXPECT_FALSE(ZScanMarkerIndex(0.001, start, end, 1));
    EXPECT_FALSE(ZScanMarkerIndex(std::nan(""), start, end, count));
    EXPECT_EQ(ZScanFocusTarget(start, end, 1, 3), start);
}

TEST(ZScanChart, AxisRunsFromStartToEndInMillimetresOverTheRunPositions) {
    CDiagramWithText chart;
    const std::vector<double> values{1000, 2000, 5000, 3000};
    ASSERT_TRUE(BuildZScanChart(chart, values, 1, 0.0005, 0.0015, 11));
    ASSERT_TRUE(chart.XAxis && chart.YAxis);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 0.0005);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 0.0015);
    EXPECT_EQ(chart.XAxis->GetUnitName(true).value_or(""), "mm");
    EXPECT_EQ(chart.YAxis->GetUnitName(true).value_or(""), "kHz");
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMin, 1000.0);
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 5000.0);
    ASSERT_EQ(chart.YData.size(), 1u);
    EXPECT_EQ(chart.YData[0]->Count, 4);
    // Blue sits in the high byte of this colour value, so 0x7F0000 is dark blue and not dark red.
    EXPECT_EQ(chart.YData[0]->Color, 0x7F0000u) << "channel 1: RGB(0,0,127)";
    // The x spacing follows the 11 run positions, not the four values given: 0.0005 + 5 * 0.0001 =
    // 0.001.
    EXPECT_NEAR(chart.XData[0]->GetValue(5), 0.001, 1e-15);
    EXPECT_FALSE(BuildZScanChart(chart, {}, 0, 0.0005, 0.0015, 11));
}

} // namespace
} // namespace ostra
