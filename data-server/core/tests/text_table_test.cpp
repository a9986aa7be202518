// Tests of CTextTable: cells, rows, its text form and the splitting of multi-line cells.
#include <data-server/core/text_table.h>

#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// The table as rows of cells, "-" for an empty cell.
std::vector<std::vector<std::string>> cellsOf(const CTextTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            const char* cell = table.GetCell(r, c);
            // Null means the cell has no text at all, while a cell holding an empty text gives "".
            // The mark keeps the two apart in the comparisons.
            rows.back().push_back(cell ? cell : "-");
        }
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(TextTable, ReadsItsTextFormWithEveryKindOfLineEnd) {
    const Rows twoByThree = {{"a", "b", "c"}, {"d", "e", "f"}};
    struct Case {
        const char* text;
        Rows cells;
    };
    // A pair of \r and \n in either order is one line end, and a line end after the last row adds
    // no row. "a\r\n\r\nb" has two line ends in a row, so an empty row stands between its texts.
    const Case cases[] = {
        {"a\tb\tc\r\nd\te\tf\r\n", twoByThree},
        {"a\tb\tc\nd\te\tf\n", twoByThree},
        {"a\tb\tc\n\rd\te\tf\r", twoByThree},
        {"a\tb\tc\r\nd\te\tf", twoByThree},
        {"a\t\tc\r\n", {{"a", "", "c"}}},
        {"a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        {"\tx", {{"", "x"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTextTable table;
        ASSERT_TRUE(table.FromText(CSafeString(c.text)));
        EXPECT_EQ(cellsOf(table), c.cells);
    }
}

TEST(TextTable, WritesOneLinePerRowAndReadsItBack) {
    CTextTable table;
    const CSafeString text("a\tb\tc\r\nd\te\tf\r\n");
    ASSERT_TRUE(table.FromText(text));
    CSafeString written;
    ASSERT_TRUE(table.ToText(written));
    EXPECT_STREQ(written, text);

    CTextTable sparse;
    // Setting cell (1, 2) makes a table of 2 rows and 3 columns, so each line has two tabs. Cells
    // without text are written as nothing, just like empty ones.
    ASSERT_TRUE(sparse.SetCell(1, 2, "z"));
    ASSERT_TRUE(sparse.ToText(written));
    EXPECT_STREQ(written, "\t\t\r\n\t\tz\r\n");
    CTextTable noColumns;
    // Without columns no lines are written, although the table has three rows.
    noColumns.Resize(3, 0);
    ASSERT_TRUE(noColumns.ToText(written));
    EXPECT_TRUE(written.IsEmpty());
}

TEST(TextTable, CellsGrowTheTableAndRowsCanBeRemoved) {
    CTextTable table;
    EXPECT_TRUE(table.SetCell(2, 1, "x"));
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetCell(0, 0), nullptr);
    // Outside the table the answer is null as well, so null does not tell a missing cell from one
    // without text.
    EXPECT_EQ(table.GetCell(3, 0), nullptr);
    EXPECT_EQ(table.GetCell(-1, 0), nullptr);
    EXPECT_FALSE(table.SetCell(-1, 0, "x"));
    CSafeString out("old");
    // A failed read clears the output, so no old text is left to be taken for the cell's.
    EXPECT_FALSE(table.GetCellString(out, 0, 5));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(table.GetCellString(out, 2, 1));
    EXPECT_STREQ(out, "x");
    // Null removes the text but does not shrink the table.
    EXPECT_TRUE(table.SetCell(2, 1, nullptr));
    EXPECT_EQ(table.GetCell(2, 1), nullptr);

    table.SetCell(0, 0, "r0");
    table.SetCell(1, 0, "r1");
    table.SetCell(2, 0, "r2");
    // The rows below move up: "r2" is now row 1, and index 2 is past the end for the next call.
    EXPECT_TRUE(table.RemoveRow(1));
    EXPECT_FALSE(table.RemoveRow(2));
    EXPECT_EQ(cellsOf(table), (Rows{{"r0", "-"}, {"r2", "-"}}));

    // Cells inside the new size keep their text, column 1 is dropped and the added row starts
    // without texts.
    EXPECT_TRUE(table.Resize(3, 1));
    EXPECT_EQ(cellsOf(table), (Rows{{"r0"}, {"r2"}, {"-"}}));
    EXPECT_TRUE(table.SetRowCount(5)); // larger: unchanged
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_TRUE(table.SetRowCount(0));
    EXPECT_EQ(table.GetRowCount(), 0);
    // Removing all rows keeps the column count.
    EXPECT_EQ(table.GetColumnCount(), 1);

    CTextTable copy;
    copy.SetCell(4, 4, "gone");
    table.SetCell(0, 0, "kept");
    // Copy takes over the size as well as the texts: the 5 by 5 table becomes 1 by 1 and "gone"
    // disappears.
    EXPECT_TRUE(copy.Copy(table));
    EXPECT_EQ(cellsOf(copy), (Rows{{"kept"}}));
}

TEST(TextTable, MultiLineCellsAreSpreadOverRows) {
    CTextTable table;
    table.SetCell(0, 0, "a");
    table.SetCell(0, 1, "b1\r\nb2");
    table.SetCell(0, 2, "c");
    table.SetCell(1, 0, "x\ny\rz");
    // The pair at the end is one line end with nothing after it, so this cell counts as a single
    // line.
    table.SetCell(1, 2, "w\n\r");
    ASSERT_TRUE(table.SplitMultiLineCells());
    // Each row takes as many rows as its tallest cell has lines, 2 and 3 here, so the old row 1
    // starts at row 2. Shorter cells are filled up with cells without text.
    EXPECT_EQ(cellsOf(table), (Rows{{"a", "b1", "c"},
                                    {"-", "b2", "-"},
                                    {"x", "-", "w"},
                                    {"y", "-", "-"},
                                    {"z", "-", "-"}}));
}

} // namespace
} // namespace ostra
