// CTableRenderer: a table of numbers drawn in a window and turned into text, behind every table
// pane of the analysis displays. Each column is a value vector of the chart engine with the axis
// that gives its title and formats its values; row j shows value j of every column. The renderer
// measures its columns once, fits them to the window, paints the header and the visible rows
// from the top row on, lets the user drag the column borders, reports its scroll range and
// exports the whole table as TAB-separated lines ended by CR LF.
//
// A cell shows value(j) x the axis's unit factor, formatted by the axis; a column that has no
// value at a row of the table's range (its vector is shorter) shows an empty cell there and
// exports an empty field.
//
// Coordinates: the columns start at the left edge of the painted rectangle; the borders that the
// drag operations take lie at the running sums of the displayed widths, so a pane paints the
// table at x = 0 of its client area.
//
// States: built (columns added) --Layout--> laid out (natural widths measured once, displayed
// widths fitted; every later Layout fits again) --BeginBorderDrag--> dragging --EndBorderDrag-->
// laid out. Invariants, once laid out:
//   1. natural, displayed, title and value widths hold one entry per column;
//   2. first row <= end row, both 0 when no column has values;
//   3. the displayed widths add up to the width of the last layout (a drag keeps the sum).
// User-interface thread only.
#pragma once

#include <QFont>
#include <QRect>

#include <array>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace ostra {

class CDiagramAxis;
class CDiagramData;

// The vertical scroll bar's values: range, page and position, in rows.
struct TableScrollInfo {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
    std::int32_t trackPosition = 0;
};

class CTableRenderer {
public:
    static constexpr const char* kFontFace = "MS Sans Serif";
    static constexpr std::int32_t kFontSize = 10;
    // A border this close to the pointer can be dragged.
    static constexpr std::int32_t kBorderReach = 2;

    CTableRenderer();
    ~CTableRenderer();
    CTableRenderer(const CTableRenderer&) = delete;
    CTableRenderer& operator=(const CTableRenderer&) = delete;

    // Appends a column and takes both objects (the caller's data pointer is emptied). False,
    // reported as low memory (quietly when asked), when either is missing or memory runs out.
    bool AddColumn(std::unique_ptr<CDiagramData>& data, std::unique_ptr<CDiagramAxis> axis,
                   bool quiet);
    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(m_columns.size()); }
    // Null beyond the columns.
    CDiagramData* GetColumnData(std::int32_t index) const;
    CDiagramAxis* GetColumnAxis(std::int32_t index) const;

    // Measures the columns (the first time) and fits them to the rectangle. False, reported,
    // when a title cannot be built or a font measures nothing; the widths are then gone.
    bool Layout(const QRect& rect, bool quiet);
    // Paints the header and the rows from the top row on into the rectangle, laying out first
    // when nothing is laid out yet; white below the last row.
    bool Paint(QPainter& painter, const QRect& rect, bool quiet);
    // The rectangle the table needs: the sum of the natural widths by the header and two rows
    // (measured first when not yet measured).
    bool GetExtent(QRect& extent, bool quiet);

    // Minimum the first row, maximum the end row, page the visible rows, positions the top row.
    bool GetScrollInfo(TableScrollInfo& info) const;
    std::int32_t FirstRow() const { return m_firstRow; }
    // One past the last row.
    std::int32_t EndRow() const { return m_endRow; }
    std::int32_t TopRow() const { return m_topRow; }
    void SetTopRow(std::int32_t row) { m_topRow = row; }
    std::int32_t VisibleRows() const { return m_visibleRows; }
    std::int32_t HeaderHeight() const { return m_headerHeight; }
    std::int32_t RowHeight() const { return m_rowHeight; }
    bool IsLaidOut() const { return m_laidOut; }
    const std::vector<std::int32_t>& NaturalWidths() const { return m_natural; }
    const std::vector<std::int32_t>& DisplayedWidths() const { return m_displayed; }

    // True while a drag runs, or when x is less than 3 pixels from a border.
    bool IsOverBorder(std::int32_t x) const;
    // Ends any drag, then takes the border within kBorderReach of x (the last one when several
    // are); true when one was taken.
    bool BeginBorderDrag(std::int32_t x);
    // During a drag the border follows x (true); otherwise IsOverBorder(x).
    bool TrackBorderDrag(std::int32_t x);
    // Applies the drag inside the client and ends it; false when no drag runs.
    bool EndBorderDrag(const QRect& client);
    // The border being dragged (n >= 1: right of column n - 1), 0 when none.
    std::int32_t DragBorder() const { return m_dragBorder; }
    // Where the drag line stands in the client; none while no drag runs.
    std::optional<std::int32_t> DragLineX(const QRect& client) const;

    // The whole table as text: the titles (line breaks as blanks) separated by TAB, then one
    // line per row with the values; every line ends with CR LF. False, reported, when memory
    // runs out.
    bool ExportText(std::string& text) const;

    // The text of a cell; none where the column has no value at that row.
    std::optional<std::string> CellText(std::int32_t column, std::int32_t row) const;

private:
    struct Column {
        std::unique_ptr<CDiagramData> data;
        std::unique_ptr<CDiagramAxis> axis;
    };

    bool measure(bool quiet);
    // First and end row from the columns' visible index ranges.
    void updateRowRange();
    bool fail(bool quiet, std::uint32_t code);
    void paintHeader(QPainter& painter, const QRect& rect) const;
    void paintRows(QPainter& painter, const QRect& rect) const;
    std::string title(const Column& column) const;
    // The width of a value's text in the cell font: the sum of its characters' advances for
    // plain ASCII (what numbers are made of), else as the font measures it.
    std::int32_t valueWidth(const std::string& text) const;

    std::vector<Column> m_columns;
    std::int32_t m_dragBorder = 0;
    std::int32_t m_dragPosition = 0;
    std::int32_t m_headerHeight = 0;
    std::int32_t m_rowHeight = 0;
    std::vector<std::int32_t> m_natural;
    std::vector<std::int32_t> m_displayed;
    std::vector<std::int32_t> m_titleWidths;
    std::vector<std::int32_t> m_valueWidths;
    bool m_measured = false;
    bool m_laidOut = false;
    QFont m_headerFont;
    QFont m_cellFont;
    std::array<std::int32_t, 128> m_asciiAdvances{}; // of the cell font
    std::int32_t m_firstRow = 0;
    std::int32_t m_endRow = 0;
    std::int32_t m_topRow = 0;
    std::int32_t m_visibleRows = 0;
};

} // namespace ostra
