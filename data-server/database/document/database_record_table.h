// CDatabaseRecordTable: the grid of an image database's list, without a window: its texts (the
// text table's column is the list's row, 0 the header row and record index + 1 a data row; the
// text table's row is the list's column), one descriptor per list column (widths, visibility,
// the column shown at each display position), the rows that fit the client, the scroll bars it
// needs and their ranges, what lies under a point, and the drags of column borders and headers.
//
// Table coordinates: x from the left edge of the first shown column, before the horizontal
// offset; y from the top of the header, whose height the header row takes.
//
// Invariants:
//  1. Every width is at least kLeastColumnWidth.
//  2. The descriptors' columns form a permutation of 0 ... count - 1.
//  3. At most one of the splitter column and the moving column is set (display position + 1).
#pragma once

#include <data-server/core/text_table.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostra {

struct TableTextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct TableColumnDescriptor {
    std::int32_t naturalWidth = 0;
    std::int32_t headerTextWidth = 0;
    std::int32_t contentWidth = 0;
    std::int32_t width = 0;
    bool visible = true;
    std::int32_t column = 0; // the list column shown at this display position
};

struct TableScrollRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
};

// The client that is left once the scroll bars the table needs are taken off.
struct TableClientLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
};

class CDatabaseRecordTable : public CTextTable {
public:
    static constexpr std::int32_t kLeastColumnWidth = 8;

    CDatabaseRecordTable() = default;

    // Frees the descriptors, zeroes every member and empties the texts.
    virtual void ResetContent();
    // Whether a data row is selected, and how many are: none in the plain table.
    virtual bool IsRowSelected(std::int32_t /*row*/) const { return false; }
    virtual std::int32_t GetSelectedCount() const { return 0; }

    // The data rows: the text table's columns after the header.
    std::int32_t DataRowCount() const { return GetColumnCount() > 0 ? GetColumnCount() - 1 : 0; }
    // One descriptor per list column (the text table's rows): new ones visible at their own
    // position with widths 0, the old ones kept.
    void EnsureDescriptors();
    std::int32_t DescriptorCount() const { return std::int32_t(m_descriptors.size()); }
    const TableColumnDescriptor& Descriptor(std::int32_t position) const {
        return m_descriptors[std::size_t(position)];
    }

    // Measures headers (`header` true: several lines) and cells (one line) with the fonts:
    // natural widths, header text and content widths, header height and row height.
    using MeasureText = std::function<TableTextSize(const char* text, bool header)>;
    void MeasureColumns(const MeasureText& measure);
    void AutoArrangeWidths();
    void SetColumnWidth(std::int32_t column, std::int32_t width);
    std::int32_t GetColumnWidth(std::int32_t column) const;
    void SetColumnVisible(std::int32_t column, bool visible);
    bool IsColumnVisible(std::int32_t column) const;
    void SetColumnAtPosition(std::int32_t position, std::int32_t column);
    std::int32_t GetColumnAtPosition(std::int32_t position) const;
    // Puts the column at `source` in front of the one at `target` (display positions from 1);
    // false when nothing moved.
    bool MoveColumn(std::int32_t target, std::int32_t source);

    void ComputeRows(std::int32_t clientWidth, std::int32_t clientHeight);
    // The scroll bars for a client of this full size (scroll bars included), and the client they
    // leave; the offset and the first row come back inside what the client then shows.
    TableClientLayout LayOutClient(std::int32_t fullWidth, std::int32_t fullHeight,
                                   std::int32_t verticalBarWidth, std::int32_t horizontalBarHeight);
    void SetCurrentRow(std::int32_t row);
    void SetFirstRow(std::int32_t row);
    void SetHorizontalOffset(std::int32_t pixels);
    // Vertical: 0 ... data rows - 1, page = full rows, position = first row. Horizontal:
    // 0 ... total width, page = client width, position = offset.
    TableScrollRange GetScrollRange(bool vertical) const;
    // What a scroll bar is given: the range above, the horizontal maximum raised by half the
    // client width so that the last column can be scrolled towards the middle.
    TableScrollRange ScrollBarRange(bool vertical) const;

    // The data row under a client point; -1 in the header or outside the visible rows.
    std::int32_t HitRow(std::int32_t x, std::int32_t y) const;
    // While a border is dragged, or when x lies less than 3 pixels from a shown column's right
    // border.
    bool IsOverSplitter(std::int32_t x, std::int32_t y) const;
    // Starts a border drag (false with `noResize`, which leaves no drag) or, in the header, a
    // header drag.
    bool BeginColumnDrag(std::int32_t x, std::int32_t y, bool noResize);
    // Moves the dragged border; true while one is dragged or when over a border.
    bool DragSplitterTo(std::int32_t x, std::int32_t y);
    // Finishes a border drag (the border kept inside the client) or a header move; true when
    // one was finished.
    bool EndColumnDrag(std::int32_t x);
    // The client x of the drag line while a border is dragged (kept between 3 and the client's
    // right edge).
    std::optional<std::int32_t> DragLineX() const;
    bool IsDraggingBorder() const { return m_splitterColumn != 0; }
    bool IsDraggingHeader() const { return m_movingColumn != 0; }

    // The right border (table coordinates) of the column at a display position.
    std::int32_t RightBorderAt(std::int32_t position) const;
    std::int32_t HeaderHeight() const { return m_headerHeight; }
    std::int32_t RowHeight() const { return m_rowHeight; }
    std::int32_t FirstRow() const { return m_firstRow; }
    std::int32_t CurrentRow() const { return m_currentRow; }
    std::int32_t VisibleRows() const { return m_visibleRows; }
    std::int32_t FullRows() const { return m_fullRows; }
    std::int32_t TotalWidth() const { return m_totalWidth; }
    std::int32_t ClientWidth() const { return m_clientWidth; }
    std::int32_t HorizontalOffset() const { return m_offset; }

private:
    // The display position of the visible column whose right border lies less than 3 pixels
    // from table x; -1 when none.
    std::int32_t BorderNear(std::int32_t tableX) const;

    std::vector<TableColumnDescriptor> m_descriptors;
    std::int32_t m_headerHeight = 0;
    std::int32_t m_rowHeight = 0;
    std::int32_t m_firstRow = 0;
    std::int32_t m_clientWidth = 0;
    std::int32_t m_splitterColumn = 0;
    std::int32_t m_splitterX = 0;
    std::int32_t m_movingColumn = 0;
    std::int32_t m_offset = 0;
    std::int32_t m_currentRow = 0;
    std::int32_t m_visibleRows = 0;
    std::int32_t m_fullRows = 0;
    std::int32_t m_totalWidth = 0;
};

} // namespace ostra
