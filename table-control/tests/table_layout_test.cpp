// Where the table's parts lie, and how the layout follows the lines: the scroll bar strip that
// appears with the first line too many and goes with it, scrolling to the end, fixed column
// widths, a body that shows only its used rows, and the title buttons.
#include "table-control/table_layout.h"
#include "table-control/table_view.h"
#include "table-control/tests/fake_table_screen.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace tabulon {
namespace {

using platform::E_FAIL;
using platform::S_OK;

// The font flag beats the automatic flag, and FieldHeight counts only when both are off. Both font
// cases expect 18 whatever the automatic flag says, which pins the order and not only the three
// formulas. The 44 comes from sharing the height among four rows and the title.
TEST(TableGeometryTest, RowHeightRulesInTheirOrderOfPrecedence) {
    struct Case {
        bool fromFont;
        bool automatic;
        int expected;
    };
    // 221 pixels high, 4 rows: (221 - 1) / 5 = 44; the font's "l" of 13 gives 18; FieldHeight 30.
    for (const Case& c : {Case{true, true, 18}, Case{true, false, 18}, Case{false, true, 44},
                          Case{false, false, 30}}) {
        TableLayoutSettings settings;
        settings.rows = 4;
        settings.columns = 2;
        settings.heightFromTextFont = c.fromFont;
        settings.automaticHeight = c.automatic;
        settings.fieldHeight = 30;
        settings.textHeight = 13;
        EXPECT_EQ(TableRowHeight(settings, {0, 0, 400, 221}), c.expected)
            << c.fromFont << c.automatic;
    }
}

// Rectangles read left, top, right, bottom. Three columns in 301 pixels get 100 each, so the table
// ends at 300 and the pixel left over stays unused. The title takes the first 20 pixels, and two
// rows of 20 put the body at 20 to 60.
TEST(TableGeometryTest, FieldsTitleBodyAndGrid) {
    TableLayoutSettings settings;
    settings.rows = 2;
    settings.columns = 3;
    settings.automaticHeight = false;
    settings.fieldHeight = 20;
    const TableGeometry g = ComputeTableGeometry(settings, {0, 0, 301, 100}, 2);
    EXPECT_EQ(g.columnWidth, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(g.right, 300);
    EXPECT_EQ(g.title, (TableRect{0, 0, 300, 20}));
    EXPECT_EQ(g.body, (TableRect{0, 20, 300, 60}));
    // The fill goes one pixel below the body, 61 against 60, which leaves room for the closing
    // frame line.
    EXPECT_EQ(g.bodyFill, (TableRect{0, 20, 300, 61}));
    // A field starts one pixel inside its cell, at 1 and 21 instead of 0 and 20, so that painting
    // it does not cover the line at its left and top.
    EXPECT_EQ(g.Field(0, 0), (TableRect{1, 21, 100, 40}));
    EXPECT_EQ(g.Field(1, 1), (TableRect{101, 41, 200, 60}));
    EXPECT_EQ(g.Field(1, 2), (TableRect{201, 41, 299, 60}))
        << "the last column is one pixel narrower";
    // One horizontal line between the rows, one vertical line before each column but the first.
    EXPECT_EQ(g.gridLines,
              (std::vector<TableLine>{{0, 40, 300, 40}, {100, 20, 100, 60}, {200, 20, 200, 60}}));

    settings.drawTableLines = false;
    // Only the inner fields grow when the lines go: the first ends at 101 instead of 100, while
    // the last column still stops at 299, inside the table's right edge.
    const TableGeometry plain = ComputeTableGeometry(settings, {0, 0, 301, 100}, 2);
    EXPECT_TRUE(plain.gridLines.empty());
    EXPECT_EQ(plain.Field(0, 0).right, 101) << "without grid lines a field reaches over the line";
    EXPECT_EQ(plain.Field(0, 2).right, 299);
}

// Column edges lie at 0, 100, 200 and 300. Each inner button also takes the pixel at its right
// edge, so the next one starts at 101 or 201 and no gap or overlap arises. The height of 30 is
// (121 - 1) / 4, three rows and the title.
TEST(TableGeometryTest, TitleButtonsSpanTheirColumnsAndOneColumnIsOneButton) {
    TableLayoutSettings settings;
    settings.rows = 3;
    settings.columns = 3;
    const TableGeometry three = ComputeTableGeometry(settings, {0, 0, 300, 121}, 0);
    EXPECT_EQ(three.titleButtons[0], (TableRect{0, 0, 101, 30}));
    EXPECT_EQ(three.titleButtons[1], (TableRect{101, 0, 201, 30}));
    EXPECT_EQ(three.titleButtons[2], (TableRect{201, 0, 300, 30}));
    settings.columns = 1;
    const TableGeometry one = ComputeTableGeometry(settings, {0, 0, 300, 121}, 0);
    ASSERT_EQ(one.titleButtons.size(), 1u);
    EXPECT_EQ(one.titleButtons[0], (TableRect{0, 0, 300, 30})) << "as wide as the table";
}

// The last argument is the number of used lines. A height of 101 with four rows gives rows of 20,
// so two used lines fill 41 pixels and no lines still fill 1.
TEST(TableGeometryTest, ShowingOnlyUsedLinesWithoutLinesLeavesTheFrameLine) {
    TableLayoutSettings settings;
    settings.rows = 4;
    settings.columns = 2;
    settings.showOnlyUsedLines = true;
    const TableGeometry g = ComputeTableGeometry(settings, {0, 0, 200, 101}, 0);
    EXPECT_EQ(g.bodyFill.Height(), 1) << "one pixel of frame at the body's top";
    EXPECT_EQ(g.bodyFill.top, g.body.top);
    EXPECT_TRUE(g.gridLines.empty());
    const TableGeometry two = ComputeTableGeometry(settings, {0, 0, 200, 101}, 2);
    EXPECT_EQ(two.bodyFill.Height(), 2 * two.rowHeight + 1);
}

// Five rows and four columns on a screen that the tests take to be 400 pixels wide. The fake plays
// both the screen and the event receiver, and it is declared before the view because the view is
// built on it and must be destroyed first.
class TableRelayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(view.SetNumberOfColumns(4), S_OK);
        ASSERT_EQ(view.SetNumberOfRows(5), S_OK);
    }
    // Hands the result back instead of asserting on it, because one test expects the append itself
    // to be refused.
    HResult Add(const std::string& first) {
        const std::string texts[4] = {first, "b", "c", "d"};
        return view.AppendLine(texts, 4);
    }

    fakes::FakeTableScreen screen;
    CTableView view{screen, screen};
};

TEST_F(TableRelayoutTest, WithoutScrollingTheExtraLinesAreNeverShown) {
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(Add(std::to_string(i)), S_OK);
    }
    EXPECT_FALSE(view.ScrollBar().shown);
    EXPECT_EQ(view.ScrollToBottom(false), 0);
    EXPECT_EQ(view.FirstVisibleLine(), 0);
    EXPECT_EQ(view.FieldAt(4, 0).line, 4);
    EXPECT_EQ(view.Geometry().columnWidth[0], 100) << "no strip taken";
}

// Five lines fill the five rows exactly, so the bar must wait for the sixth. The test then checks
// both directions: the columns shrink when the bar comes and regain their 100 pixels when it goes.
TEST_F(TableRelayoutTest, TheLineTooManyBringsTheBarAndDeletingItTakesItAway) {
    view.SetScrollable(true);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Add(std::to_string(i)), S_OK);
    }
    EXPECT_FALSE(view.ScrollBar().shown);
    ASSERT_EQ(Add("5"), S_OK);
    const ScrollBarState bar = view.ScrollBar();
    const TableGeometry g = view.Geometry();
    ASSERT_TRUE(bar.shown);
    EXPECT_EQ(g.columnWidth[0], (400 - kScrollStrip) / 4) << "the columns make room";
    EXPECT_EQ(bar.rect.left, g.right + 1);
    EXPECT_EQ(bar.rect.Width(), kScrollStrip);
    EXPECT_LE(bar.rect.right, 400);
    // Six lines over five rows leave two possible top lines, 0 and 1, hence a maximum of 2.
    EXPECT_EQ(bar.maximum, 2);
    EXPECT_EQ(view.FirstVisibleLine(), 1) << "the new line was scrolled into view";

    ASSERT_EQ(view.DeleteLine(5), S_OK);
    EXPECT_FALSE(view.ScrollBar().shown);
    EXPECT_EQ(view.Geometry().columnWidth[0], 100);
    EXPECT_EQ(view.FirstVisibleLine(), 0) << "the first line is on top again";
    EXPECT_EQ(view.FieldAt(0, 0).line, 0);
}

// With 23 lines and 5 rows the last possible top line is 18. From the top a page moves 5 lines,
// and the way to the bottom is then the remaining 13. The scroll members return the number of
// lines moved.
TEST_F(TableRelayoutTest, ScrollingToTheBottomShowsTheLastLineInTheLastRow) {
    view.SetScrollable(true);
    for (int i = 0; i < 23; ++i) {
        ASSERT_EQ(Add(std::to_string(i)), S_OK);
    }
    view.ScrollToTop(false);
    EXPECT_EQ(view.FieldAt(0, 0).line, 0);
    EXPECT_EQ(view.ScrollPageDown(false), 5);
    EXPECT_EQ(view.ScrollToBottom(false), 13);
    EXPECT_EQ(view.FieldAt(4, 0).line, 22);
    EXPECT_EQ(view.ScrollBar().position, view.ScrollBar().maximum);
    EXPECT_EQ(view.ScrollLineDown(false), 0) << "nothing below the last line";
    // Deleting from the bottom never leaves the last row empty while lines lie above.
    ASSERT_EQ(view.DeleteLine(22), S_OK);
    EXPECT_EQ(view.FieldAt(4, 0).line, 21);
}

// Single widths are accepted only for an existing column, here 0 to 3, and both 0 and 1001 are
// refused as widths. The refused calls must leave no trace, so the table is 50 + 0 + 0 + 70 = 120
// wide.
TEST_F(TableRelayoutTest, FixedWidthsFollowSetColumnWidthAtTheNextLayout) {
    view.SetAutomaticWidth(false);
    ASSERT_EQ(view.SetColumnWidth(0, 50), S_OK);
    ASSERT_EQ(view.SetColumnWidth(3, 70), S_OK);
    EXPECT_EQ(view.SetColumnWidth(4, 70), E_FAIL);
    EXPECT_EQ(view.SetColumnWidth(1, 0), E_FAIL);
    EXPECT_EQ(view.SetColumnWidth(1, 1001), E_FAIL);
    const TableGeometry g = view.Geometry();
    EXPECT_EQ(g.columnWidth, (std::vector<int>{50, 0, 0, 70}))
        << "the others keep FieldWidth, never set";
    EXPECT_EQ(g.right, 120);
    EXPECT_EQ(g.titleButtons[3].right, 120);
    // Setting FieldWidth overwrites every column, including the two that were given widths of
    // their own.
    view.SetFieldWidth(40);
    EXPECT_EQ(view.Geometry().columnWidth, (std::vector<int>{40, 40, 40, 40}));
}

// With fixed widths the last column alone pays for the scroll bar. At 17 pixels it is one too
// narrow, so the sixth line is refused as a whole and the width stays; at 18 it is just enough.
TEST_F(TableRelayoutTest, AFixedLastColumnNarrowerThanTheStripRefusesTheBar) {
    view.SetScrollable(true);
    view.SetAutomaticWidth(false);
    ASSERT_EQ(view.SetColumnWidth(3, 17), S_OK);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Add(std::to_string(i)), S_OK);
    }
    EXPECT_EQ(Add("5"), E_FAIL);
    EXPECT_FALSE(view.ScrollBar().shown);
    EXPECT_EQ(view.ColumnWidths()[3], 17);

    ASSERT_EQ(view.SetNumberOfRows(5), S_OK); // empties the table
    ASSERT_EQ(view.SetColumnWidth(3, 18), S_OK);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Add(std::to_string(i)), S_OK);
    }
    EXPECT_TRUE(view.ScrollBar().shown);
    EXPECT_EQ(view.ColumnWidths()[3], 0) << "the last column gave its 18 pixels to the bar";
    // Any deleted line will do, not only the one that brought the bar: five lines remain, and the
    // column gets its 18 pixels back.
    ASSERT_EQ(view.DeleteLine(0), S_OK);
    EXPECT_EQ(view.ColumnWidths()[3], 18);
}

} // namespace
} // namespace tabulon

namespace tabulon {
namespace {

// FieldWidth is put without a range check: the layout of the widest and narrowest stays sound.
TEST(TableGeometryTest, ExtremeFieldWidthsAreLaidOutWithinBounds) {
    // A plain sum of 100 columns of INT_MAX would overflow an int, and negative widths would make
    // the columns run backwards. The checks hold the right edge between 0 and 100 times the
    // maximum width and keep the last column from lying left of the first.
    for (int width : {INT_MAX, INT_MIN, -5}) {
        TableLayoutSettings settings;
        settings.rows = 2;
        settings.columns = 100;
        settings.automaticWidth = false;
        settings.columnWidths.assign(100, width);
        const TableGeometry g = ComputeTableGeometry(settings, {0, 0, 400, 100}, 1);
        EXPECT_GE(g.right, 0) << width;
        EXPECT_LE(g.right, 100 * kMaxColumnWidth) << width;
        EXPECT_GE(g.Field(1, 99).left, g.Field(1, 0).left) << width;
    }
}

} // namespace
} // namespace tabulon
