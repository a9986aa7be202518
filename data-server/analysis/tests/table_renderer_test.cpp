// The table renderer with the chart engine's value vectors and axes: the export's exact text
// (titles with units, scaled values, rows without values, a table without rows), the layout's
// widths, rows, extent and scroll range, border drags through the renderer, and its painting
// into an image (header colours, values right-aligned in a centred block, white below the rows).
#include <data-server/analysis/table_columns.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/tests/table_fixture.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/printing/chart/chart_painting.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <numeric>
#include <string>

namespace ostra {
namespace {

using test_support::Doubles;
using test_support::MakeAxis;
using test_support::Steps;

// The values are passed as an lvalue and emptied by a successful AddColumn, while the axis is
// moved in. A failed ASSERT returns only from this helper, so the calling test goes on.
void Add(CTableRenderer& table, std::unique_ptr<CDiagramData> data,
         std::unique_ptr<CDiagramAxis> axis) {
    ASSERT_TRUE(table.AddColumn(data, std::move(axis), false));
    EXPECT_FALSE(data) << "the table takes the values";
}

// EXPECT is used because a fatal assertion needs a function that returns void.
std::string Export(const CTableRenderer& table) {
    std::string text;
    EXPECT_TRUE(table.ExportText(text));
    return text;
}

// Titles are joined by tabs and each keeps a trailing space. An implicit column with a count of 0
// adds no row by itself, so nothing follows the title line.
TEST(TableRendererExport, ATableWithoutRowsIsItsTitleLine) {
    CTableRenderer table;
    EXPECT_EQ(Export(table), "\r\n");
    Add(table, Steps(0, 1, 0), MakeAxis("Time", 0, 10, 3));
    Add(table, Doubles({}), MakeAxis("Intensity", 0, 256, 1));
    EXPECT_EQ(Export(table), "Time \tIntensity \r\n");
}

// Values are multiplied by the axis's active scale before rounding to its decimals: 1.23456e-5 x
// 1e6 = 12.3456, printed as 12.35.
TEST(TableRendererExport, TitlesKeepTheirUnitOnOneLineAndValuesTakeTheUnitsFactor) {
    CTableRenderer table;
    Add(table, Doubles({1e-6, 2.5e-6, 1.23456e-5}),
        MakeAxis<CDiagramAxisMicrometers>("Distance", 0, 2e-5, 2));
    ASSERT_EQ(table.GetColumnAxis(0)->ActiveScale, 1e6) << "metres shown in micrometres";
    EXPECT_EQ(Export(table), "Distance  (\xC2\xB5m)\r\n1.00\r\n2.50\r\n12.35\r\n");
}

// The longest column sets the row range, and EndRow is one past the last row. A shorter column
// still gets its tab, so later fields would stay in their columns. CellText takes the column
// first, then the row.
TEST(TableRendererExport, AShorterColumnLeavesItsFieldsEmpty) {
    // The time of every stack, while the series has only reached the second.
    CTableRenderer table;
    Add(table, Doubles({0.0, 0.5, 1.0}), MakeAxis("Time", 0, 1, 3));
    Add(table, Doubles({10, 20}), MakeAxis("Intensity", 0, 256, 1));
    EXPECT_EQ(table.FirstRow(), 0);
    EXPECT_EQ(table.EndRow(), 3);
    EXPECT_EQ(Export(table), "Time \tIntensity \r\n0.000\t10.0\r\n0.500\t20.0\r\n1.000\t\r\n");
    EXPECT_FALSE(table.CellText(1, 2)) << "no value";
    EXPECT_FALSE(table.CellText(1, -1));
    EXPECT_FALSE(table.CellText(2, 0)) << "no column";
}

// An implicit value is start + row x step, so the three frequencies give 0, 16 and 32. The line
// break inside a title becomes a space, which keeps the titles on one line.
TEST(TableRendererExport, AnImplicitColumnHasAValueAtEveryRowOfTheOthers) {
    // The histogram's intensity column: its own count is 0, the rows come from the frequencies.
    CTableRenderer table;
    Add(table, Steps(0, 16, 0), MakeAxis("Intensity", 0, 4096, 0));
    Add(table, Doubles({5, 7, 9}), MakeAxis("Absolute Frequency\nCh1", 0, 9, 0));
    EXPECT_EQ(Export(table), "Intensity \tAbsolute Frequency Ch1 \r\n0\t5\r\n16\t7\r\n32\t9\r\n");
}

// The last argument of AddColumn silences the error box: the first refusal adds one text, the
// quiet second none. Neither leaves a column behind.
TEST(TableRendererExport, AMissingColumnIsRefusedAndReported) {
    testing::RegisteredFakeHost app;
    CTableRenderer table;
    std::unique_ptr<CDiagramData> none;
    EXPECT_FALSE(table.AddColumn(none, MakeAxis("Time", 0, 1, 0), false));
    ASSERT_EQ(app.host.texts().size(), 1u);
    EXPECT_EQ(app.host.texts()[0], "System is low on memory.");
    std::unique_ptr<CDiagramData> data = Doubles({1});
    EXPECT_FALSE(table.AddColumn(data, nullptr, true));
    EXPECT_EQ(app.host.texts().size(), 1u) << "quiet";
    EXPECT_EQ(table.GetColumnCount(), 0);
}

// GoogleTest builds a new fixture for each test, so scroll positions, widths and drags do not
// carry over. The columns have 4, 4 and 2 values, which gives four rows and two empty cells in the
// last column.
class TableRendererLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Add(m_table, Doubles({0.0, 0.5, 1.0, 1.5}, 0x0000FF), MakeAxis("Time", 0, 2, 3));
        Add(m_table, Doubles({1, 22, 333, 4}), MakeAxis("Ch1", 0, 400, 0));
        Add(m_table, Doubles({1, 2}), MakeAxis("Ch2", 0, 400, 0));
    }
    CTableRenderer m_table;
};

TEST_F(TableRendererLayout, TheColumnsFillTheWindowAndTheRowsThatFitAreCounted) {
    ASSERT_TRUE(m_table.Layout(QRect(0, 0, 300, 200), true));
    const std::vector<std::int32_t>& natural = m_table.NaturalWidths();
    ASSERT_EQ(natural.size(), 3u);
    for (const std::int32_t w : natural)
        EXPECT_GT(w, 8) << "text and padding";
    EXPECT_EQ(m_table.DisplayedWidths(), FitColumnWidths(natural, 300));
    EXPECT_GT(m_table.RowHeight(), 1);
    EXPECT_GT(m_table.HeaderHeight(), m_table.RowHeight()) << "padded title";
    EXPECT_EQ(m_table.VisibleRows(),
              VisibleRowCount(200, m_table.HeaderHeight(), m_table.RowHeight()));
    QRect extent;
    // The extent is made from the natural widths, not the fitted 300, and its height is the header
    // plus two rows although the table has four.
    ASSERT_TRUE(m_table.GetExtent(extent, true));
    EXPECT_EQ(extent, QRect(0, 0, std::accumulate(natural.begin(), natural.end(), 0),
                            m_table.HeaderHeight() + 2 * m_table.RowHeight()));

    // Measured once: a narrower window fits the same natural widths.
    ASSERT_TRUE(m_table.Layout(QRect(0, 0, 150, 40), true));
    EXPECT_EQ(m_table.NaturalWidths(), natural);
    EXPECT_EQ(m_table.DisplayedWidths(), FitColumnWidths(natural, 150));
    EXPECT_EQ(m_table.VisibleRows(),
              VisibleRowCount(40, m_table.HeaderHeight(), m_table.RowHeight()));

    // The scroll range runs from 0 to the row count, 4, and the page is the row count of the
    // latest layout, here the one 40 pixels high.
    m_table.SetTopRow(2);
    TableScrollInfo info;
    ASSERT_TRUE(m_table.GetScrollInfo(info));
    EXPECT_EQ(info.minimum, 0);
    EXPECT_EQ(info.maximum, 4);
    EXPECT_EQ(info.page, m_table.VisibleRows());
    EXPECT_EQ(info.position, 2);
    EXPECT_EQ(info.trackPosition, 2);
}

TEST_F(TableRendererLayout, ABorderDragRunsFromPressToReleaseAndKeepsTheWidth) {
    ASSERT_TRUE(m_table.Layout(QRect(0, 0, 300, 200), true));
    const std::vector<std::int32_t> before = m_table.DisplayedWidths();
    // The client starts at x = 0, so the first column's width is also the position of its right
    // border.
    const std::int32_t border = before[0];
    EXPECT_TRUE(m_table.IsOverBorder(border + 2));
    EXPECT_FALSE(m_table.IsOverBorder(border + 3));
    EXPECT_FALSE(m_table.IsOverBorder(300)) << "the last column's right edge";
    EXPECT_FALSE(m_table.BeginBorderDrag(border + 3));
    EXPECT_FALSE(m_table.EndBorderDrag(QRect(0, 0, 300, 200))) << "no drag runs";

    // A press may miss the border by up to 2 pixels. From here to the release the table holds the
    // border's number, 1, and the tracked position.
    ASSERT_TRUE(m_table.BeginBorderDrag(border - 1));
    EXPECT_EQ(m_table.DragBorder(), 1);
    EXPECT_TRUE(m_table.IsOverBorder(0)) << "anywhere while dragging";
    EXPECT_TRUE(m_table.TrackBorderDrag(border + 20));
    EXPECT_EQ(m_table.DragLineX(QRect(0, 0, 300, 200)), border + 20);
    EXPECT_EQ(m_table.DisplayedWidths(), before) << "applied at the release";
    ASSERT_TRUE(m_table.EndBorderDrag(QRect(0, 0, 300, 200)));
    std::vector<std::int32_t> expected = before;
    ApplyBorderDrag(expected, 1, border + 20, 0, 300);
    EXPECT_EQ(m_table.DisplayedWidths(), expected);
    // The border goes to the release position and not by the pointer's travel: pressed at -1 and
    // released at +20, the column grows by 20, not 21.
    EXPECT_EQ(m_table.DisplayedWidths()[0], before[0] + 20);
    EXPECT_EQ(m_table.DragBorder(), 0);
    EXPECT_FALSE(m_table.DragLineX(QRect(0, 0, 300, 200)));
}

// Painting checks pixels: text is antialiased, so colours are told by their dominant channel.
bool IsWhite(QRgb p) {
    return p == qRgb(255, 255, 255);
}
// Only nearly full coverage counts: red mixed half with white is about (255, 127, 127) and fails
// the limit of 120. The tests therefore ask for some such pixels, not for a number.
bool IsReddish(QRgb p) {
    return qRed(p) > 160 && qGreen(p) < 120 && qBlue(p) < 120;
}
bool IsDark(QRgb p) {
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// QRect's right and bottom are the last pixels inside it, hence the <= in both loops. An empty
// area counts 0.
int CountIn(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

TEST_F(TableRendererLayout, PaintShowsColouredTitlesRightAlignedValuesAndWhiteBelowTheRows) {
    // The second column's curve has the button face's colour: its title is black.
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    // Chart colours hold red in the low byte, then green, then blue: (212, 208, 200) becomes
    // 0xC8D0D4. This is why 0x0000FF in the fixture is red.
    m_table.GetColumnData(1)->Color =
        static_cast<std::uint32_t>(face.red() | face.green() << 8 | face.blue() << 16);
    QImage image(300, 200, QImage::Format_RGB32);
    // Green is neither white, dark nor reddish, so a pixel that Paint leaves out fails the checks
    // for white.
    image.fill(Qt::green);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        ASSERT_TRUE(m_table.Paint(painter, image.rect(), true)) << "lays out first";
    }
    // Widths and heights are read after Paint because this test never calls Layout itself.
    const std::vector<std::int32_t>& widths = m_table.DisplayedWidths();
    const int header = m_table.HeaderHeight();
    const int row = m_table.RowHeight();
    const QRect title0(1, 1, widths[0] - 2, header - 2);
    const QRect title1(widths[0] + 1, 1, widths[1] - 2, header - 2);
    EXPECT_GT(CountIn(image, title0, IsReddish), 0) << "the curve's colour";
    EXPECT_EQ(CountIn(image, title0, IsDark), 0);
    EXPECT_GT(CountIn(image, title1, IsDark), 0) << "black on the face";

    // Column 1: "1", "22", "333", "4" end at one x, and the widest stands in the middle.
    const int left = widths[0];
    // The scan stops before the grid column and, in y, before each row's bottom grid line; either
    // would count as text. With left 93 and width 93 it covers x from 93 to 184.
    const int cellRight = left + widths[1] - 1; // the grid column
    int rightmost = -1;
    for (int j = 0; j < 4; ++j) {
        const int top = header + j * row;
        // -1 marks a row with no text pixel, which the ASSERT below catches before the positions
        // are compared.
        int last = -1;
        int first = cellRight;
        for (int y = top; y < top + row - 1; ++y)
            for (int x = left; x < cellRight; ++x)
                if (!IsWhite(image.pixel(x, y))) {
                    last = std::max(last, x);
                    first = std::min(first, x);
                }
        ASSERT_GE(last, 0) << "row " << j << " shows its value";
        if (rightmost < 0)
            rightmost = last;
        // One pixel is allowed because different digits end with different antialiased edges.
        EXPECT_NEAR(last, rightmost, 1) << "row " << j;
        if (j == 2) {
            EXPECT_NEAR(first - left, cellRight - last, 3) << "the widest value centred";
        }
    }
    // Column 2 has no value in rows 2 and 3: white inside the grid.
    for (const int j : {2, 3}) {
        const QRect missing(widths[0] + widths[1], header + j * row, widths[2] - 1, row - 1);
        EXPECT_EQ(CountIn(image, missing, [](QRgb p) { return !IsWhite(p); }), 0) << j;
    }
    // Grey grid under each row; white from the fourth row's bottom to the window's.
    EXPECT_EQ(image.pixel(5, header + row - 1), qRgb(127, 127, 127));
    const QRect below(0, header + 4 * row, 300, 200 - header - 4 * row);
    EXPECT_EQ(CountIn(image, below, [](QRgb p) { return !IsWhite(p); }), 0);
}

// The values are empty but still carry their colour, so the title must be red. The body is checked
// down to the image's bottom, which also rules out grid lines there.
TEST(TableRendererPaint, ATableWithoutRowsPaintsItsHeaderAndAWhiteBody) {
    CTableRenderer table;
    Add(table, Doubles({}, 0x0000FF), MakeAxis("Intensity", 0, 1, 0));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        ASSERT_TRUE(table.Paint(painter, image.rect(), true));
    }
    const int header = table.HeaderHeight();
    EXPECT_GT(CountIn(image, QRect(1, 1, 198, header - 2), IsReddish), 0);
    EXPECT_EQ(
        CountIn(image, QRect(0, header, 200, 100 - header), [](QRgb p) { return !IsWhite(p); }), 0);
}

} // namespace
} // namespace ostra
