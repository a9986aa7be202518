// CFcsResultGrid: the text grid under a correlation window's result table, without a window: the
// columns (titles, widths, shown flags, display order, alignment), the rows with their shown
// flags and the visible-row list, the cell texts and colours with their fill marks, the layout
// and scrolling state, the mouse's column resizing and moving, the column layout in the profile
// and the text export. The pane that shows it measures the texts and draws (ui/).
//
// Rows are addressed by row number, or by visible row (the shown rows in order); columns by
// column index, or by display position (the order the user arranged).
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

enum class FcsGridAlignment : int { Left = 0, Centred = 1, Right = 2 };

struct FcsGridColumn {
    std::int32_t naturalWidth = 0;
    std::int32_t minimumWidth = 0;
    std::int32_t titleWidth = 0;
    std::int32_t cellWidth = 0; // widest cell text plus margins
    std::int32_t width = 0;
    bool shown = true;
    std::int32_t order = 0; // the column shown at this record's display position
    FcsGridAlignment alignment = FcsGridAlignment::Left;
    std::string title;
};

// What a mouse button or move asks of the view.
struct FcsGridMouse {
    bool capture = false;           // capture the mouse
    bool currentRowChanged = false; // button down moved the current row
    bool layoutChanged = false;     // button up: lay the grid out again
    bool widthsChanged = false;     // button up: a resize or move ended (save the layout)
    bool sizeCursor = false;        // mouse move: show the east-west cursor
};

// The scroll bars a layout needs, and the area the grid was laid out for without them.
struct FcsGridScrollBars {
    bool vertical = false;
    bool horizontal = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// One scroll bar's values: positions 0 … maximum, a page of `page`, at `position`.
struct FcsGridScrollRange {
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
};

class CFcsResultGrid {
public:
    static constexpr std::int32_t kMinimumWidth = 8;
    static constexpr std::int32_t kMaximumWidth = 1000;
    static constexpr std::int32_t kBorderSlack = 3;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kDefaultSelectionColor = 0x800000; // RGB 0, 0, 128
    static constexpr const char* kProfileSection = "FcsTableFlags";

    virtual ~CFcsResultGrid() = default;

    // Makes the cell texts and colours of a row; the grid alone has nothing to fill.
    virtual bool FillRow(std::int32_t row);
    // New row and column counts; resets layout and scrolling. An array that cannot grow leaves an
    // empty grid (the call still succeeds).
    virtual bool SetSize(std::int32_t rows, std::int32_t columns);
    virtual bool IsVisibleRowSelected(std::int32_t /*visibleRow*/) const { return false; }
    virtual bool HasSelection() const { return false; }

    std::int32_t GetRowCount() const { return m_rowCount; }
    std::int32_t GetColumnCount() const { return m_columnCount; }

    // Rows.
    bool NeedsFill(std::int32_t row) const;
    void SetRowFilled(std::int32_t row, bool filled);
    void InvalidateAllRows();
    std::int32_t VisibleRowToRow(std::int32_t visibleRow) const;
    // -1: the number of visible rows.
    std::int32_t RowToVisibleRow(std::int32_t row) const;
    std::int32_t GetShownRowCount() const { return RowToVisibleRow(-1); }
    bool IsRowShown(std::int32_t row) const;
    void SetRowShown(std::int32_t row, bool shown);

    // Columns by index.
    void SetColumnShown(std::int32_t column, bool shown);
    void SetColumnAlignment(std::int32_t column, FcsGridAlignment alignment);
    void SetColumnTitle(std::int32_t column, std::string title);
    void SetPresetWidth(std::int32_t column, std::int32_t width);
    const FcsGridColumn* Column(std::int32_t column) const;
    FcsGridColumn* Column(std::int32_t column);
    // Columns by display position.
    std::int32_t GetDisplayedColumn(std::int32_t position) const;
    bool IsColumnShown(std::int32_t position) const;
    std::int32_t GetColumnWidth(std::int32_t position) const;
    void SetColumnWidth(std::int32_t position, std::int32_t width);

    // Cells.
    void SetCellText(std::int32_t row, std::int32_t column, std::string text);
    const std::string& GetCellText(std::int32_t row, std::int32_t column) const;
    // The width of a cell's text as its window measured it, kept until the text changes; -1
    // until then.
    std::int32_t GetCellTextWidth(std::int32_t row, std::int32_t column) const;
    void SetCellTextWidth(std::int32_t row, std::int32_t column, std::int32_t width);
    void SetCellColor(std::int32_t row, std::int32_t column, std::uint32_t color);
    std::uint32_t GetCellColor(std::int32_t visibleRow, std::int32_t position) const;
    std::uint32_t GetSelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(std::uint32_t color) { m_selectionColor = color; }
    // Text on a background (0x00BBGGRR) is white when its components add up to at most 384.
    static bool IsTextWhiteOn(std::uint32_t background);

    // Measured sizes (the pane measures with its fonts): header height, row height with its grid
    // line; then the widths a measurement gives.
    void SetMetrics(std::int32_t headerHeight, std::int32_t rowHeight);
    std::int32_t GetHeaderHeight() const { return m_headerHeight; }
    std::int32_t GetRowHeight() const { return m_rowHeight; }
    void AutoSizeColumns();

    // Layout and scrolling.
    void Layout(std::int32_t width, std::int32_t height);
    std::int32_t GetTotalWidth() const { return m_totalWidth; }
    std::int32_t GetViewWidth() const { return m_viewWidth; }
    std::int32_t GetPartlyVisibleRows() const { return m_partlyVisibleRows; }
    std::int32_t GetFullyVisibleRows() const { return m_fullyVisibleRows; }
    std::int32_t GetCurrentRow() const { return m_currentRow; }
    std::int32_t GetTopRow() const { return m_topRow; }
    std::int32_t GetHorizontalScroll() const { return m_horizontalScroll; }
    void SetCurrentRow(std::int32_t visibleRow);
    void SetTopRow(std::int32_t visibleRow);
    void SetHorizontalScroll(std::int32_t pixels);
    // Lays the grid out for an area of width × height that also holds the scroll bars (a
    // vertical one `barWidth` wide, a horizontal one `barHeight` high): a bar is taken when the
    // columns or the rows do not fit beside the other. Laid out for what is left.
    FcsGridScrollBars LayoutWithScrollBars(std::int32_t width, std::int32_t height,
                                           std::int32_t barWidth, std::int32_t barHeight);
    // Vertical: the visible rows by the fully visible ones, at the top row; horizontal: the total
    // width and half a view more by the view width, at the horizontal scroll.
    FcsGridScrollRange GetScrollRange(bool vertical) const;

    // Hit tests, x and y in view pixels: the display position whose right border lies within 3
    // pixels (-1: none), the display position under x (-1: right of all), the visible row under y
    // (-1: header or below the last row).
    std::int32_t ColumnBorderAt(std::int32_t x) const;
    bool IsOverColumnBorder(std::int32_t x) const { return ColumnBorderAt(x) >= 0; }
    std::int32_t PositionAt(std::int32_t x) const;
    std::int32_t RowAtY(std::int32_t y) const;

    // Mouse: resizing a column at its border, moving one by its header; clientWidth keeps the
    // resize line inside the view.
    FcsGridMouse OnButtonDown(std::int32_t x, std::int32_t y);
    FcsGridMouse OnMouseMove(std::int32_t x);
    FcsGridMouse OnButtonUp(std::int32_t x, std::int32_t clientWidth);
    std::int32_t GetResizeColumn() const { return m_resizeColumn; }
    std::int32_t GetResizePosition() const { return m_resizePosition; }
    std::int32_t GetMoveColumn() const { return m_moveColumn; }
    // Double click: the column at the border takes its natural width.
    bool AutoFitColumnAt(std::int32_t x);
    // Moves the column at `moved` to just before the one at `target` (both 1-based display
    // positions); the target equal to the moved one or the next changes nothing.
    bool MoveColumn(std::int32_t target, std::int32_t moved);

    // Widths and display order in the profile; an order that is no permutation is reset.
    bool LoadFlags();
    void SaveFlags() const;

    // Titles of the shown columns in display order, TAB-separated, then every visible row, each
    // line ending CR LF (line breaks in titles become blanks). Rows are filled first when needed;
    // false when a fill fails.
    bool ExportText(std::string& text);

protected:
    bool m_lockFlag = false;

private:
    std::size_t CellIndex(std::int32_t row, std::int32_t column) const;
    void RebuildVisibleRows();
    // The left edge of display position p in view pixels.
    std::int32_t PositionLeft(std::int32_t position) const;

    std::int32_t m_horizontalScroll = 0;
    std::int32_t m_headerHeight = 0;
    std::int32_t m_rowHeight = 0;
    std::int32_t m_columnCount = 0;
    std::int32_t m_rowCount = 0;
    std::int32_t m_currentRow = 0;
    std::int32_t m_topRow = 0;
    std::int32_t m_partlyVisibleRows = 0;
    std::int32_t m_fullyVisibleRows = 0;
    std::int32_t m_totalWidth = 0;
    std::int32_t m_viewWidth = 0;
    std::int32_t m_resizeColumn = 0; // display position + 1
    std::int32_t m_resizePosition = 0;
    std::int32_t m_moveColumn = 0; // display position + 1
    std::uint32_t m_selectionColor = kDefaultSelectionColor;
    std::vector<std::uint32_t> m_cellColors;
    std::vector<char> m_rowShown;
    std::vector<std::int32_t> m_visibleRows;  // visible row -> row
    std::vector<std::int32_t> m_rowToVisible; // row -> shown rows before it; last: the count
    std::vector<char> m_rowFilled;
    std::vector<FcsGridColumn> m_columns;
    std::vector<std::string> m_cells;
    std::vector<std::int32_t> m_cellWidths; // -1: not measured
};

} // namespace ostra
