// The result table's text grid without a window: visible rows, current and top row, column
// resizing and moving with the mouse, the column layout in the profile and the text export.
#include <data-server/correlation/presentation/fcs_result_grid.h>

#include <data-server/core/profile.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

class FcsResultGridTest : public testing::DialogProfileTest {
protected:
    // Columns of the given widths, titled "c<i>", every cell "r<row>c<column>" and filled.
    void Make(std::int32_t rows, const std::vector<std::int32_t>& widths) {
        grid = CFcsResultGrid();
        ASSERT_TRUE(grid.SetSize(rows, std::int32_t(widths.size())));
        for (std::int32_t c = 0; c < std::int32_t(widths.size()); ++c) {
            grid.SetPresetWidth(c, widths[std::size_t(c)]);
            grid.SetColumnTitle(c, "c" + std::to_string(c));
        }
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < std::int32_t(widths.size()); ++c)
                grid.SetCellText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
            grid.SetRowFilled(r, true);
        }
        grid.SetMetrics(20, 10);
        grid.Layout(1000, 20 + 10 * 5);
    }
    std::vector<std::int32_t> Widths() const {
        std::vector<std::int32_t> widths;
        for (std::int32_t p = 0; p < grid.GetColumnCount(); ++p)
            widths.push_back(grid.GetColumnWidth(p));
        return widths;
    }
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> order;
        for (std::int32_t p = 0; p < grid.GetColumnCount(); ++p)
            order.push_back(grid.GetDisplayedColumn(p));
        return order;
    }

    CFcsResultGrid grid;
};

TEST_F(FcsResultGridTest, HiddenRowsLeaveTheVisibleListAndTheMapCountsTheShownOnes) {
    Make(5, {40, 40});
    grid.SetRowShown(1, false);
    grid.SetRowShown(3, false);
    EXPECT_EQ(grid.GetShownRowCount(), 3);
    EXPECT_EQ(grid.VisibleRowToRow(0), 0);
    EXPECT_EQ(grid.VisibleRowToRow(1), 2);
    EXPECT_EQ(grid.VisibleRowToRow(2), 4);
    EXPECT_EQ(grid.VisibleRowToRow(3), -1);
    EXPECT_EQ(grid.RowToVisibleRow(4), 2);
    EXPECT_EQ(grid.RowToVisibleRow(-1), 3);
}

// A text's measured width is kept for the drawing only while the text stays.
TEST_F(FcsResultGridTest, ACellsMeasuredWidthGoesWithANewTextOrANewSize) {
    Make(3, {40, 40});
    EXPECT_EQ(grid.GetCellTextWidth(1, 1), -1) << "not measured";
    grid.SetCellTextWidth(1, 1, 27);
    grid.SetCellTextWidth(2, 0, 31);
    EXPECT_EQ(grid.GetCellTextWidth(1, 1), 27);
    grid.SetCellText(1, 1, "a longer text");
    EXPECT_EQ(grid.GetCellTextWidth(1, 1), -1);
    EXPECT_EQ(grid.GetCellTextWidth(2, 0), 31) << "the other cells keep theirs";
    EXPECT_EQ(grid.GetCellTextWidth(3, 0), -1) << "outside the grid";
    ASSERT_TRUE(grid.SetSize(4, 2));
    EXPECT_EQ(grid.GetCellTextWidth(2, 0), -1);
}

TEST_F(FcsResultGridTest, TheCurrentRowKeepsInsideTheRowsAndTheTopRowFollowsIt) {
    Make(20, {40});
    ASSERT_EQ(grid.GetFullyVisibleRows(), 5);
    const struct {
        std::int32_t current, wantCurrent, wantTop;
    } cases[] = {{3, 3, 0}, {9, 9, 5}, {7, 7, 5}, {2, 2, 2}, {99, 19, 15}, {-4, 0, 0}};
    for (const auto& c : cases) {
        grid.SetCurrentRow(c.current);
        EXPECT_EQ(grid.GetCurrentRow(), c.wantCurrent) << c.current;
        EXPECT_EQ(grid.GetTopRow(), c.wantTop) << c.current;
    }
    grid.SetTopRow(18); // no further than one page before the end
    EXPECT_EQ(grid.GetTopRow(), 15);
    EXPECT_EQ(grid.RowAtY(20 + 10 * 2 + 3), 17);
    EXPECT_EQ(grid.RowAtY(5), -1); // the header
}

// Two columns of 100 pixels, a header of 20 and rows of 10, scroll bars 15 pixels thick.
TEST_F(FcsResultGridTest, AScrollBarIsTakenWhenRowsOrColumnsDoNotFitBesideTheOtherBar) {
    const struct {
        std::int32_t rows, width, height;
        bool vertical, horizontal;
        std::int32_t leftWidth, leftHeight;
    } cases[] = {
        {5, 200, 70, false, false, 200, 70}, // both fit exactly
        {6, 300, 70, true, false, 285, 70},  // one row too many
        {2, 199, 70, false, true, 199, 55},  // a pixel too narrow, the rows still fit
        {5, 199, 70, true, true, 184, 55},   // the horizontal bar hides rows
        {6, 210, 70, true, true, 195, 55},   // the vertical bar hides columns
    };
    for (const auto& c : cases) {
        Make(c.rows, {100, 100});
        const FcsGridScrollBars bars = grid.LayoutWithScrollBars(c.width, c.height, 15, 15);
        EXPECT_EQ(bars.vertical, c.vertical) << c.rows << " " << c.width;
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.rows << " " << c.width;
        EXPECT_EQ(bars.width, c.leftWidth) << c.rows << " " << c.width;
        EXPECT_EQ(bars.height, c.leftHeight) << c.rows << " " << c.width;
        EXPECT_EQ(grid.GetViewWidth(), c.leftWidth);
    }
    // The last case: 3 of 6 rows fully shown, 195 of 200 pixels with half a view to spare.
    grid.SetTopRow(9);
    grid.SetHorizontalScroll(40);
    const FcsGridScrollRange rows = grid.GetScrollRange(true);
    const FcsGridScrollRange columns = grid.GetScrollRange(false);
    EXPECT_EQ(std::vector<std::int32_t>({rows.maximum, rows.page, rows.position}),
              std::vector<std::int32_t>({3, 3, 3}));
    EXPECT_EQ(std::vector<std::int32_t>({columns.maximum, columns.page, columns.position}),
              std::vector<std::int32_t>({200 + 97 - 195, 195, 40}));
}

TEST_F(FcsResultGridTest, ShrinkingAColumnTakesWhatItCannotGiveFromTheColumnsLeftOfIt) {
    Make(3, {50, 40, 60, 30, 70});
    // The border of the 30-px column lies at 180; dragged to 80.
    ASSERT_TRUE(grid.OnButtonDown(181, 5).capture);
    EXPECT_EQ(grid.GetResizeColumn(), 4);
    grid.OnMouseMove(80);
    const FcsGridMouse up = grid.OnButtonUp(80, 1000);
    EXPECT_TRUE(up.widthsChanged);
    // 22 from the column itself, 52 from the 60-px one, the remaining 26 from the 40-px one.
    EXPECT_EQ(Widths(), (std::vector<std::int32_t>{50, 14, 8, 8, 70}));

    Make(3, {50, 40});
    grid.OnButtonDown(90, 5);
    grid.OnMouseMove(130);
    grid.OnButtonUp(130, 1000);
    EXPECT_EQ(Widths(), (std::vector<std::int32_t>{50, 80}));

    Make(3, {10, 10, 30});
    grid.OnButtonDown(50, 5);
    grid.OnMouseMove(-200); // far past the left: every column keeps 8
    grid.OnButtonUp(-200, 1000);
    EXPECT_EQ(Widths(), (std::vector<std::int32_t>{8, 8, 8}));
}

TEST_F(FcsResultGridTest, DroppingAColumnPutsItBeforeTheColumnWhoseMiddleLiesRightOfTheDrop) {
    const struct {
        std::int32_t dropX;
        std::vector<std::int32_t> order;
    } cases[] = {
        {10, {1, 0, 2, 3}},  // the left half of the first column: moved to the front
        {30, {0, 1, 2, 3}},  // its right half: the place it already has
        {70, {0, 1, 2, 3}},  // its own right half
        {110, {0, 1, 2, 3}}, // the left half of the next column: the same place again
        {160, {0, 2, 1, 3}}, // the left half of the last column
        {180, {0, 1, 2, 3}}, // right of the last column's middle: never behind the last
    };
    for (const auto& c : cases) {
        Make(2, {50, 50, 50, 50});
        grid.OnButtonDown(75, 5); // the header of column 1
        ASSERT_EQ(grid.GetMoveColumn(), 2);
        grid.OnButtonUp(c.dropX, 1000);
        EXPECT_EQ(Order(), c.order) << c.dropX;
    }
    Make(2, {50, 50, 50, 50});
    EXPECT_TRUE(grid.MoveColumn(4, 1)); // moving right: before position 4
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 0, 3}));
    EXPECT_FALSE(grid.MoveColumn(2, 1));
}

TEST_F(FcsResultGridTest, TheColumnLayoutSurvivesInTheProfileAndBadValuesAreMended) {
    Make(2, {50, 40, 60, 30});
    grid.SetColumnWidth(1, 77);
    ASSERT_TRUE(grid.MoveColumn(1, 3));
    grid.SaveFlags();
    CFcsResultGrid again;
    ASSERT_TRUE(again.SetSize(2, 4));
    EXPECT_EQ(again.GetDisplayedColumn(0), 2);
    EXPECT_EQ(again.GetDisplayedColumn(1), 0);

    // A duplicate order resets the order, the widths stay; widths are clamped, then at least 8.
    const char* order[] = {"0", "0", "2", "3"};
    const char* widths[] = {"33", "5000", "-7", "3"};
    for (int i = 0; i < 4; ++i) {
        WriteProfileStringValue(CFcsResultGrid::kProfileSection,
                                ("FcsColumnsOrder" + std::to_string(i + 1)).c_str(), order[i]);
        WriteProfileStringValue(CFcsResultGrid::kProfileSection,
                                ("FcsColumnsWidth" + std::to_string(i + 1)).c_str(), widths[i]);
    }
    CFcsResultGrid loaded;
    ASSERT_TRUE(loaded.SetSize(2, 4));
    for (std::int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(loaded.GetDisplayedColumn(p), p);
    EXPECT_EQ(loaded.Column(0)->width, 33);
    EXPECT_EQ(loaded.Column(1)->width, 1000);
    EXPECT_EQ(loaded.Column(2)->width, 8);
    EXPECT_EQ(loaded.Column(3)->width, 8);
}

TEST_F(FcsResultGridTest, TheExportHasTheShownColumnsInDisplayOrderAndTheVisibleRows) {
    Make(3, {50, 50, 50});
    grid.SetColumnTitle(0, "Counts per\nMolecule\r\n[ kHz ]");
    grid.SetColumnShown(1, false);
    ASSERT_TRUE(grid.MoveColumn(1, 3));
    grid.SetRowShown(1, false);
    std::string text;
    ASSERT_TRUE(grid.ExportText(text));
    EXPECT_EQ(text, "c2\tCounts per Molecule  [ kHz ]\r\n"
                    "r0c2\tr0c0\r\n"
                    "r2c2\tr2c0\r\n");
    grid.SetRowFilled(2, false); // the grid alone cannot fill a row
    EXPECT_FALSE(grid.ExportText(text));
}

TEST(FcsResultGridColours, TextIsWhiteUpToAComponentSumOf384) {
    EXPECT_TRUE(CFcsResultGrid::IsTextWhiteOn(0x808080));
    EXPECT_FALSE(CFcsResultGrid::IsTextWhiteOn(0x808081));
    EXPECT_TRUE(CFcsResultGrid::IsTextWhiteOn(CFcsResultGrid::kDefaultSelectionColor));
    EXPECT_FALSE(CFcsResultGrid::IsTextWhiteOn(CFcsResultGrid::kWhite));
}

} // namespace
} // namespace ostra
