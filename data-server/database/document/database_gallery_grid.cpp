// The gallery's cells: layout, scrolling, mouse and keys.
#include <data-server/database/document/database_gallery_grid.h>

#include <algorithm>
#include <cassert>

namespace ostra {

// Cell numbers from before the call may mean other records, so a pending press and the range
// anchor are dropped, while the current cell is only clamped. The layout is then redone with the
// last known client size.
void CDatabaseGalleryGrid::SetCells(std::int32_t count, std::int32_t cellHeight) {
    m_count = std::max(count, 0);
    m_cellHeight = std::max(cellHeight, 1);
    m_current = Clamp(m_current);
    m_pressed = -1;
    m_anchor = -1;
    Layout(m_clientWidth, m_clientHeight, m_scrollBarMetric);
}

void CDatabaseGalleryGrid::ComputeRows(std::int32_t w, std::int32_t h) {
    m_columns = std::max(1, w / kCellWidth);
    // Visible rows include one that may be cut off at the bottom, page rows only those that fit
    // whole. A height of 500 with cells of 160 gives 4 visible rows and 3 page rows.
    m_visibleRows = std::max(1, (h + m_cellHeight) / m_cellHeight);
    m_pageRows = std::max(1, h / m_cellHeight);
}

void CDatabaseGalleryGrid::Layout(std::int32_t w, std::int32_t h, std::int32_t scrollBarWidth) {
    m_clientWidth = w;
    m_clientHeight = h;
    m_scrollBarMetric = std::max(scrollBarWidth, 0);
    ComputeRows(w, h);
    // Decided on the full width and not revisited, as a narrower client can only lose columns.
    // With 20 cells, 3 page rows, width 600 and a 17 pixel bar, 4 columns hold 12 cells, so the
    // bar appears and 583 pixels leave 3 columns.
    const bool needsBar = m_columns * m_pageRows < m_count;
    if (needsBar)
        ComputeRows(w - m_scrollBarMetric, h);
    // Runs after the columns are final, because the current cell's row depends on them. Limiting
    // the first row afterwards cannot hide that cell, since the last page reaches down to the last
    // row.
    KeepCurrentVisible();
    if (m_firstRow + m_pageRows > TotalRows())
        m_firstRow = std::max(0, TotalRows() - m_pageRows);
    m_lastFirstRow = std::max(0, TotalRows() - m_pageRows);
    m_scrollBarWidth = needsBar ? m_scrollBarMetric : 0;
    if (!needsBar)
        m_firstRow = 0;
    CheckInvariants();
}

void CDatabaseGalleryGrid::KeepCurrentVisible() {
    // Scrolls no further than needed: with 3 page rows and first row 2, a current cell in row 6
    // moves the first row to 4.
    const std::int32_t row = m_current / m_columns;
    if (row < m_firstRow)
        m_firstRow = row;
    else if (row >= m_firstRow + m_pageRows)
        m_firstRow = std::max(0, row - m_pageRows + 1);
}

std::int32_t CDatabaseGalleryGrid::Clamp(std::int32_t cell) const {
    // The inner maximum keeps the upper bound at 0 without cells, so the result is then 0.
    return std::clamp(cell, 0, std::max(m_count - 1, 0));
}

bool CDatabaseGalleryGrid::SetCurrentCell(std::int32_t index) {
    if (index == m_current)
        return false;
    // The records are not told through MakeCurrent here, since the change came from the document.
    m_current = Clamp(index);
    KeepCurrentVisible();
    m_firstRow = std::min(m_firstRow, m_lastFirstRow);
    CheckInvariants();
    return true;
}

void CDatabaseGalleryGrid::Restore(std::int32_t firstRow, std::int32_t current) {
    m_current = Clamp(current);
    // Limited by the last first row of the present layout, so SetCells must have run with the new
    // count. Layout may still move the first row to keep the current cell visible.
    m_firstRow = std::clamp(firstRow, 0, m_lastFirstRow);
    Layout(m_clientWidth, m_clientHeight, m_scrollBarMetric);
}

void CDatabaseGalleryGrid::Scroll(GalleryScroll action, std::int32_t thumbPosition) {
    std::int32_t row = m_firstRow;
    switch (action) {
    case GalleryScroll::LineUp:
        row -= 1;
        break;
    case GalleryScroll::LineDown:
        row += 1;
        break;
    case GalleryScroll::PageUp:
        row -= m_pageRows;
        break;
    case GalleryScroll::PageDown:
        row += m_pageRows;
        break;
    case GalleryScroll::Thumb:
        row = thumbPosition;
        break;
    }
    // One clamp serves every action, including a thumb position beyond either end. The current
    // cell stays as it is and may scroll out of view.
    m_firstRow = std::clamp(row, 0, m_lastFirstRow);
    m_records.MakeCurrent(m_current);
}

std::int32_t CDatabaseGalleryGrid::HitTest(std::int32_t x, std::int32_t y) const {
    // A point on a cell's left or top edge belongs to the cell before it.
    if (x <= 0 || y <= 0)
        return -1;
    // Subtracting 1 puts x 1 to 148 in column 0 and 149 in column 1.
    const std::int32_t column = (x - 1) / kCellWidth;
    const std::int32_t row = (y - 1) / m_cellHeight;
    if (column >= m_columns || row >= m_visibleRows)
        return -1;
    // The last row may be partly filled, so a point inside the grid can still lie beyond the last
    // cell.
    const std::int32_t cell = (m_firstRow + row) * m_columns + column;
    return cell < m_count ? cell : -1;
}

void CDatabaseGalleryGrid::MousePress(std::int32_t cell, GalleryModifiers modifiers) {
    if (cell < 0)
        return;
    m_pressed = cell;
    // A shift press without an anchor takes the cell that was current before it, so this must
    // precede the change of m_current. Later shift presses keep that anchor and only move the
    // other end.
    if (!modifiers.shift)
        m_anchor = -1;
    else if (m_anchor < 0)
        m_anchor = m_current;
    m_current = Clamp(cell);
    m_records.MakeCurrent(m_current);
}

void CDatabaseGalleryGrid::MouseMove(std::int32_t cell) {
    // Leaving the pressed cell cancels the press for good; returning to it before the release does
    // not restore it.
    if (m_pressed >= 0 && cell != m_pressed)
        m_pressed = -1;
}

void CDatabaseGalleryGrid::MouseRelease(std::int32_t cell, GalleryModifiers modifiers) {
    if (cell < 0 || cell != m_pressed) {
        m_pressed = -1;
        return;
    }
    if (!modifiers.ctrl) {
        // A plain click leaves no record selected, and IsCellSelected then shows the current cell
        // as selected. With shift, the range replaces the old selection.
        m_records.Deselect(-1);
        if (m_anchor >= 0)
            SelectRange(cell, m_anchor);
    } else if (m_anchor >= 0) {
        // With ctrl the range is added to what is already selected.
        SelectRange(cell, m_anchor);
    } else if (m_records.IsSelected(cell)) {
        m_records.Deselect(cell);
    } else {
        m_records.Select(cell);
    }
    m_pressed = -1;
}

void CDatabaseGalleryGrid::DoubleClick(std::int32_t cell, GalleryModifiers modifiers) {
    if (cell < 0 || modifiers.shift || modifiers.ctrl)
        return;
    // The cell argument only rules out points outside the cells; the record loaded is that of the
    // current cell.
    m_records.Load(m_current);
    if (m_records.IsSelected(m_current))
        m_records.Deselect(m_current);
}

void CDatabaseGalleryGrid::SelectRange(std::int32_t cell, std::int32_t anchor) {
    if (anchor < 0) {
        m_records.Select(cell);
        return;
    }
    // Both ends are included in either order: cell 7 with anchor 4 selects 4 to 7. Nothing is
    // deselected here, so callers clear first when the range is to replace the selection.
    for (std::int32_t i = std::min(cell, anchor); i <= std::max(cell, anchor); ++i)
        m_records.Select(i);
}

bool CDatabaseGalleryGrid::Move(GalleryKey key, bool ctrl) {
    const std::int32_t row = m_current / m_columns;
    const std::int32_t column = m_current % m_columns;
    const std::int32_t rowStart = row * m_columns;
    // The last row may be short: with 10 cells in 4 columns, row 2 runs from 8 to 9.
    const std::int32_t rowEnd = std::min(rowStart + m_columns, m_count) - 1;
    switch (key) {
    case GalleryKey::PageUp: {
        if (m_firstRow == 0)
            return false;
        m_firstRow = std::max(0, m_firstRow - m_pageRows);
        const std::int32_t lastPageRow = m_firstRow + m_pageRows - 1;
        // The current cell moves only if its row falls below the new page, and then keeps its
        // column.
        if (row > lastPageRow)
            m_current = lastPageRow * m_columns + column;
        return true;
    }
    case GalleryKey::PageDown:
        if (m_firstRow >= m_lastFirstRow)
            return false;
        m_firstRow = std::min(m_lastFirstRow, m_firstRow + m_pageRows);
        // Keeping the column can pass the last cell of a short row, which Key clamps afterwards.
        // With 10 cells, 4 columns and 1 page row, cell 7 moves to 11 and ends at 9.
        if (row < m_firstRow)
            m_current = m_firstRow * m_columns + column;
        return true;
    case GalleryKey::End:
        if (ctrl) {
            m_current = m_count - 1;
            m_firstRow = m_lastFirstRow;
            return true;
        }
        if (m_current == rowEnd)
            return false;
        m_current = rowEnd;
        return true;
    case GalleryKey::Home:
        if (ctrl) {
            m_current = 0;
            m_firstRow = 0;
            return true;
        }
        if (m_current == rowStart)
            return false;
        m_current = rowStart;
        return true;
    case GalleryKey::Left:
        // Left and Right stop at the ends of the row and do not wrap into the neighbouring one.
        if (m_current <= rowStart)
            return false;
        --m_current;
        return true;
    case GalleryKey::Right:
        if (m_current >= rowEnd)
            return false;
        ++m_current;
        return true;
    case GalleryKey::Up:
        if (m_current - m_columns < 0)
            return false;
        m_current -= m_columns;
        return true;
    case GalleryKey::Down:
        // There must be a cell directly below: with 10 cells in 4 columns, Down from 6 is refused
        // although row 2 exists.
        if (m_current + m_columns >= m_count)
            return false;
        m_current += m_columns;
        return true;
    case GalleryKey::Other:
        return false;
    }
    return false;
}

bool CDatabaseGalleryGrid::Key(GalleryKey key, GalleryModifiers modifiers) {
    if (key == GalleryKey::Other)
        return false;
    // The key still counts as handled, but Move is not reached, as its row bounds need at least
    // one cell.
    if (m_count < 1)
        return true;
    if (!modifiers.shift) {
        // Happens before the move is tried, so a key without shift clears the selection even when
        // the current cell cannot move.
        m_records.Deselect(-1);
        m_anchor = -1;
    } else if (m_anchor < 0) {
        // Taken before Move, so the range starts at the cell the user leaves.
        m_anchor = m_current;
    }
    if (Move(key, modifiers.ctrl)) {
        m_current = Clamp(m_current);
        KeepCurrentVisible();
        m_firstRow = std::min(m_firstRow, m_lastFirstRow);
        CheckInvariants();
        m_records.MakeCurrent(m_current);
    }
    if (m_anchor >= 0) {
        // The range is rebuilt on each key so that it can shrink: from anchor 4, going right to 6
        // and back to 5 leaves 4 and 5 selected.
        m_records.Deselect(-1);
        SelectRange(m_current, m_anchor);
    }
    return true;
}

bool CDatabaseGalleryGrid::IsCellSelected(std::int32_t cell) const {
    if (m_records.SelectedCount() > 0)
        return m_records.IsSelected(cell);
    return cell == m_current;
}

GalleryCellRect CDatabaseGalleryGrid::CellRect(std::int32_t cell) const {
    const std::int32_t column = cell % m_columns;
    // Counted from the first row shown, so cells scrolled off the top get a negative y. With 4
    // columns and first row 1, cell 9 lies at x 148, one cell height down.
    const std::int32_t row = cell / m_columns - m_firstRow;
    return {column * kCellWidth, row * m_cellHeight, kCellWidth, m_cellHeight};
}

void CDatabaseGalleryGrid::CheckInvariants() const {
    // Call this only once the rows, the first row and the current cell have all been brought into
    // line. With NDEBUG defined the assertions compile to nothing, so no behaviour may depend on
    // them.
    assert(m_columns >= 1 && m_visibleRows >= 1 && m_pageRows >= 1);
    assert(m_pageRows <= m_visibleRows);
    assert(m_firstRow >= 0 && m_firstRow <= m_lastFirstRow);
    assert(m_count == 0 ? m_current == 0 : (m_current >= 0 && m_current < m_count));
}

} // namespace ostra
