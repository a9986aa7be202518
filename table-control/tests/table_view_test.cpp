// The table's members over the data store: sizes before the first put, what the row and column
// counts do to the lines, and the members that refuse or quietly skip what they cannot do.
#include "table-control/table_view.h"
#include "table-control/tests/fake_table_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::S_OK;

// Stands for a table that has not been given a window: no client area and no text height, so no
// size can be worked out from the screen. The members that would act on a window do nothing.
struct NoWindowScreen final : ITableScreen {
    bool HasWindow() const override { return false; }
    TableRect ClientArea() const override { return {}; }
    int TextHeight() const override { return 0; }
    void Beep() override {}
    void Invalidate(const TableRect*) override {}
    void FieldsChanged() override {}
    void FocusField(int, int, CaretPlacement, const FieldCaret&) override {}
    void FocusTable() override {}
    FieldCaret CaretOf(int, int) const override { return {}; }
};

TEST(TableViewTest, SizesReadAsThreeBeforeTheFirstPutWithoutAWindow) {
    NoWindowScreen screen;
    fakes::FakeTableScreen events;
    CTableView view(screen, events);
    EXPECT_EQ(view.NumberOfRows(), 3);
    EXPECT_EQ(view.NumberOfColumns(), 3);
    EXPECT_EQ(view.FieldHeight(), 3);
    EXPECT_EQ(view.FieldWidth(), 3);
    std::vector<std::string> row;
    EXPECT_EQ(view.GetRow(0, &row, 3), E_FAIL)
        << "the size check passes with 3, the line does not exist";
    EXPECT_EQ(view.GetRow(0, &row, 2), E_INVALIDARG);
}

class TableMembersTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(view.SetNumberOfColumns(2), S_OK);
        ASSERT_EQ(view.SetNumberOfRows(3), S_OK);
        ASSERT_EQ(Add("a"), S_OK);
        ASSERT_EQ(Add(""), S_OK);
    }
    HResult Add(const std::string& first) {
        const std::string texts[2] = {first, "second"};
        return view.AppendLine(texts, 2);
    }

    fakes::FakeTableScreen screen;
    CTableView view{screen, screen};
};

// Putting a row count empties the table even when the number is unchanged, whereas a column count
// does so only when it differs. Refused counts, such as 0 or 101 columns, must be rejected before
// anything is cleared.
TEST_F(TableMembersTest, RowAndColumnCountsAndTheLines) {
    ASSERT_EQ(view.SetNumberOfRows(3), S_OK);
    EXPECT_EQ(view.UsedLines(), 0) << "the same row count still empties the table";
    ASSERT_EQ(Add("a"), S_OK);
    EXPECT_EQ(view.SetNumberOfColumns(0), E_INVALIDARG);
    EXPECT_EQ(view.SetNumberOfColumns(101), E_INVALIDARG);
    EXPECT_EQ(view.SetNumberOfRows(101), E_INVALIDARG);
    EXPECT_EQ(view.UsedLines(), 1) << "a refused count keeps the lines";
    ASSERT_EQ(view.SetNumberOfColumns(2), S_OK);
    EXPECT_EQ(view.UsedLines(), 1) << "the same column count keeps them";
    ASSERT_EQ(view.SetNumberOfColumns(3), S_OK);
    EXPECT_EQ(view.UsedLines(), 0);
    // A column without a title of its own reads as one space, not as an empty text.
    EXPECT_EQ(view.TitleText(2), " ");
}

// Reading a line beyond the used ones gives E_FAIL, while writing to line -1 or 5 gives
// E_INVALIDARG, so callers cannot expect one code for both.
TEST_F(TableMembersTest, CellsRowsAndTheirRefusals) {
    std::string text = "x";
    ASSERT_EQ(view.GetCell(1, 0, &text), S_OK);
    EXPECT_EQ(text, "") << "a field inserted with an empty text reads empty";
    EXPECT_EQ(view.GetCell(2, 0, &text), E_FAIL);
    std::vector<std::string> row;
    EXPECT_EQ(view.GetRow(0, &row, 3), E_INVALIDARG);
    ASSERT_EQ(view.GetRow(0, &row, 2), S_OK);
    EXPECT_EQ(row, (std::vector<std::string>{"a", "second"}));
    const std::string changed = "changed";
    EXPECT_EQ(view.SetCellText(-1, 0, &changed), E_INVALIDARG);
    EXPECT_EQ(view.SetCellText(5, 0, &changed), E_INVALIDARG);
    EXPECT_EQ(view.SetCellText(0, 0, nullptr), E_INVALIDARG);
    ASSERT_EQ(view.SetCellText(0, 0, &changed), S_OK);
    ASSERT_EQ(view.GetCell(0, 0, &text), S_OK);
    EXPECT_EQ(text, "changed");
    const std::string texts[2] = {"p", "q"};
    // A count of zero succeeds without inserting, and the two calls after it are refused. The line
    // count at the end proves that none of the three changed the table.
    EXPECT_EQ(view.InsertLine(0, texts, 0), S_OK) << "no texts: nothing";
    EXPECT_EQ(view.InsertLine(-1, texts, 2), E_INVALIDARG);
    EXPECT_EQ(view.InsertLine(0, nullptr, 2), E_INVALIDARG);
    EXPECT_EQ(view.UsedLines(), 2);
}

TEST_F(TableMembersTest, MembersThatDoNothingOrFailInTheWrongMode) {
    int line = 0;
    EXPECT_EQ(view.GetSelectedLine(&line), E_FAIL) << "not line-selectable";
    // A null pointer is reported even though the mode is wrong as well, so the argument check
    // comes first.
    EXPECT_EQ(view.GetSelectedLine(nullptr), E_INVALIDARG);
    EXPECT_EQ(view.CellAsComboBox(0, 0, true), E_FAIL) << "not editable";
    EXPECT_EQ(view.SetFocus(0, 0), S_OK);
    EXPECT_EQ(screen.focused, (std::pair<int, int>{-1, -1}))
        << "SetFocus only acts on an editable table";

    view.SetLineSelectable(true);
    EXPECT_EQ(view.HighlightLine(5), S_OK);
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    EXPECT_EQ(line, -1) << "a line beyond the used ones changes nothing";
    ASSERT_EQ(view.HighlightLine(1), S_OK);
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(view.HighlightedRow(), 1);

    view.SetEditable(true);
    EXPECT_EQ(view.SetFocus(7, 0), S_OK);
    EXPECT_EQ(screen.focused, (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(view.SetFocus(1, 2), E_FAIL);
    ASSERT_EQ(view.SetFocus(1, 1), S_OK);
    EXPECT_EQ(screen.focused, (std::pair<int, int>{1, 1}));
    EXPECT_EQ(screen.caret, CaretPlacement::SelectAll);
    EXPECT_EQ(view.CellAsComboBox(0, 0, true), S_OK);
    EXPECT_EQ(view.FieldAt(0, 0).kind, FieldKind::List);
    EXPECT_EQ(view.EnableField(2, 0, false), E_FAIL);
    EXPECT_EQ(view.EnableField(0, 2, false), E_FAIL);
}

// Column settings reach the two lines already there as well as the one added afterwards, which is
// why the loop covers all three. Enabled and read-only are separate: column 0 is read-only and
// still enabled.
TEST_F(TableMembersTest, ColumnDefaultsApplyToLinesInsertedLater) {
    ASSERT_EQ(view.EnableColumn(1, false), S_OK);
    ASSERT_EQ(view.SetColumnReadOnly(0, true), S_OK);
    EXPECT_EQ(view.EnableColumn(2, false), E_FAIL);
    ASSERT_EQ(Add("later"), S_OK);
    for (int line = 0; line < 3; ++line) {
        EXPECT_FALSE(view.Data().Field(line, 1)->enabled) << line;
        EXPECT_TRUE(view.Data().Field(line, 0)->readOnly) << line;
        EXPECT_TRUE(view.Data().Field(line, 0)->enabled) << line;
    }
}

} // namespace
} // namespace tabulon
