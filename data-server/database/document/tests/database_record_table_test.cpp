// The record table of the database list without a window: what its measures make of the texts,
// the rows a client holds, the scroll bars it needs and their ranges, and what border and
// header drags do to the widths and the order.
#include <data-server/database/document/database_record_table.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ostra {
namespace {

// Every character 10 pixels wide, every line 12 high.
TableTextSize FakeMeasure(const char* text, bool header) {
    const std::string s = text ? text : "";
    std::int32_t widest = 0, width = 0, lines = 1;
    for (char c : s) {
        if (c == '\n' && header) {
            ++lines;
            width = 0;
            continue;
        }
        widest = std::max(widest, width += 10);
    }
    return {widest, 12 * lines};
}

// A table of list columns (headers `headers`) and `rows` data rows whose cells hold `cell`.
void Fill(CDatabaseRecordTable& table, std::initializer_list<const char*> headers, int rows,
          const char* cell) {
    int c = 0;
    for (const char* header : headers) {
        ASSERT_TRUE(table.SetCell(c, 0, header));
        for (int r = 1; r <= rows; ++r)
            ASSERT_TRUE(table.SetCell(c, r, cell));
        ++c;
    }
    table.EnsureDescriptors();
}

TEST(DatabaseRecordTable, MeasuresGiveWidthsHeaderAndRowHeights) {
    CDatabaseRecordTable table;
    Fill(table, {"Name", "Processing\nSummary"}, 3, "0123456789");
    table.MeasureColumns(FakeMeasure);
    // A header of width w and height h: text width w + h + 4, natural width w + h + 8; a cell:
    // natural width at least w + h + 4, content width w + 4; then natural + 4 for all.
    EXPECT_EQ(table.Descriptor(0).headerTextWidth, 40 + 12 + 4);
    EXPECT_EQ(table.Descriptor(0).naturalWidth, (100 + 12 + 4) + 4);
    EXPECT_EQ(table.Descriptor(0).contentWidth, 104);
    EXPECT_EQ(table.Descriptor(1).headerTextWidth, 100 + 24 + 4);
    EXPECT_EQ(table.HeaderHeight(), 24 + 8) << "the two-line header makes the header taller";
    EXPECT_EQ(table.RowHeight(), 12 + 1);

    table.SetColumnVisible(1, false);
    table.MeasureColumns(FakeMeasure);
    EXPECT_EQ(table.HeaderHeight(), 12 + 8) << "a hidden header does not count";

    table.AutoArrangeWidths();
    EXPECT_EQ(table.GetColumnWidth(0), 120);
    table.SetColumnWidth(0, 3);
    EXPECT_EQ(table.GetColumnWidth(0), CDatabaseRecordTable::kLeastColumnWidth);
}

TEST(DatabaseRecordTable, RowsOfAClientAndTheCurrentRowKeptInView) {
    CDatabaseRecordTable table;
    Fill(table, {"Name"}, 20, "x");
    table.MeasureColumns(FakeMeasure); // header 20, rows 13
    table.ComputeRows(200, 20 + 13 * 5 + 6);
    EXPECT_EQ(table.VisibleRows(), 6);
    EXPECT_EQ(table.FullRows(), 5);
    table.ComputeRows(200, 10);
    EXPECT_EQ(table.VisibleRows(), 0) << "a client smaller than the header shows no rows";
    table.ComputeRows(200, 20 + 13 * 5);

    table.SetCurrentRow(12);
    EXPECT_EQ(table.FirstRow(), 8) << "the current row becomes the last full row";
    table.SetCurrentRow(3);
    EXPECT_EQ(table.FirstRow(), 3);
    table.SetCurrentRow(99);
    EXPECT_EQ(table.CurrentRow(), 19);
    table.SetFirstRow(19);
    EXPECT_EQ(table.FirstRow(), 15) << "the last page is full";
    EXPECT_EQ(table.HitRow(5, 20 + 13 * 2 + 1), 17);
    EXPECT_EQ(table.HitRow(5, 5), -1) << "the header";
    EXPECT_EQ(table.HitRow(5, 20 + 13 * 6), -1) << "below the visible rows";
}

TEST(DatabaseRecordTable, ScrollBarsShowForTheRowsTheColumnsOrBoth) {
    // Two columns of 100 pixels, 20 rows of 13 under a header of 20; bars 16 pixels thick.
    const struct {
        const char* what;
        int width, height;
        bool horizontal, vertical;
    } cases[] = {
        {"everything fits", 300, 400, false, false},
        {"rows only", 300, 200, false, true},
        {"columns only", 150, 400, true, false},
        {"both at once", 150, 200, true, true},
        // The columns fit only without the vertical bar that the rows need.
        {"the rows' bar takes the columns' room", 210, 200, true, true},
        // The rows fit only without the horizontal bar that the columns need.
        {"the columns' bar takes the rows' room", 150, 290, true, true},
    };
    for (const auto& c : cases) {
        CDatabaseRecordTable table;
        Fill(table, {"A", "B"}, 20, "x");
        table.MeasureColumns(FakeMeasure);
        table.SetColumnWidth(0, 100);
        table.SetColumnWidth(1, 100);
        const TableClientLayout layout = table.LayOutClient(c.width, c.height, 16, 16);
        EXPECT_EQ(layout.horizontalBar, c.horizontal) << c.what;
        EXPECT_EQ(layout.verticalBar, c.vertical) << c.what;
        EXPECT_EQ(layout.width, c.width - (c.vertical ? 16 : 0)) << c.what;
        EXPECT_EQ(layout.height, c.height - (c.horizontal ? 16 : 0)) << c.what;
    }
}

TEST(DatabaseRecordTable, ScrollRangesAndTheHalfClientBeyondTheLastColumn) {
    CDatabaseRecordTable table;
    Fill(table, {"A", "B", "C"}, 30, "x");
    table.MeasureColumns(FakeMeasure);
    for (int c = 0; c < 3; ++c)
        table.SetColumnWidth(c, 100);
    table.SetHorizontalOffset(500);
    table.SetFirstRow(25);
    (void)table.LayOutClient(180, 20 + 13 * 10 + 16, 16, 16);
    EXPECT_EQ(table.HorizontalOffset(), 300 - 164) << "the columns end at the right edge at most";
    const TableScrollRange rows = table.ScrollBarRange(true);
    EXPECT_EQ(rows.maximum, 29);
    EXPECT_EQ(rows.page, 10);
    EXPECT_EQ(rows.position, 20) << "the last page is full";
    const TableScrollRange columns = table.ScrollBarRange(false);
    EXPECT_EQ(columns.maximum, 300 + 164 / 2);
    EXPECT_EQ(columns.page, 164);
}

class RecordTableDrags : public ::testing::Test {
protected:
    // Four shown columns of 50 pixels: borders at 50, 100, 150, 200; a client of 400 x 200.
    void SetUp() override {
        Fill(table, {"A", "B", "C", "D"}, 5, "x");
        table.MeasureColumns(FakeMeasure);
        for (int c = 0; c < 4; ++c)
            table.SetColumnWidth(c, 50);
        (void)table.LayOutClient(400, 200, 16, 16);
    }
    std::string Order() const {
        std::string order;
        for (int p = 0; p < 4; ++p)
            order += char('A' + table.GetColumnAtPosition(p));
        return order;
    }
    CDatabaseRecordTable table;
};

TEST_F(RecordTableDrags, ABorderWidensItsColumnAndPastTheLeastWidthNarrowsTheOneToItsLeft) {
    EXPECT_TRUE(table.IsOverSplitter(101, 50));
    EXPECT_FALSE(table.IsOverSplitter(120, 50));
    ASSERT_TRUE(table.BeginColumnDrag(149, 5, false));
    EXPECT_TRUE(table.DragSplitterTo(180, 5));
    EXPECT_EQ(table.DragLineX(), 180);
    ASSERT_TRUE(table.EndColumnDrag(180));
    EXPECT_EQ(table.GetColumnWidth(2), 80);

    // The border of B dragged to x 40: B keeps its 8 pixels, A gives the other 18.
    ASSERT_TRUE(table.BeginColumnDrag(100, 5, false));
    table.DragSplitterTo(40, 5);
    ASSERT_TRUE(table.EndColumnDrag(40));
    EXPECT_EQ(table.GetColumnWidth(1), 8);
    EXPECT_EQ(table.GetColumnWidth(0), 32) << "A narrows by what B could not give";
    EXPECT_FALSE(table.IsDraggingBorder());
}

TEST_F(RecordTableDrags, HeadersMoveInFrontOfTheColumnWhoseMiddleLiesRightOfTheDrop) {
    ASSERT_TRUE(table.BeginColumnDrag(20, 5, false)); // A's header
    EXPECT_TRUE(table.IsDraggingHeader());
    EXPECT_TRUE(table.EndColumnDrag(120)); // C's middle at 125 lies right of it
    EXPECT_EQ(Order(), "BACD") << "A in front of the column at display position 3";

    ASSERT_TRUE(table.BeginColumnDrag(20, 5, false)); // B's header now
    EXPECT_FALSE(table.EndColumnDrag(190)) << "right of the last column's middle";
    EXPECT_EQ(Order(), "BACD");
    EXPECT_FALSE(table.IsDraggingHeader());

    EXPECT_FALSE(table.BeginColumnDrag(20, 60, false)) << "below the header nothing moves";
}

TEST_F(RecordTableDrags, WithAutoArrangeNoBorderIsDragged) {
    EXPECT_FALSE(table.BeginColumnDrag(100, 5, true));
    EXPECT_FALSE(table.IsDraggingBorder());
    EXPECT_FALSE(table.EndColumnDrag(300));
    EXPECT_EQ(table.GetColumnWidth(1), 50);
}

} // namespace
} // namespace ostra
