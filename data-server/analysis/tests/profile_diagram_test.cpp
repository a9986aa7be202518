// The profile display's chart, marker table, legend, table columns and print parts: axes and
// colours of the curves, what a rebuild keeps of the chart before it, the marker table's rows
// and widths, and where the parts go on a page and in the Copy command's picture.
#include <data-server/analysis/framed_cell_table.h>
#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/profile_print_layout.h>
#include <data-server/analysis/table_renderer.h>

#include <data-server/printing/chart/diagram_with_text.h>

#include <platform/base/cformat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Checks the profile chart and what surrounds it by building from small curves and comparing exact
// values. Most chart tests fill one input struct, build a chart from it, and then read axes,
// curves and markers back or derive the marker table from them. Rebuild tests carry state over
// explicitly: it is taken from the old chart into the input's memory before the next build. The
// remaining tests call the number, column-width, table and page-layout functions directly. The
// helper here makes curve values that climb by k and wrap at 256.
std::vector<std::int32_t> Ramp(std::int32_t n, std::int32_t k = 1) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        v[std::size_t(i)] = i * k % 256;
    return v;
}

TEST(ProfileDiagram, AxesAndCurvesFollowTheProfiles) {
    const std::vector<ProfileCurve> curves{{Ramp(1000), 0xFFFFFF, "Ch1"},
                                           {Ramp(1000, 3), 0x0000FF, "Ch2"}};
    CDiagramWithText chart;
    ProfileDiagramInput in;
    in.curves = curves;
    in.step = 1e-8;
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    ASSERT_EQ(chart.Headers().size(), 1u);
    EXPECT_EQ(chart.Headers()[0]->Text, "Profile");
    ASSERT_TRUE(chart.XAxis && chart.YAxis);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 0);
    // The axis ends at count times step, one step beyond the last point, which lies at 999 steps.
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 1000 * 1e-8);
    EXPECT_STREQ(chart.XAxis->Title.GetString(), "Distance");
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 256);
    EXPECT_STREQ(chart.YAxis->Title.GetString(), "Intensity");
    EXPECT_EQ(chart.GridColor, 0xD0D0D0u);
    ASSERT_EQ(chart.YData.size(), 2u);
    // Each colour byte is halved, 0xFF becoming 0x7F, so that white stays visible.
    EXPECT_EQ(chart.YData[0]->Color, 0x7F7F7Fu) << "white drawn grey";
    EXPECT_EQ(chart.YData[1]->Color, 0x00007Fu);
    EXPECT_EQ(chart.YData[1]->SymbolKind, kSymbolNone);
    EXPECT_DOUBLE_EQ(chart.GetXValue(0, 999), 999 * 1e-8);
    // Thirds of the last index, not of the count: 999 / 3 = 333 and 2 * 999 / 3 = 666.
    EXPECT_EQ(chart.LeftMarker, 333) << "markers at a third and two thirds";
    EXPECT_EQ(chart.RightMarker, 666);
    EXPECT_EQ(chart.LeftMarkerShown, 0);
    EXPECT_EQ(chart.MouseMode, CDiagram::kMouseZoom);

    in.fullScale = 4096;
    in.markersShown = true;
    in.markerMode = ProfileMarkerMode::kMarker2;
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 4096);
    EXPECT_EQ(chart.RightMarkerShown, 1);
    EXPECT_EQ(chart.MouseMode, CDiagram::kMouseRightMarker);

    // No shown channel: the header and the intensity axis alone.
    in.curves = {};
    // The same chart is built again, so the missing x axis and curves also show that a rebuild
    // clears what the last one left.
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    EXPECT_EQ(chart.Headers().size(), 1u);
    EXPECT_TRUE(chart.YAxis);
    EXPECT_FALSE(chart.XAxis);
    EXPECT_TRUE(chart.YData.empty());
    EXPECT_FALSE(ProfileMarkerDistances(chart));
}

TEST(ProfileDiagram, RebuildsKeepMarkersClampedAndTheZoomOnlyWhenAsked) {
    std::vector<ProfileCurve> curves{{Ramp(2000), 0x00FF00, "Ch1"}};
    CDiagramWithText chart;
    ProfileDiagramInput in;
    in.curves = curves;
    in.step = 1e-8;
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    chart.SetLeftMarker(100);
    chart.SetRightMarker(1900);
    // A zoom well inside the full range of 0 to 2e-5, so a reset can be told from a kept zoom.
    chart.XAxis->DisplayMin = 2e-6;
    chart.XAxis->DisplayMax = 8e-6;

    // A new line: markers kept (the right one clamped to the shorter line), zoom reset.
    in.memory = RememberProfileDiagram(chart, true, false);
    // The input is not assigned again: it refers to this vector, so the shorter ramp reaches the
    // next build by itself. The vector must therefore outlive the input.
    curves[0].values = Ramp(1200);
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    EXPECT_EQ(chart.LeftMarker, 100);
    // 1900 is beyond the new line, so the marker goes to its last index, 1199.
    EXPECT_EQ(chart.RightMarker, 1199);
    EXPECT_DOUBLE_EQ(chart.XAxis->DisplayMax, 1200 * 1e-8);

    // Autozoom resets only the zoom; a slice change keeps both.
    chart.XAxis->DisplayMin = 1e-6;
    chart.XAxis->DisplayMax = 5e-6;
    // The first flag drops the zoom and the second the markers; with both false, everything is
    // carried over. The call has to come before the rebuild, while the chart still holds the old
    // state.
    in.memory = RememberProfileDiagram(chart, false, false);
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    EXPECT_DOUBLE_EQ(chart.XAxis->DisplayMin, 1e-6);
    EXPECT_DOUBLE_EQ(chart.XAxis->DisplayMax, 5e-6);
    EXPECT_EQ(chart.LeftMarker, 100);
    in.memory = RememberProfileDiagram(chart, false, true);
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    // 1199 / 3 rounded down, where a third of the count would give 400.
    EXPECT_EQ(chart.LeftMarker, 399) << "markers reset";
}

TEST(ProfileDiagram, MarkerTableNamesDistancesAndIntensities) {
    std::vector<std::int32_t> a(1000, 0), b(1000, 0);
    a[250] = 40;
    a[750] = 100;
    b[250] = 7;
    const std::vector<ProfileCurve> curves{{a, 0xFF, "Ch1"}, {b, 0xFF00, "Ch2"}};
    CDiagramWithText chart;
    ProfileDiagramInput in;
    in.curves = curves;
    in.step = 1e-7; // 100 um in all
    ASSERT_TRUE(BuildProfileDiagram(chart, in, true));
    // Index 250 at a step of 1e-7 lies at 25 µm and index 750 at 75 µm, the two points where the
    // curves were given values.
    chart.SetLeftMarker(250);
    chart.SetRightMarker(750);
    const std::vector<std::string> names{"Ch1", "Ch2"};
    const std::optional<MarkerTableTexts> t = ProfileMarkerTableTexts(chart, names);
    ASSERT_TRUE(t);
    // A heading row, the distance row and one row per curve.
    ASSERT_EQ(t->cells.size(), 2u + 2u);
    EXPECT_EQ(t->cells[0], (std::vector<std::string>{"", "Marker 1", "Marker 2", "Difference"}));
    // The two escapes are the UTF-8 bytes of the micro sign. The letter m is no hexadecimal digit,
    // so it ends the second escape.
    EXPECT_EQ(t->cells[1], (std::vector<std::string>{"Distance", "25.00 \xC2\xB5m",
                                                     "75.00 \xC2\xB5m", "50.00 \xC2\xB5m"}));
    // The measuring texts give the distance as a whole number without its unit, unlike the cells.
    EXPECT_EQ(t->measure[1], (std::vector<std::string>{"Distance", "25", "75", "50"}));
    EXPECT_EQ(t->cells[2], (std::vector<std::string>{"Intensity Ch1", "40", "100", "60"}));
    // The difference is marker 2 minus marker 1 and keeps its sign: 0 - 7 = -7.
    EXPECT_EQ(t->cells[3], (std::vector<std::string>{"Intensity Ch2", "7", "0", "-7"}));
    const std::optional<MarkerDistances> m = ProfileMarkerDistances(chart);
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->first, 25e-6);
    EXPECT_DOUBLE_EQ(m->second, 75e-6);

    // The number passed decides, not the number of curves: two curves are given here too.
    EXPECT_TRUE(ProfileLegendEntries(curves, 1).empty()) << "one channel: no legend";
    const std::vector<LegendEntry> legend = ProfileLegendEntries(curves, 3);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[1].text, "Ch2          ");
    EXPECT_EQ(legend[1].colour, 0x7F00u);
}

// The marker table's numbers read as printf writes them, ties, signs and huge values included.
TEST(ProfileDiagram, MarkerTableNumbersAreWhatPrintfWrites) {
    // Exact ties are the hard part: 0.5 and 2.5 go to the even neighbours 0 and 2, and 0.125 gives
    // 0.12. 1.005 is no tie, since the nearest double lies just below it, so it gives 1.00.
    // Negative zero keeps its sign.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             0.375,
                             1.005,
                             4095.0,
                             -4095,
                             123456.789,
                             1e-300,
                             1e22,
                             1.7e308,
                             -1.7e308,
                             0.1 + 0.2,
                             9007199254740991.0,
                             -9007199254740993.0,
                             1e15 + 0.5};
    for (const double v : values)
        for (const int decimals : {0, 2}) {
            // 1.7e308 alone prints 309 digits before the point, so the buffer must be far larger
            // than for ordinary numbers.
            char expected[512];
            (void)std::snprintf(expected, sizeof expected, "%0.*lf", decimals, v);
            EXPECT_EQ(MarkerTableNumber(v, decimals), expected) << v << ", " << decimals;
        }
    for (const double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(MarkerTableNumber(v, 0), platform::formatC("%0.0lf", v));
}

TEST(ProfileDiagram, FramedCellColumnsShareTheRoomLeft) {
    struct Case {
        std::vector<std::int32_t> text;
        std::int32_t width;
        std::vector<std::int32_t> columns;
    };
    // Each column takes its text width plus 20. In the second case that makes 180 of 203; 23 / 4 =
    // 5 goes to each and the remaining 3 to the last, 40 + 20 + 5 + 3 = 68. In the first the
    // columns keep their 180 although only 100 is available.
    const Case cases[] = {
        {{10, 20, 30, 40}, 100, {30, 40, 50, 60}}, // no room left
        {{10, 20, 30, 40}, 203, {35, 45, 55, 68}}, // 23 left: 5 each, the last the rest
        {{0, 0, 0, 0}, 80, {20, 20, 20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramedCellColumnWidths(c.text, c.width), c.columns);
}

TEST(ProfileTable, DistanceDecimalsAndColumnTitles) {
    struct Case {
        double vx;
        std::int32_t decimals;
    };
    // 1e-6 sits on a boundary and falls on the finer side, with two decimals like 5e-7.
    for (const Case c : {Case{2e-6, 1}, Case{5e-7, 2}, Case{5e-8, 3}, Case{1e-6, 2}})
        EXPECT_EQ(ProfileDistanceDecimals(c.vx), c.decimals) << c.vx;

    const std::vector<ProfileCurve> curves{{{1, 2, 3}, 0xFF, "Ch1"}, {{4, 5, 6}, 0xFF00, "Ch2"}};
    CTableRenderer table;
    ASSERT_TRUE(AddProfileColumns(table, curves, 5e-7, 256, 5e-7, true));
    ASSERT_EQ(table.GetColumnCount(), 3);
    // Column first, then row: the third point lies at 2 * 5e-7 m, which is 1.00 µm with the two
    // decimals of that step.
    EXPECT_EQ(table.CellText(0, 2), "1.00");
    EXPECT_EQ(table.CellText(2, 1), "5");
    std::string text;
    ASSERT_TRUE(table.ExportText(text));
    const std::string header = text.substr(0, text.find("\r\n"));
    // Searching backwards from position 0 can only match at the start, so this tests that the line
    // begins with the distance column.
    EXPECT_EQ(header.rfind("Distance", 0), 0u) << header;
    EXPECT_NE(header.find("\tIntensity Ch1"), std::string::npos) << header;
    EXPECT_NE(header.find("\tIntensity Ch2"), std::string::npos) << header;

    CTableRenderer empty;
    EXPECT_TRUE(AddProfileColumns(empty, {}, 1e-7, 256, 1e-7, true));
    EXPECT_EQ(empty.GetColumnCount(), 0) << "no shown channel: no columns";
}

TEST(ProfilePrintLayout, PartsSplitsAndThePicture) {
    // The height is 1001, which does not halve evenly: the upper part gets 500 rows and the lower
    // 501, sharing the edge at 700 without a gap.
    const ClipRect page{100, 200, 1100, 1201};
    EXPECT_EQ(ProfilePrintPartRect(0, page), (ClipRect{100, 200, 1100, 700}));
    EXPECT_EQ(ProfilePrintPartRect(1, page), (ClipRect{100, 700, 1100, 1201}));
    EXPECT_FALSE(ProfilePrintPartRect(2, page));
    EXPECT_FALSE(ProfilePrintPartRect(-1, page));

    // The last two arguments are the shares above and below the split: 200 of 300 rows, plus the
    // top of 10, gives 210.
    EXPECT_EQ(ProfileSplitRow({0, 10, 100, 310}, 200, 100), 210);
    EXPECT_EQ(ProfileSplitRow({0, 0, 100, 100}, 1, 2), 33) << "integer arithmetic";
    // Two zero shares split in the middle instead of dividing by zero.
    EXPECT_EQ(ProfileSplitRow({0, 0, 100, 100}, 0, 0), 50);

    // All sizes are scaled by 10. The image keeps the top, while the diagram is aligned to the
    // bottom and inset by 20 on each side, so it spans rows 3100 to 5980.
    const ProfileCopyRects copy = LayoutProfileCopy(400, 600, 400, 300, 400, 292);
    EXPECT_EQ(copy.extent, (ClipRect{0, 0, 4000, 6000}));
    EXPECT_EQ(copy.image, (ClipRect{0, 0, 4000, 3000}));
    EXPECT_EQ(copy.diagram, (ClipRect{20, 6000 - 2920 + 20, 4000 - 20, 6000 - 20}));
}

} // namespace
} // namespace ostra
