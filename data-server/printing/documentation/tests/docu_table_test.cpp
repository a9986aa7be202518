// The documentation table: sizes that keep or reset headings and alignments, heading lines and
// column widths, ranges, and the saved text form, including blocks from outside.
#include <data-server/printing/documentation/docu_table.h>

#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

std::string Heading(const CDocuTable& t, int c) {
    CSafeString s;
    EXPECT_TRUE(t.GetHeading(s, c));
    return s.GetString();
}

std::string Cell(const CDocuTable& t, int r, int c) {
    CSafeString s;
    EXPECT_TRUE(t.GetCell(s, r, c));
    return s.GetString();
}

TEST(DocuTable, NewTableIsEmptyAndCentred) {
    CDocuTable table;
    EXPECT_EQ(table.GetRows(), 0);
    EXPECT_EQ(table.GetColumns(), 0);
    EXPECT_EQ(table.GetHeadingLines(), 0);
    // Even a column that does not exist reports the default alignment 2, which is centred, while
    // its width is 0.
    EXPECT_EQ(table.GetAlignment(0), 2);
    EXPECT_EQ(table.GetColumnWidth(0), 0);
    EXPECT_FALSE(table.SetCell(0, 0, "x"));
}

TEST(DocuTable, SizeChangesKeepHeadingsUntilTheColumnsChange) {
    CDocuTable table;
    ASSERT_TRUE(table.SetSize(3, 4));
    ASSERT_TRUE(table.SetHeading(1, "Dye"));
    ASSERT_TRUE(table.SetAlignment(1, 0));
    ASSERT_TRUE(table.SetCell(2, 3, "7"));
    // Three rows are numbered 0 to 2, so row 3 is refused, as is a negative column.
    EXPECT_FALSE(table.SetCell(3, 0, "out"));
    EXPECT_FALSE(table.SetAlignment(-1, 0));

    // The column count is unchanged, so heading and alignment stay. The cells are cleared all the
    // same, even those whose row exists in both sizes.
    ASSERT_TRUE(table.SetSize(5, 4));
    EXPECT_EQ(Heading(table, 1), "Dye");
    EXPECT_EQ(table.GetAlignment(1), 0);
    EXPECT_EQ(Cell(table, 2, 3), "");
    EXPECT_EQ(table.GetRows(), 5);

    // Column 1 exists before and after, yet a new column count resets every heading and alignment.
    ASSERT_TRUE(table.SetSize(5, 2));
    EXPECT_EQ(Heading(table, 1), "");
    EXPECT_EQ(table.GetAlignment(1), 2);

    EXPECT_TRUE(table.SetSize(-1, 2)); // refused sizes leave an empty, usable table
    EXPECT_EQ(table.GetColumns(), 0);
    EXPECT_TRUE(table.SetSize(1, 1));
    EXPECT_TRUE(table.SetCell(0, 0, "ok"));
}

TEST(DocuTable, HeadingLinesAndColumnWidths) {
    struct Case {
        const char* text;
        int lines;
        int longest;
    };
    // CR LF and LF CR each count as one break, while two equal characters are two breaks:
    // "a\r\rbcd" has the lines "a", "" and "bcd". A break at the end opens one more empty line,
    // and empty text is still one line.
    const Case cases[] = {
        {"abcde\r\nfghi", 2, 5}, {"ab\n\rc", 2, 2}, {"a\r\rbcd", 3, 3},
        {"a\n\nb", 3, 1},        {"", 1, 0},        {"abc\r", 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountTextLines(c.text), c.lines) << c.text;
        EXPECT_EQ(LongestTextLine(c.text), c.longest) << c.text;
    }
    CDocuTable table;
    ASSERT_TRUE(table.SetSize(2, 1));
    ASSERT_TRUE(table.SetHeading(0, "abcde\r\nfghi"));
    ASSERT_TRUE(table.SetCell(0, 0, "ab"));
    ASSERT_TRUE(table.SetCell(1, 0, "abcdefg"));
    // The longest single line counts, from the heading or a cell, plus 2: "abcdefg" gives 7 + 2 =
    // 9, while the heading's longer line has only 5 characters.
    EXPECT_EQ(table.GetColumnWidth(0), 9);
    EXPECT_EQ(table.GetHeadingLines(), 2);
    CSafeString line;
    EXPECT_TRUE(table.GetHeadingLine(line, 0, 1));
    EXPECT_STREQ(line.GetString(), "fghi");
    // Lines are counted from 0. One past the heading's end succeeds with empty text, so a caller
    // can ask each column for the same number of lines.
    EXPECT_TRUE(table.GetHeadingLine(line, 0, 5));
    EXPECT_STREQ(line.GetString(), "");
}

TEST(DocuTable, SizeInTheEditorIsTheColumnWidthsAndRowsPlusHeadings) {
    CDocuTable table;
    ASSERT_TRUE(table.SetSize(10, 3));
    const char* headings[] = {"1234567", "Time", "N"}; // widths 9, 6, 3 + cells below
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(table.SetHeading(c, headings[c]));
    ASSERT_TRUE(table.SetCell(4, 2, "ab"));
    EXPECT_EQ(table.GetColumnWidth(0), 9);
    EXPECT_EQ(table.GetColumnWidth(1), 6);
    // The cell "ab" is longer than the heading "N", so the width is 2 + 2 = 4.
    EXPECT_EQ(table.GetColumnWidth(2), 4);
    EXPECT_EQ(table.TotalWidth(), 19.0);
    // Ten rows plus one heading line; the widths above add up to 9 + 6 + 4 = 19.
    EXPECT_EQ(table.TotalHeight(), 11.0);
}

// Each cell holds its own "row,column" and column c is aligned c % 3, so a value found in a copy
// tells where it came from.
void Fill(CDocuTable& table, int rows, int columns) {
    table.SetSize(rows, columns);
    for (int c = 0; c < columns; ++c) {
        table.SetHeading(c, ("H" + std::to_string(c)).c_str());
        table.SetAlignment(c, c % 3);
        for (int r = 0; r < rows; ++r)
            table.SetCell(r, c, (std::to_string(r) + "," + std::to_string(c)).c_str());
    }
}

TEST(DocuTable, CopyRangeTakesColumnsRowsHeadingsAndAlignments) {
    CDocuTable source;
    Fill(source, 6, 5);
    CDocuTable piece;
    // The order is first column, first row, end column, end row, with both ends exclusive: columns
    // 1 to 3 and rows 2 to 4. Piece column 1 is source column 2, hence the alignment 2 % 3 = 2.
    ASSERT_TRUE(source.CopyRange(piece, 1, 2, 4, 5));
    EXPECT_EQ(piece.GetRows(), 3);
    EXPECT_EQ(piece.GetColumns(), 3);
    EXPECT_EQ(Heading(piece, 0), "H1");
    EXPECT_EQ(piece.GetAlignment(1), 2);
    EXPECT_EQ(Cell(piece, 0, 0), "2,1");
    EXPECT_EQ(Cell(piece, 2, 2), "4,3");
    // The source has five columns, so an end column of 6 is refused rather than cut to 5.
    EXPECT_FALSE(source.CopyRange(piece, 0, 0, 6, 1)); // past the columns
}

TEST(DocuTable, SavedAndLoadedBackIsEqualWithBreaksKeptAndEndBlanksTrimmed) {
    CDocuTable table;
    Fill(table, 3, 2);
    ASSERT_TRUE(table.SetHeading(0, "Line one\r\nLine two"));
    ASSERT_TRUE(table.SetCell(1, 1, "  padded\tcell  "));
    const auto saved = table.Save();
    ASSERT_TRUE(saved.has_value());
    // The saved bytes end in a zero, which is left out of the text searched below.
    const std::string text(saved->begin(), saved->end() - 1);
    EXPECT_EQ(saved->back(), 0);
    EXPECT_LT(text.find("Rows"), text.find("Columns"));
    EXPECT_LT(text.find("Heading[1]"), text.find("String[0][0]"));
    EXPECT_LT(text.find("Align[0]"), text.find("Heading[1]"));

    CDocuTable back;
    ASSERT_TRUE(back.Load(*saved));
    EXPECT_EQ(back.GetRows(), 3);
    EXPECT_EQ(back.GetColumns(), 2);
    EXPECT_EQ(Heading(back, 0), "Line one\r\nLine two");
    EXPECT_EQ(back.GetAlignment(1), 1);
    // Blanks at both ends are lost on the way through the text form, but the tab inside the cell
    // stays.
    EXPECT_EQ(Cell(back, 1, 1), "padded\tcell");
    EXPECT_EQ(Cell(back, 2, 0), "2,0");
}

TEST(DocuTable, RefusesStoredTablesItCannotHold) {
    // Two million by two million is 4 x 10^12 cells, more than a 32-bit product can hold, so a
    // check must not rely on such a product.
    const std::string cases[] = {
        "",
        "Rows = -1\r\nColumns = 2\r\n",
        "Rows = 2000000\r\nColumns = 2000000\r\n",
        "Rows = 1000\r\nColumns = 1000\r\n", // a million cells claimed in two lines
        "Columns = 2\r\n",
    };
    for (const std::string& text : cases) {
        CDocuTable table;
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_FALSE(table.Load(bytes)) << text;
        // A refused load must also leave no cells behind, not just return false.
        EXPECT_EQ(table.GetRows() * table.GetColumns(), 0) << text;
    }
}

} // namespace
} // namespace ostra
