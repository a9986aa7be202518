// Where the parts of a table lie: the row height, the columns, the title row, the body, the
// scroll bar strip and every field, worked out from the table's settings and its drawing
// rectangle. Pure functions; the view and the widget paint and place windows from the result.
#pragma once

#include <vector>

namespace tabulon {

struct TableRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const TableRect&) const = default;
};

struct TableLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const TableLine&) const = default;
};

// The settings the layout reads.
struct TableLayoutSettings {
    int rows = 0;
    int columns = 0;
    std::vector<int> columnWidths; // used when automaticWidth is off
    bool automaticHeight = true;
    bool automaticWidth = true;
    bool heightFromTextFont = false;
    int fieldHeight = 0;
    int textHeight = 0; // height of "l" in the table font (heightFromTextFont)
    bool scrollable = false;
    bool showOnlyUsedLines = false;
    bool drawTableLines = true;
};

// Width of the strip right of the columns that the vertical scroll bar takes.
inline constexpr int kScrollStrip = 18;
// The widest a column is laid out (a wider FieldWidth is kept but drawn this wide).
inline constexpr int kMaxColumnWidth = 100000;

struct TableGeometry {
    int rowHeight = 0;
    std::vector<int> columnX; // left of each column, from the drawing rectangle's left
    std::vector<int> columnWidth;
    int right = 0; // right edge of the table
    bool scrollBarNeeded = false;
    TableRect scrollBar;
    TableRect title;
    TableRect body;
    int usedRowsShown = 0;
    // The part of the body that gets background, frame and grid: n rows (the used rows shown
    // with ShowOnlyUsedLines, else all) plus the closing line.
    TableRect bodyFill;
    std::vector<TableLine> gridLines;
    std::vector<TableRect> titleButtons; // one per column
    // Field rectangles, [row * columns + column], relative to the drawing rectangle.
    std::vector<TableRect> fields;

    const TableRect& Field(int row, int column) const {
        return fields[static_cast<std::size_t>(row) * columnX.size() +
                      static_cast<std::size_t>(column)];
    }
};

int TableRowHeight(const TableLayoutSettings& settings, const TableRect& area);

// `usedLines` is the number of lines in the data store.
TableGeometry ComputeTableGeometry(const TableLayoutSettings& settings, const TableRect& area,
                                   int usedLines);

} // namespace tabulon
