// The line-scan display's chart, marker table, table columns and scan following: axes and curves
// of a scanned line, what a rebuild keeps, the marker table's distances, the table's columns and
// text, and when a progress report refills the curves.
#include <data-server/analysis/linescan_diagram.h>
#include <data-server/analysis/linescan_scan_follow.h>
#include <data-server/analysis/table_renderer.h>

#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// The ramp i * k wraps at 256, so the values stay in the 8-bit range and a different k gives a
// different line: with k = 3, pixel 100 holds 300 % 256 = 44.
std::vector<std::int32_t> Line(std::int32_t n, std::int32_t k) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        v[std::size_t(i)] = (i * k) % 256;
    return v;
}

std::vector<ProfileCurve> ThreeChannels(std::int32_t n) {
    return {{Line(n, 1), 0x0000FF, "Ch1"},
            {Line(n, 2), 0x00FF00, "Ch2"},
            {Line(n, 3), 0xFFFFFF, "Ch3"}};
}

TEST(LinescanDiagram, AxesFollowTheLineAndEachShownChannelIsACurveInItsColourHalved) {
    const std::vector<ProfileCurve> curves = ThreeChannels(512);
    CDiagramWithText chart;
    LinescanDiagramInput in;
    in.curves = curves;
    in.samples = 512;
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    ASSERT_EQ(chart.Headers().size(), 1u);
    EXPECT_EQ(chart.Headers()[0]->Text, "Line Scan");
    ASSERT_TRUE(chart.XAxis && chart.YAxis);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 0);
    // The axis ends on the last pixel index, samples - 1 = 511, not on the sample count.
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 511);
    EXPECT_STREQ(chart.XAxis->Title.GetString(), "Pixel");
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 256);
    EXPECT_STREQ(chart.YAxis->Title.GetString(), "Intensity");
    EXPECT_TRUE(chart.ShowGrid);
    ASSERT_EQ(chart.YData.size(), 3u);
    // Each colour byte is halved with the fraction dropped, so 0xFF becomes 0x7F and a zero byte
    // stays zero.
    EXPECT_EQ(chart.YData[0]->Color, 0x00007Fu);
    EXPECT_EQ(chart.YData[1]->Color, 0x007F00u);
    EXPECT_EQ(chart.YData[2]->Color, 0x7F7F7Fu);
    EXPECT_DOUBLE_EQ(chart.YData[2]->GetValue(100), 300 % 256);
    EXPECT_DOUBLE_EQ(chart.GetXValue(0, 511), 511);

    // The same chart is built again without being cleared first. The intensity axis now ends at
    // 2^12 = 4096, where 8-bit data gave 2^8 = 256.
    in.twelveBit = true;
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 4096);

    // All channels black: axes and grid, no curve, a marker table of header and Distance.
    in.curves = {};
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    EXPECT_TRUE(chart.XAxis && chart.YAxis);
    EXPECT_TRUE(chart.YData.empty());
    const std::optional<MarkerTableTexts> t = LinescanMarkerTableTexts(chart, {}, 1e-7);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cells.size(), 2u);
}

TEST(LinescanDiagram, ARebuildKeepsTheZoomOnlyWhileTheLineAndIntensityRangeStay) {
    std::vector<ProfileCurve> curves = ThreeChannels(512);
    CDiagramWithText chart;
    LinescanDiagramInput in;
    in.curves = curves;
    in.samples = 512;
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    // Stands in for the user's zoom and marker moves. Both marker positions lie inside the
    // 512-pixel line and the 1024-pixel one, so no case loses a marker for being out of range.
    const auto zoomAndMark = [&] {
        chart.SetLeftMarker(100);
        chart.SetRightMarker(400);
        chart.XAxis->DisplayMin = 50;
        chart.XAxis->DisplayMax = 150;
    };
    // The two fresh flags ask for the zoom or the markers to be dropped, while samples and
    // twelveBit describe the line of the second build. A change of either of those loses the zoom
    // even with freshAxes false, but leaves the markers where they were.
    struct Case {
        const char* what;
        bool freshAxes, freshMarkers;
        std::int32_t samples;
        bool twelveBit;
        bool zoomKept, markersKept;
    };
    const Case cases[] = {
        {"another time point", false, false, 512, false, true, true},
        {"autozoom", true, false, 512, false, false, true},
        {"a new view", true, true, 512, false, false, false},
        {"a longer line", false, false, 1024, false, false, true},
        {"12-bit data", false, false, 512, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in.samples = 512;
        in.twelveBit = false;
        // The baseline is built with an empty memory, otherwise the zoom and markers remembered in
        // the previous case would be carried into this one.
        in.memory = {};
        curves = ThreeChannels(512);
        in.curves = curves;
        ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
        zoomAndMark();
        // The memory has to be taken after the zoom and markers are set and before the rebuild
        // that reads it.
        in.memory = RememberLinescanDiagram(chart, c.freshAxes, c.freshMarkers);
        // The view in the input is assigned again after the vector changes, because the new curves
        // may differ in length and in where their values are stored.
        curves = ThreeChannels(c.samples);
        in.curves = curves;
        in.samples = c.samples;
        in.twelveBit = c.twelveBit;
        ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
        // Both ends of the zoom must match to count as kept, so a case that expects a lost zoom
        // passes as soon as one end differs. The markers are compared the same way.
        EXPECT_EQ(chart.XAxis->DisplayMin == 50 && chart.XAxis->DisplayMax == 150, c.zoomKept);
        EXPECT_EQ(chart.LeftMarker == 100 && chart.RightMarker == 400, c.markersKept);
    }
}

TEST(LinescanDiagram, MarkerTableShowsMicrometresFromPixelIndicesAndTheDifferences) {
    // The line is zero except at the two marked pixels, so reading an intensity one pixel off
    // would show 0 instead of 30 or 200.
    std::vector<std::int32_t> a(512, 0);
    a[100] = 30;
    a[300] = 200;
    const std::vector<ProfileCurve> curves{{a, 0xFF, "Ch1"}};
    CDiagramWithText chart;
    LinescanDiagramInput in;
    in.curves = curves;
    in.samples = 512;
    in.markersShown = true;
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    chart.SetLeftMarker(100);
    chart.SetRightMarker(300);
    const std::vector<std::string> names{"Ch1"};
    const std::optional<MarkerTableTexts> t = LinescanMarkerTableTexts(chart, names, 0.1e-6);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->cells.size(), 3u);
    EXPECT_EQ(t->cells[0], (std::vector<std::string>{"", "Marker 1", "Marker 2", "Difference"}));
    // The distance is the pixel index times the voxel size: 100 * 0.1 µm = 10.00 µm and 300 * 0.1
    // µm = 30.00 µm. The bytes C2 B5 are the micro sign in UTF-8, and the escape ends there
    // because m is not a hex digit.
    EXPECT_EQ(t->cells[1], (std::vector<std::string>{"Distance", "10.00 \xC2\xB5m",
                                                     "30.00 \xC2\xB5m", "20.00 \xC2\xB5m"}));
    EXPECT_EQ(t->measure[1], (std::vector<std::string>{"Distance", "100", "300", "200"}))
        << "widths measured with the pixel indices";
    EXPECT_EQ(t->cells[2], (std::vector<std::string>{"Intensity Ch1", "30", "200", "170"}));
}

TEST(LinescanDiagram, RefillReplacesTheValuesAndFailsWhenTheChannelsChanged) {
    std::vector<ProfileCurve> curves = ThreeChannels(64);
    CDiagramWithText chart;
    LinescanDiagramInput in;
    in.curves = std::span(curves).first(2);
    in.samples = 64;
    ASSERT_TRUE(BuildLinescanDiagram(chart, in, true));
    // The length stays at the 64 values the chart was built with, which a refill needs in order to
    // succeed.
    curves[0].values.assign(64, 9);
    ASSERT_TRUE(RefillLinescanCurves(chart, std::span(curves).first(2)));
    EXPECT_DOUBLE_EQ(chart.YData[0]->GetValue(63), 9);
    EXPECT_FALSE(RefillLinescanCurves(chart, curves)) << "a third channel shown since the build";
    // The count matches the two curves built, but they are now Ch2 and Ch3, so a refill has to
    // compare which channels it gets and not just how many.
    EXPECT_FALSE(RefillLinescanCurves(chart, std::span(curves).last(2))) << "another choice";
    // Had the refused call written its first curve, this would read Ch2's last value, 63 * 2 =
    // 126.
    EXPECT_DOUBLE_EQ(chart.YData[0]->GetValue(63), 9) << "nothing refilled";
    curves.resize(1);
    curves[0].values.assign(32, 1);
    EXPECT_FALSE(RefillLinescanCurves(chart, curves)) << "another line length";
}

TEST(LinescanTable, ColumnsTheirTextAndTheRefillOfTheIntensities) {
    const std::vector<ProfileCurve> curves{{{5, 6, 7}, 0xFF, "Ch1"}, {{0, 255, 1}, 0xFF00, "Ch2"}};
    CTableRenderer table;
    ASSERT_TRUE(AddLinescanColumns(table, curves, 3, 0.25e-6, true));
    ASSERT_EQ(table.GetColumnCount(), 4);
    std::string text;
    ASSERT_TRUE(table.ExportText(text));
    // Cells are separated by tabs and rows end in CR LF, the header row included. The second
    // column is the pixel index times 0.25 µm, with two decimals.
    EXPECT_EQ(text, "Position ( Pixel ) \tPosition  (\xC2\xB5m)\tIntensity Ch1 \tIntensity Ch2 \r\n"
                    "0\t0.00\t5\t0\r\n"
                    "1\t0.25\t6\t255\r\n"
                    "2\t0.50\t7\t1\r\n");
    std::vector<ProfileCurve> next = curves;
    next[1].values = {3, 2, 1};
    ASSERT_TRUE(RefillLinescanColumns(table, next));
    // Columns 0 and 1 hold the positions and the intensities start at column 2, so the second
    // channel is column 3.
    EXPECT_DOUBLE_EQ(table.GetColumnData(3)->GetValue(0), 3);
    next.push_back(next[0]);
    EXPECT_FALSE(RefillLinescanColumns(table, next));
}

TEST(LinescanScanFollower, RefillsOnLargerCountsAtTheNewestLine) {
    struct Step {
        std::int32_t passes, timePoints;
        // An empty value means no refill, which differs from 0, a refill at the first line.
        std::optional<std::int32_t> refillAt;
    };
    // The steps share one follower and build on each other, so their order matters. A refill is
    // due when a count has grown, at line timePoints - 1 but not below 0. {2, 1} refills although
    // the time points fell from 5 to 1, because the pass count rose.
    const Step steps[] = {
        {0, 0, std::nullopt}, // nothing written yet
        {1, 0, 0},            // a new pass, no line of it yet: the first line
        {1, 5, 4},
        {1, 5, std::nullopt},
        {1, 4, std::nullopt},
        {2, 1, 0},
        {2, 7, 6},
    };
    CLinescanScanFollower follow;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.passes << "/" << s.timePoints);
        EXPECT_EQ(follow.OnReport(s.passes, s.timePoints), s.refillAt);
    }
    // Ending the scan clears the remembered counts. Without that, the report (0, 3) would look
    // older than the last one, (2, 7), and bring no refill.
    follow.OnEnd();
    EXPECT_EQ(follow.TimePoints(), 0);
    EXPECT_EQ(follow.OnReport(0, 3), 2) << "a new scan after the end";
}

} // namespace
} // namespace ostra
