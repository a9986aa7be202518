// The histogram display's area-measure and scatter pane rules apart from their windows: the tool
// each bar button selects, the panes' format words, the result tables and copied texts, when a
// pane tells the display at once or queued, the area colour, the scatter axes and print scale.
#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/histogram_scatter_statistics.h>

#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>

#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include <set>
#include <string>
#include <vector>

namespace ostra {
namespace {

using namespace HistogramBarId;

// Reads one column from top to bottom. A null cell becomes an empty string, so the result has one
// entry per row and can be compared as a whole.
std::vector<std::string> Column(const CTextTable& table, std::int32_t column) {
    std::vector<std::string> cells;
    for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
        const char* cell = table.GetCell(r, column);
        cells.emplace_back(cell ? cell : "");
    }
    return cells;
}

// The pairs show which button wins: the rectangle over selection, the fill over the ellipse and
// the circle over the free shape. Line width and mask mode are buttons of the bar too, but give 0,
// the same as no button.
TEST(HistogramAreaTools, EachButtonSelectsItsToolAndALaterMatchWins) {
    struct Row {
        std::set<std::int32_t> down;
        std::int32_t tool;
    };
    const Row rows[] = {
        {{kSelection}, 1},
        {{kClosedPolyline}, 2},
        {{kEllipse}, 8},
        {{kFloodFill}, 13},
        {{kClosedFreeShape}, 4},
        {{kCircle}, 9},
        {{kRectangle}, 10},
        {{}, 0},
        {{kLineWidth, kMaskMode}, 0},
        {{kSelection, kRectangle}, 10},
        {{kFloodFill, kEllipse}, 13},
        {{kCircle, kClosedFreeShape}, 9},
    };
    // The message names the smallest id of the set, or 0 for an empty one, since begin() of an
    // empty set may not be read.
    for (const Row& row : rows)
        EXPECT_EQ(HistogramToolFor([&](std::int32_t id) { return row.down.count(id) != 0; }),
                  row.tool)
            << "first button " << (row.down.empty() ? 0 : *row.down.begin());
}

// One line per plane adds 0x2001 to a word, so 0x60 becomes 0x2061. The plain format is the
// exception and stays 0 in both forms.
TEST(HistogramAreaFormats, EachSituationHasItsWordAndTheLineFormForLinePerPlane) {
    using F = HistogramAreaFormat;
    struct Row {
        F format;
        std::int32_t word;
        std::int32_t lineWord;
    };
    const Row rows[] = {{F::kPlain, 0, 0},
                        {F::kMeasure, 0x60, 0x2061},
                        {F::kInk, 0x70, 0x2071},
                        {F::kScatterMarked, 0x50, 0x2051}};
    for (const Row& row : rows) {
        EXPECT_EQ(HistogramAreaFormatWord(row.format, false), row.word);
        EXPECT_EQ(HistogramAreaFormatWord(row.format, true), row.lineWord);
    }
    EXPECT_EQ(HistogramScatterFormatWord(false), 0x90);
    EXPECT_EQ(HistogramScatterFormatWord(true), 0x2091);
}

// Mean and deviation lose their fraction, so 12.9 gives 12 and 3.99 gives 3. The area is in square
// metres: 1e-8 is still written in µm and 2e-8 in mm. Each result is one cell holding label and
// value together.
TEST(HistogramAreaResults, TheTableWritesTruncatedValuesAndTheAreaInItsUnit) {
    struct Row {
        double area;
        double deviation;
        double mean;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {1e-8, 3.99, 12.9, {"Mean = 12", "Standard deviation = 3", "Area = 10000.00 µm x µm"}},
        {2e-8, 0, 200, {"Mean = 200", "Standard deviation = 0", "Area = 0.0200 mm x mm"}},
        {1e-12, 0.5, 0, {"Mean = 0", "Standard deviation = 0", "Area = 1.00 µm x µm"}},
    };
    for (const Row& row : rows) {
        CTextTable table;
        ASSERT_TRUE(FillHistogramAreaResultTable(table, row.area, row.deviation, row.mean));
        EXPECT_EQ(table.GetColumnCount(), 1);
        EXPECT_EQ(Column(table, 0), row.lines);
    }
}

// Unlike in the table, the unit has a column of its own: a tab stands between number and unit. A
// space follows the unit, and the last line has no CR LF. The arguments come as area, deviation,
// mean, while the text begins with the mean.
TEST(HistogramAreaResults, TheCopiedTextEndsWithTheUnitAndNoLineBreak) {
    EXPECT_EQ(HistogramAreaCopyText(2e-8, 3.7, 12.9),
              "Mean :\t12\r\nStandard deviation :\t3\r\nArea :\t0.0200\tmm x mm ");
    EXPECT_EQ(HistogramAreaCopyText(1e-8, 0, 200),
              "Mean :\t200\r\nStandard deviation :\t0\r\nArea :\t10000.00\tµm x µm ");
}

// Labels fill column 0 and values column 1, so each result is a row. An empty label marks the
// second channel's row under the mean and the deviation. Percentages are rounded, 2 / 3 giving 67
// %, while 12.9 is cut to 12, and no pixels at all give 0 %.
TEST(HistogramScatterResults, TheTableHoldsCountsPercentagesAreaAndBothChannels) {
    struct Row {
        std::int32_t match;
        std::int32_t differ;
        std::string matchText;
        std::string differText;
    };
    const Row rows[] = {{0, 0, "0 (0 %)", "0 (0 %)"},
                        {3, 1, "3 (75 %)", "1 (25 %)"},
                        {1, 2, "1 (33 %)", "2 (67 %)"}};
    for (const Row& row : rows) {
        ColocalisationResults results;
        results.matchingPixels = row.match;
        results.differingPixels = row.differ;
        results.area = 2e-8;
        results.mean1 = 12.9;
        results.mean2 = 7.2;
        results.standardDeviation1 = 3.9;
        results.standardDeviation2 = 1.1;
        CTextTable table;
        ASSERT_TRUE(FillHistogramScatterResultTable(table, results, 0, 1));
        EXPECT_EQ(Column(table, 0),
                  (std::vector<std::string>{"Pixels match :", "Pixels differ :", "Area :", "Mean:",
                                            "", "Standard deviation :", ""}));
        EXPECT_EQ(Column(table, 1), (std::vector<std::string>{
                                        row.matchText, row.differText, "0.0200 mm x mm",
                                        "Ch0 :    12", "Ch1 :    7", "Ch0 :    3", "Ch1 :    1"}));
    }
}

// The channel numbers come in the order 1, 0, and mean1 goes with the first of them, so a text
// that sorted the channels would fail. A second channel's line starts with the tab alone, which
// keeps its value in the second column. The deviations are not set and print as 0.
TEST(HistogramScatterResults, TheStatisticsTextEndsEveryLineWithCrLf) {
    ColocalisationResults results;
    results.matchingPixels = 3;
    results.differingPixels = 1;
    results.area = 1e-8;
    results.mean1 = 20;
    results.mean2 = 200;
    EXPECT_EQ(HistogramScatterStatisticsText(results, 1, 0),
              "Pixels match :\t3 (75 %)\r\nPixels differ :\t1 (25 %)\r\n"
              "Area :\t10000.00 µm x µm\r\nMean:\tCh1 :    20\r\n\tCh0 :    200\r\n"
              "Standard deviation :\tCh1 :    0\r\n\tCh0 :    0\r\n");
}

// Width, height and channels are multiplied, and the limit of 2 x 1024 x 1024 = 2097152 still
// sends. 2049 x 1024 = 2098176 is the first width above it and posts.
TEST(HistogramNotices, AMeasurementSendsUpToTwoMegapixelChannelsAndPostsAbove) {
    EXPECT_EQ(HistogramMeasurementNotice(1024, 1024, 2), HistogramNotice::kSend);
    EXPECT_EQ(HistogramMeasurementNotice(1024, 1024, 3), HistogramNotice::kPost);
    EXPECT_EQ(HistogramMeasurementNotice(2048, 1024, 1), HistogramNotice::kSend);
    EXPECT_EQ(HistogramMeasurementNotice(2049, 1024, 1), HistogramNotice::kPost);
}

// A finished change measures at any size. During a drag the limit of 1048576 pixels applies only
// with the mask flag set, and the limit itself still measures. Without either change even 16
// pixels bring no measurement.
TEST(HistogramNotices, AnAreaOverlayChangeMeasuresWhenDoneOrWhileDraggingASmallSection) {
    struct Row {
        bool changed;
        bool changing;
        bool mask;
        std::int64_t pixels;
        bool measures;
    };
    const Row rows[] = {
        {true, false, true, 1 << 24, true},  {false, true, true, 1048576, true},
        {false, true, true, 1048577, false}, {false, true, false, 1 << 24, true},
        {false, false, false, 16, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HistogramOverlayChangeMeasures(row.changed, row.changing, row.mask, row.pixels),
                  row.measures)
            << row.pixels;
}

// Without a mask, a drag sends at 262144 pixels, posts at 1048576 and tells nothing at 2097152,
// while a finished change sends even at the largest size. With a mask only its own change counts
// and is posted, so the last row gives nothing although both other flags are set.
TEST(HistogramNotices, AScatterDragSendsForSmallImagesPostsForMiddleOnesAndWaitsForLarge) {
    using N = HistogramNotice;
    struct Row {
        bool mask;
        bool maskChanged;
        bool changed;
        bool changing;
        std::int64_t pixels;
        N notice;
    };
    const Row rows[] = {
        {false, false, false, true, 512 * 512, N::kSend},
        {false, false, false, true, 1024 * 1024, N::kPost},
        {false, false, false, true, 2048 * 1024, N::kNone},
        {false, false, true, false, 2048 * 1024, N::kSend},
        {false, false, false, false, 16, N::kNone},
        {true, true, false, false, 16, N::kPost},
        {true, false, true, true, 16, N::kNone},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HistogramScatterChangeNotice(row.mask, row.maskChanged, row.changed, row.changing,
                                               row.pixels),
                  row.notice)
            << row.pixels;
}

// Each of the three bytes is scaled by itself and cut: 255 x 0.9 = 229.5 gives 229, which is 0xE5.
// Rounding would give 0xE6.
TEST(HistogramAreaColours, TheAreaIsTheMaskColourAtNineTenthsCutToWholeNumbers) {
    EXPECT_EQ(HistogramAreaColour(0xFFFFFF), 0xE5E5E5u);
    EXPECT_EQ(HistogramAreaColour(0x000000), 0x000000u);
    // 0x0A = 10 -> 9, 0x80 = 128 -> 115 (0x73), 0x01 -> 0.
    EXPECT_EQ(HistogramAreaColour(0x01800A), 0x007309u);
}

// Whole scales must fit both sides and stop at 9, although 100 pixels would fit 50 times into
// 5000. A side equal to the page fits at 1. Below that the scale goes down in quarters: 1300 x
// 0.75 = 975 is less than 1000, but 1400 x 0.75 = 1050 is not, so 0.5 is taken. The last row stays
// at 0.25 though 1000 rows exceed the page's 700.
TEST(HistogramScatterPrint, TheScaleIsTheLargestWholeFitOrTheFirstStrictShrink) {
    struct Row {
        QSize preferred;
        QSize page;
        double scale;
    };
    const Row rows[] = {
        {{300, 300}, {1000, 700}, 2},    {{100, 100}, {5000, 5000}, 9},
        {{700, 700}, {1000, 700}, 1},    {{800, 800}, {1000, 700}, 0.75},
        {{1000, 600}, {1000, 700}, 1},   {{1300, 100}, {1000, 700}, 0.75},
        {{1400, 100}, {1000, 700}, 0.5}, {{4000, 4000}, {1000, 700}, 0.25},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HistogramScatterPrintScale(row.preferred, row.page), row.scale)
            << row.preferred.width() << " x " << row.preferred.height();
}

// Half of the spare length goes before the square: 10 + (300 - 100) / 2 = 110. An odd rest is cut,
// (81 - 50) / 2 = 15, so the extra pixel falls below the square.
TEST(HistogramScatterPrint, DrawingInARectangleTakesTheCentredSquareOfItsShorterSide) {
    EXPECT_EQ(HistogramSquareIn(QRect(10, 20, 300, 100)), QRect(110, 20, 100, 100));
    EXPECT_EQ(HistogramSquareIn(QRect(0, 0, 50, 81)), QRect(0, 15, 50, 50));
    EXPECT_EQ(HistogramScatterAxisMaximum(false), 256);
    EXPECT_EQ(HistogramScatterAxisMaximum(true), 4096);
}

} // namespace
} // namespace ostra
