// The colocalisation display's rules apart from its windows: the overlay tool each bar button
// selects, Space between selection and flood fill, the mask colour of two channel colours, the
// statistics table's texts and their drawing as seven lines, and the print parts.
#include <data-server/analysis/colocalisation_pane_kinds.h>
#include <data-server/analysis/colocalisation_print_layout.h>
#include <data-server/analysis/colocalisation_statistics.h>
#include <data-server/analysis/colocalisation_tools.h>

#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/views/painter_display_kind.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace Coloc = ColocalisationBarControl;

// The tool comes from asking one question per button id, so the row only has to answer whether an
// id is down. The two rows with a pair of tool buttons pin the order: rectangle and selection
// together give 10, where a search that stopped at the first match would give 1.
TEST(ColocalisationTools, EachCheckedButtonSelectsItsToolAndTheLaterRowWins) {
    struct Row {
        std::set<std::int32_t> down;
        std::int32_t tool;
    };
    // The order of ids inside a set has no meaning, because the lookup below uses membership only.
    // The order that decides between two buttons is the one in which ColocalisationToolFor asks.
    const Row rows[] = {
        {{Coloc::kSelectionTool}, 1},
        {{Coloc::kClosedPolylineTool}, 2},
        {{Coloc::kEllipseTool}, 8},
        {{Coloc::kFloodFill}, 13},
        {{Coloc::kClosedFreeShapeTool}, 4},
        {{Coloc::kCircleTool}, 9},
        {{Coloc::kRectangleTool}, 10},
        {{}, 0},
        // Delete and Clear Mask are no tools.
        {{Coloc::kDeleteElements, Coloc::kClearMask}, 0},
        // Tested in the order selection, polyline, ellipse, fill, free shape, circle, rectangle.
        {{Coloc::kRectangleTool, Coloc::kSelectionTool}, 10},
        {{Coloc::kFloodFill, Coloc::kEllipseTool}, 13},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ColocalisationToolFor([&](std::int32_t id) { return row.down.count(id) != 0; }),
                  row.tool)
            << "buttons down: " << row.down.size();
}

// The second and third arguments say whether selection and flood fill are down. In mouse mode 1
// each of them yields the button of the other, and with neither down there is no button to press.
TEST(ColocalisationTools, SpaceSwitchesSelectionAndFloodFillOnlyInMouseModeOne) {
    EXPECT_EQ(ColocalisationSpaceButton(1, true, false), Coloc::kFloodFill);
    EXPECT_EQ(ColocalisationSpaceButton(1, false, true), Coloc::kSelectionTool);
    EXPECT_EQ(ColocalisationSpaceButton(1, false, false), std::nullopt) << "another tool";
    // Selection stays down here, which in mode 1 would yield flood fill, so the mode alone
    // accounts for the empty result.
    for (const std::int32_t mode : {0, 2, 4, 6})
        EXPECT_EQ(ColocalisationSpaceButton(mode, true, false), std::nullopt) << "mode " << mode;
}

// The expected mask is the complement of both colours joined bit by bit, cut to 24 bits, and white
// where that leaves zero. Red is the low byte: 0x800000 | 0x00FF00 = 0x80FF00, whose complement is
// 0x7F00FF.
TEST(ColocalisationTools, TheMaskTakesTheColourTheChannelsLeaveFreeOrWhite) {
    struct Row {
        std::uint32_t colour1, colour2, mask;
    };
    // Two black channels also give white, but by the plain complement and not by the fallback. In
    // the last row the top byte of 0xFF0000FF must be dropped, or it would show up in the
    // comparison.
    const Row rows[] = {
        {0x0000FF, 0x00FF00, 0xFF0000}, // red and green: blue
        {0x0000FF, 0x0000FF, 0xFFFF00}, // red twice: cyan
        {0xFF00FF, 0x00FF00, 0xFFFFFF}, // magenta and green cover every bit: white
        {0xFFFFFF, 0x000000, 0xFFFFFF},   {0x000000, 0x000000, 0xFFFFFF},
        {0x800000, 0x00FF00, 0x7F00FF}, // only the 24 colour bits count
        {0xFF0000FF, 0x00FF00, 0xFF0000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ColocalisationMaskColor(row.colour1, row.colour2), row.mask)
            << std::hex << row.colour1 << " " << row.colour2;
}

// ColocalisationKindPreset returns an index into DisplayKindPresets, not the word itself, so the
// test looks the word up. One line per plane adds 0x2001 to either kind: 0x0050 becomes 0x2051 and
// 0x0090 becomes 0x2091.
TEST(ColocalisationPaneKinds, ThePanesDrawTheirKindsOrTheKindsOfLinesPerPlane) {
    struct Row {
        bool scatter, linePerPlane;
        std::int32_t word;
    };
    for (const Row& row : {Row{false, false, 0x0050}, Row{false, true, 0x2051},
                           Row{true, false, 0x0090}, Row{true, true, 0x2091}}) {
        const int preset = ColocalisationKindPreset(row.scatter, row.linePerPlane);
        // A negative index turned into std::size_t would become a huge one, so the test has to
        // stop here before the lookup.
        ASSERT_GE(preset, 0);
        EXPECT_EQ(DisplayKindPresets()[std::size_t(preset)].word, row.word) << std::hex << row.word;
    }
}

// Means and deviations keep the defaults of ColocalisationResults. The area is in square metres:
// 2e-8 is written as 0.0200 mm x mm and 1e-8 as 10000.00 µm x µm.
ColocalisationResults Results(std::int32_t match, std::int32_t differ, double area = 0) {
    ColocalisationResults r;
    r.matchingPixels = match;
    r.differingPixels = differ;
    r.area = area;
    return r;
}

// GetCell may give null, from which no std::string may be built. A null cell and an empty one
// therefore compare equal in these tests.
std::string Cell(const CTextTable& table, std::int32_t row, std::int32_t column) {
    const char* text = table.GetCell(row, column);
    return text ? text : "";
}

// The columns run in the order of the seven lines drawn later. Columns 4 and 6 have empty labels
// because they continue the mean and the deviation with the second channel. The channel numbers 0
// and 2 passed in appear as Ch0 and Ch2.
TEST(ColocalisationStatistics, TheTableHoldsTheLabelsAboveTheValues) {
    ColocalisationResults r = Results(7, 3, 2e-8);
    r.mean1 = 12.99;
    r.mean2 = 40.5;
    r.standardDeviation1 = 3.7;
    r.standardDeviation2 = 0.2;
    CTextTable table;
    ASSERT_TRUE(FillColocalisationResultTable(table, r, 0, 2));
    ASSERT_EQ(table.GetRowCount(), 2);
    ASSERT_EQ(table.GetColumnCount(), 7);
    const std::vector<std::string> labels = {
        "Pixels match :", "Pixels differ :", "Area :", "Mean:", "", "Standard deviation :", ""};
    // The share is taken of both counts together, 7 / (7 + 3) = 70 %. Means and deviations lose
    // their fraction instead of being rounded: 12.99 gives 12 and 0.2 gives 0.
    const std::vector<std::string> values = {"7 (70 %)",    "3 (30 %)",    "0.0200 mm x mm",
                                             "Ch0 :    12", "Ch2 :    40", "Ch0 :    3",
                                             "Ch2 :    0"};
    for (std::int32_t c = 0; c < 7; ++c) {
        EXPECT_EQ(Cell(table, 0, c), labels[std::size_t(c)]) << "column " << c;
        EXPECT_EQ(Cell(table, 1, c), values[std::size_t(c)]) << "column " << c;
    }
}

// Percentages are rounded, 2 / 3 giving 67 %, while no pixels at all give 0 % instead of a
// division by zero. The area changes its unit between 1e-8, still in µm, and 2e-8, already in mm.
TEST(ColocalisationStatistics, CountsAreasAndWholeNumbersAreWrittenAsTheBarWritesThem) {
    struct Row {
        ColocalisationResults results;
        std::int32_t column;
        std::string text;
    };
    // The negative mean tells cutting toward zero from rounding down: -2.9 gives -2, where
    // rounding down would give -3.
    ColocalisationResults negative;
    negative.mean1 = -2.9;
    const Row rows[] = {
        {Results(0, 0), 0, "0 (0 %)"},
        {Results(0, 0), 1, "0 (0 %)"},
        {Results(1, 2), 0, "1 (33 %)"},
        {Results(1, 2), 1, "2 (67 %)"},
        {Results(0, 5), 1, "5 (100 %)"},
        {Results(0, 0, 2e-8), 2, "0.0200 mm x mm"},
        {Results(0, 0, 1e-8), 2, "10000.00 \xC2\xB5m x \xC2\xB5m"},
        {Results(0, 0, 5e-9), 2, "5000.00 \xC2\xB5m x \xC2\xB5m"},
        {negative, 3, "Ch0 :    -2"},
    };
    for (const Row& row : rows) {
        CTextTable table;
        ASSERT_TRUE(FillColocalisationResultTable(table, row.results, 0, 1));
        EXPECT_EQ(Cell(table, 1, row.column), row.text);
    }
    // The bar's own line shows the same area.
    const std::vector<std::string> lines = ColocalisationResultLines(Results(0, 0, 1e-8), "1", "2");
    // The area is the third line, so the count must be checked before lines[2] is read.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Area : 10000.00 \xC2\xB5m x \xC2\xB5m");
}

// The lines of height `lineHeight` below `top` that hold dark pixels in columns [left, right).
std::set<int> InkedLines(const QImage& image, int top, int lineHeight, int left, int right) {
    std::set<int> lines;
    for (int y = top; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                lines.insert((y - top) / lineHeight);
                break;
            }
    return lines;
}

// The leftmost dark pixel in rows [top, bottom); -1 for none.
int LeftmostInk(const QImage& image, int top, int bottom) {
    // Columns form the outer loop, so the first dark pixel met is the leftmost one, whatever its
    // row. The rows asked for must lie inside the image.
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

TEST(ColocalisationStatistics, TheTextIsDrawnInSevenLinesOfAnEqualShareOfTheHeight) {
    CTextTable table;
    ASSERT_TRUE(FillColocalisationResultTable(table, Results(7, 3, 2e-8), 0, 1));
    constexpr int kFont = 12;
    const QSize extent = ColocalisationResultTextExtent(table, kFont);
    ASSERT_GT(extent.height(), 0);
    EXPECT_EQ(extent.height() % 7, 0) << "seven text heights";
    // Lines of 30 pixels: 212 / 7 cut; the text stays clear of each line's edges.
    const QRect rect(10, 5, extent.width() + 40, 212);
    // QRect::right() and bottom() are the last pixels inside, so 19 white pixels remain beyond the
    // rectangle on both sides, where text drawn too far would be found.
    QImage image(rect.right() + 20, rect.bottom() + 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the searches for ink need a white ground.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        ASSERT_TRUE(DrawColocalisationResultText(painter, table, kFont, rect));
    }
    // Labels in the lines that have one, values in all seven.
    EXPECT_EQ(InkedLines(image, rect.top(), 30, rect.left(), rect.left() + 8),
              (std::set<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(InkedLines(image, rect.top(), 30, rect.left() + extent.width() / 2, image.width()),
              (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int line = 0; line < 7; ++line) {
        const int top = rect.top() + line * 30;
        EXPECT_EQ(LeftmostInk(image, top, top + 3), -1) << "line " << line;
        EXPECT_EQ(LeftmostInk(image, top + 27, top + 30), -1) << "line " << line;
    }
}

TEST(ColocalisationStatistics, TheValuesStartTheWidestLabelAndOneLabelHeightRight) {
    CTextTable table;
    ASSERT_TRUE(table.Resize(2, 7));
    ASSERT_TRUE(table.SetCell(0, 0, "MMMMMM"));
    for (std::int32_t c = 1; c < 7; ++c)
        ASSERT_TRUE(table.SetCell(1, c, "I"));
    constexpr int kFont = 20;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kFont);
    const QFontMetrics metrics(font);
    // The 4 is the left edge of the rectangle drawn into. The sum holds only while this font has
    // the family and pixel size used for the drawing.
    const int expected = 4 + metrics.horizontalAdvance(QStringLiteral("MMMMMM")) + metrics.height();
    QImage image(expected + 100, 7 * 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ASSERT_TRUE(DrawColocalisationResultText(painter, table, kFont, QRect(4, 0, 300, 280)));
    }
    const int value = LeftmostInk(image, 40, 80);
    EXPECT_GE(value, expected);
    EXPECT_LE(value, expected + 4) << "the glyph's own bearing only";
    EXPECT_LT(LeftmostInk(image, 0, 40), 4 + 4) << "the label at the left edge";
}

// Each refused call has one cause: the first has a good table and a null rectangle, the second a
// good rectangle and a table of 3 columns instead of 7.
TEST(ColocalisationStatistics, AnEmptyRectangleOrAnotherTableIsNotDrawn) {
    CTextTable table;
    ASSERT_TRUE(FillColocalisationResultTable(table, Results(1, 1), 0, 1));
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(DrawColocalisationResultText(painter, table, 10, QRect()));
    CTextTable other;
    ASSERT_TRUE(other.Resize(2, 3));
    EXPECT_FALSE(DrawColocalisationResultText(painter, other, 10, QRect(0, 0, 50, 50)));
}

// The image pane's share is what the scatter pane leaves, so the two add up to one. The panes take
// 720 of the page's 800 rows, and the split column 639 is the right edge of one and the left edge
// of the other.
TEST(ColocalisationPrintLayout, ThePanesSplitByTheirWidthsAboveTheCentredStatistics) {
    const ColocalisationPaneShares shares = ColocalisationShares(300, 256);
    EXPECT_DOUBLE_EQ(shares.scatter, 256.0 / 556.0);
    EXPECT_DOUBLE_EQ(shares.image, 1.0 - 256.0 / 556.0);
    const ClipRect page{100, 50, 1100, 850};
    // 1000 x 300 / 556 = 539.56: the split at 639; the panes' bottom at 50 + 720.
    EXPECT_EQ(ColocalisationSplitX(page, shares), 639);
    EXPECT_EQ(ColocalisationPaneArea(ColocalisationPrintPart::kMaskedImage, page, shares),
              (ClipRect{100, 50, 639, 770}));
    EXPECT_EQ(ColocalisationPaneArea(ColocalisationPrintPart::kScatter, page, shares),
              (ClipRect{639, 50, 1100, 770}));
    EXPECT_EQ(ColocalisationPaneArea(ColocalisationPrintPart::kStatistics, page, shares),
              std::nullopt);
    // The text is centred on the page and not on a pane: the middle is (100 + 1100) / 2 = 600, and
    // half of 300 to each side gives 450 and 750. It starts at 770, where the panes end.
    EXPECT_EQ(ColocalisationStatisticsRect(page, 300, 70), (ClipRect{450, 770, 750, 840}));
    EXPECT_EQ(ColocalisationStatisticsFontSize(1.29), 25);
}

// One width of zero is enough for equal shares, and two zeros must not lead to a division by zero.
// Half of 101 is 50.5, cut to 50.
TEST(ColocalisationPrintLayout, AnEmptyPaneSharesTheWidthHalfAndHalf) {
    for (const auto& [image, scatter] : {std::pair{0, 256}, std::pair{300, 0}, std::pair{0, 0}}) {
        const ColocalisationPaneShares shares = ColocalisationShares(image, scatter);
        EXPECT_DOUBLE_EQ(shares.image, 0.5);
        EXPECT_DOUBLE_EQ(shares.scatter, 0.5);
        EXPECT_EQ(ColocalisationSplitX({0, 0, 101, 10}, shares), 50);
    }
}

} // namespace
} // namespace ostra
