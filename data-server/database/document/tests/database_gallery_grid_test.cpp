// The gallery's grid: how many cells fit and when the scroll bar comes, and what clicks, keys
// and the scroll bar do to the current cell, the top row and the selection.
#include <data-server/database/document/database_gallery_grid.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kW = CDatabaseGalleryGrid::kCellWidth;
constexpr std::int32_t kH = 148 + 2 * 13; // two caption lines
constexpr std::int32_t kBar = 16;

class RecordedSelection : public IGalleryRecords {
public:
    bool IsSelected(std::int32_t i) const override { return selected.count(i) != 0; }
    std::int32_t SelectedCount() const override { return std::int32_t(selected.size()); }
    void Select(std::int32_t i) override { selected.insert(i); }
    void Deselect(std::int32_t i) override {
        if (i < 0)
            selected.clear();
        else
            selected.erase(i);
    }
    void MakeCurrent(std::int32_t i) override { current.push_back(i); }
    void Load(std::int32_t i) override { loaded.push_back(i); }

    std::set<std::int32_t> selected;
    std::vector<std::int32_t> current;
    std::vector<std::int32_t> loaded;
};

class GalleryGrid : public ::testing::Test {
protected:
    // `count` cells in a client `columns` x `rows` cells large.
    void Make(std::int32_t count, double columns, double rows) {
        grid.SetCells(count, kH);
        grid.Layout(std::int32_t(columns * kW), std::int32_t(rows * kH), kBar);
    }
    // The centre of the cell drawn at (column, row) of the client.
    static std::pair<std::int32_t, std::int32_t> At(std::int32_t column, std::int32_t row) {
        return {column * kW + kW / 2, row * kH + kH / 2};
    }
    void Click(std::int32_t cell, GalleryModifiers modifiers = {}) {
        grid.MousePress(cell, modifiers);
        grid.MouseRelease(cell, modifiers);
    }

    RecordedSelection records;
    CDatabaseGalleryGrid grid{records};
};

TEST_F(GalleryGrid, TheLayoutCountsWholeColumnsAndRowsAndMakesRoomForTheScrollBar) {
    struct Case {
        std::int32_t count;
        double columns, rows;
        std::int32_t wantColumns, wantPage, wantVisible;
        bool bar;
    };
    const Case cases[] = {
        // 3 x 2 fully shown cells hold fewer than 10: the bar's 16 pixels leave 2 columns.
        {10, 3.1, 2.5, 2, 2, 3, true},
        // Wide enough that a column remains beside the bar.
        {10, 3.2, 2.5, 3, 2, 3, true},
        // Six cells fill 3 x 2 exactly: no bar.
        {6, 3.1, 2.5, 3, 2, 3, false},
        // A client smaller than a cell still has one column and one row.
        {4, 0.5, 0.5, 1, 1, 1, true},
        {0, 2.0, 2.0, 2, 2, 3, false},
    };
    for (const Case& c : cases) {
        Make(c.count, c.columns, c.rows);
        SCOPED_TRACE(::testing::Message()
                     << c.count << " cells in " << c.columns << " x " << c.rows);
        EXPECT_EQ(grid.Columns(), c.wantColumns);
        EXPECT_EQ(grid.PageRows(), c.wantPage);
        EXPECT_EQ(grid.VisibleRows(), c.wantVisible);
        EXPECT_EQ(grid.ScrollBarShown(), c.bar);
        EXPECT_EQ(grid.ScrollBarWidth(), c.bar ? kBar : 0);
    }
    Make(10, 3.1, 2.5);
    EXPECT_EQ(grid.TotalRows(), 5);
    EXPECT_EQ(grid.LastFirstRow(), 3);
}

TEST_F(GalleryGrid, GrowingTheClientPullsTheLastRowsDownAndHidingTheBarShowsTheTop) {
    Make(10, 2.2, 2.5); // 2 columns, 5 rows, 2 per page
    EXPECT_TRUE(grid.SetCurrentCell(9));
    EXPECT_EQ(grid.FirstRow(), 3);
    grid.Layout(2 * kW + kBar + 1, 4 * kH, kBar); // four rows fit now
    EXPECT_EQ(grid.FirstRow(), 1);
    grid.Layout(4 * kW, 3 * kH, kBar); // 12 cells fit: no bar
    EXPECT_FALSE(grid.ScrollBarShown());
    EXPECT_EQ(grid.FirstRow(), 0);
}

TEST_F(GalleryGrid, AHitTestFindsTheCellOfEveryPointAndNoneBesideTheCells) {
    Make(10, 3.2, 2.5); // 3 columns, first row 0
    const auto [x, y] = At(2, 1);
    EXPECT_EQ(grid.HitTest(x, y), 5);
    EXPECT_EQ(grid.HitTest(kW, kH), 0); // the right and bottom edges are the cell's
    EXPECT_EQ(grid.HitTest(kW + 1, kH), 1);
    EXPECT_EQ(grid.HitTest(0, 10), -1);          // the left edge of the client
    EXPECT_EQ(grid.HitTest(3 * kW + 5, 10), -1); // right of the columns
    grid.Scroll(GalleryScroll::Thumb, 2);        // rows 2, 3, 4 drawn: cells 6 ... 14
    EXPECT_EQ(grid.HitTest(At(0, 1).first, At(0, 1).second), 9);
    EXPECT_EQ(grid.HitTest(At(1, 1).first, At(1, 1).second), -1); // beyond the count
}

TEST_F(GalleryGrid, ClicksSelectAsDesktopGridsDo) {
    Make(10, 3.2, 2.5);
    records.selected = {7, 8};
    Click(4); // a plain click clears the selection: the current cell counts as selected
    EXPECT_TRUE(records.selected.empty());
    EXPECT_EQ(grid.Current(), 4);
    EXPECT_TRUE(grid.IsCellSelected(4));
    EXPECT_FALSE(grid.IsCellSelected(3));

    Click(6, {false, true}); // Ctrl toggles
    Click(2, {false, true});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{2, 6}));
    EXPECT_FALSE(grid.IsCellSelected(4));
    Click(6, {false, true});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{2}));

    Click(1); // Shift+click selects from the cell current before to the one clicked
    Click(5, {true, false});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{1, 2, 3, 4, 5}));
    Click(3, {true, false}); // the anchor stays where the range began
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(records.current.back(), 3);
}

TEST_F(GalleryGrid, APressThatMovesToAnotherCellIsNoClickAndADoubleClickLoadsTheCurrentCell) {
    Make(10, 3.2, 2.5);
    records.selected = {1};
    grid.MousePress(4, {});
    grid.MouseMove(5);
    grid.MouseRelease(5, {});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{1})); // nothing selected or cleared
    EXPECT_EQ(grid.Pressed(), -1);

    Click(1, {false, true}); // deselects 1 ... and selects it again:
    Click(1, {false, true});
    grid.DoubleClick(1, {});
    EXPECT_EQ(records.loaded, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(records.selected.empty()); // a loaded record leaves the selection
    grid.DoubleClick(1, {false, true});    // not with Ctrl or Shift
    EXPECT_EQ(records.loaded.size(), 1u);
}

TEST_F(GalleryGrid, KeysMoveWithinTheRecordsAndScrollOnlyWhenTheCellLeavesThePage) {
    struct Step {
        GalleryKey key;
        GalleryModifiers modifiers;
        std::int32_t current, firstRow;
    };
    // 10 cells, 3 columns, 2 rows per page, 4 rows in all (last first row 2).
    const Step steps[] = {
        {GalleryKey::Right, {}, 1, 0},
        {GalleryKey::Right, {}, 2, 0},
        {GalleryKey::Right, {}, 2, 0}, // the last column does not wrap
        {GalleryKey::Down, {}, 5, 0},  // within the page: no scroll
        {GalleryKey::Down, {}, 8, 1},  // out of it: one row
        {GalleryKey::Down, {}, 8, 1},  // row 3 holds only cell 9: no move
        {GalleryKey::Home, {}, 6, 1},
        {GalleryKey::Left, {}, 6, 1}, // no wrap back either
        {GalleryKey::End, {}, 8, 1},
        {GalleryKey::Up, {}, 5, 1},
        {GalleryKey::Up, {}, 2, 0},
        {GalleryKey::Up, {}, 2, 0},
        {GalleryKey::PageDown, {}, 8, 2}, // the current cell follows the first row's column
        {GalleryKey::PageDown, {}, 8, 2}, // the last page already
        {GalleryKey::PageUp, {}, 5, 0},   // the current cell comes up to the last page row
        {GalleryKey::End, {false, true}, 9, 2},
        {GalleryKey::End, {}, 9, 2},
        {GalleryKey::Home, {false, true}, 0, 0},
    };
    Make(10, 3.2, 2.5);
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "to " << s.current);
        EXPECT_TRUE(grid.Key(s.key, s.modifiers));
        EXPECT_EQ(grid.Current(), s.current);
        EXPECT_EQ(grid.FirstRow(), s.firstRow);
    }
    EXPECT_FALSE(grid.Key(GalleryKey::Other, {}));
}

TEST_F(GalleryGrid, ShiftKeysSelectFromTheAnchorAndAPlainKeyClearsTheSelection) {
    Make(10, 3.2, 2.5);
    (void)grid.Key(GalleryKey::Right, {true, false});
    (void)grid.Key(GalleryKey::Down, {true, false});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{0, 1, 2, 3, 4}));
    (void)grid.Key(GalleryKey::Left, {true, false});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{0, 1, 2, 3}));
    // A key that cannot move still keeps the range.
    (void)grid.Key(GalleryKey::Home, {true, false});
    (void)grid.Key(GalleryKey::Home, {true, false});
    EXPECT_EQ(records.selected, (std::set<std::int32_t>{0, 1, 2, 3}));
    (void)grid.Key(GalleryKey::Right, {});
    EXPECT_TRUE(records.selected.empty());
    EXPECT_EQ(grid.Anchor(), -1);
}

TEST_F(GalleryGrid, TheScrollBarMovesTheTopRowWithinItsRangeAndKeepsTheCurrentCell) {
    Make(10, 3.2, 2.5);
    grid.Scroll(GalleryScroll::LineDown);
    EXPECT_EQ(grid.FirstRow(), 1);
    grid.Scroll(GalleryScroll::PageDown);
    EXPECT_EQ(grid.FirstRow(), 2); // clamped to the last first row
    grid.Scroll(GalleryScroll::PageUp);
    EXPECT_EQ(grid.FirstRow(), 0);
    grid.Scroll(GalleryScroll::LineUp);
    EXPECT_EQ(grid.FirstRow(), 0);
    EXPECT_EQ(grid.Current(), 0);
    EXPECT_EQ(records.current, (std::vector<std::int32_t>(4, 0)));
}

TEST_F(GalleryGrid, TheDocumentsCurrentRecordIsClampedAndScrolledIntoView) {
    Make(10, 3.2, 2.5);
    EXPECT_TRUE(grid.SetCurrentCell(4));
    EXPECT_EQ(grid.FirstRow(), 0); // row 1 is on the page
    EXPECT_TRUE(grid.SetCurrentCell(40));
    EXPECT_EQ(grid.Current(), 9);
    EXPECT_EQ(grid.FirstRow(), 2);
    EXPECT_FALSE(grid.SetCurrentCell(9));
    grid.Restore(1, 12); // a requery left fewer cells
    EXPECT_EQ(grid.Current(), 9);
    EXPECT_EQ(grid.FirstRow(), 2);
}

} // namespace
} // namespace ostra
