/*
 * Keeps the state of a result table apart from any drawing: cells, column records, hidden rows,
 * scroll positions and mouse drags. Two numberings run side by side. Rows and columns index the
 * stored data, while visible rows and positions count what is displayed. In m_columns the order
 * field at index p names the column displayed at position p, whereas the other fields at index c
 * describe column c itself. SetSize comes first and clears the metrics, so SetMetrics and a layout
 * call must follow before rows can be hit or scrolled. Rows are filled on demand and the column
 * arrangement is kept in the profile.
 */
#include <data-server/correlation/presentation/fcs_result_grid.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <new>
#include <string>

namespace ostra {

namespace {

// GetCellText returns a reference, so a cell outside the grid needs a string that outlives the
// call.
const std::string kEmpty;

// Appends the number to the stem: "FcsColumnsOrder" and 3 give "FcsColumnsOrder3". LoadFlags and
// SaveFlags must build the same keys, or stored settings are not found again.
std::string ProfileKey(const char* stem, std::int32_t i) {
    return stem + std::to_string(i);
}

} // namespace

// This body fills nothing and reports failure, so with it ExportText stops at the first shown row
// that still needs filling.
bool CFcsResultGrid::FillRow(std::int32_t /*row*/) {
    return false;
}

// Negative counts become 0. Cell texts, colors, text widths and filled marks start afresh, while
// column records and row visibility survive for the indices that remain.
bool CFcsResultGrid::SetSize(std::int32_t rows, std::int32_t columns) {
    rows = std::max(0, rows);
    columns = std::max(0, columns);
    try {
        // m_columnCount still holds the old count here and marks where the new records start; it
        // is updated only after the loops below.
        const bool columnsGrow = columns > m_columnCount;
        m_columns.resize(std::size_t(columns));
        if (columnsGrow)
            for (std::int32_t i = m_columnCount; i < columns; ++i)
                m_columns[std::size_t(i)].order = i;
        // Entries that point past the new count would break the permutation.
        for (std::int32_t i = 0; i < columns; ++i)
            if (m_columns[std::size_t(i)].order >= columns)
                for (std::int32_t j = 0; j < columns; ++j)
                    m_columns[std::size_t(j)].order = j;
        // Resize instead of assign: rows hidden before stay hidden, and only added rows start as
        // shown.
        m_rowShown.resize(std::size_t(rows), 1);
        m_rowFilled.assign(std::size_t(rows), 0);
        m_cellColors.assign(std::size_t(rows) * std::size_t(columns), kWhite);
        m_cells.assign(std::size_t(rows) * std::size_t(columns), std::string());
        m_cellWidths.assign(std::size_t(rows) * std::size_t(columns), -1);
        // Both counts must be set before RebuildVisibleRows and LoadFlags, which loop over them.
        m_columnCount = columns;
        m_rowCount = rows;
        RebuildVisibleRows();
        if (columnsGrow)
            (void)LoadFlags();
    } catch (const std::bad_alloc&) {
        // After a failed allocation the grid becomes an empty one whose arrays agree with its
        // counts, since a part of them may already have had the new size. The single entry in
        // m_rowToVisible is the same end entry that RebuildVisibleRows writes for zero rows.
        m_columns.clear();
        m_rowShown.clear();
        m_rowFilled.clear();
        m_cellColors.clear();
        m_cells.clear();
        m_cellWidths.clear();
        m_visibleRows.clear();
        m_rowToVisible.assign(1, 0);
        m_columnCount = 0;
        m_rowCount = 0;
    }
    // The row height is 0 again, so RowAtY finds no row until SetMetrics is called. Any drag in
    // progress is dropped too, as its position might no longer exist.
    m_horizontalScroll = m_headerHeight = m_rowHeight = 0;
    m_currentRow = m_topRow = m_partlyVisibleRows = m_fullyVisibleRows = 0;
    m_totalWidth = m_viewWidth = 0;
    m_resizeColumn = m_resizePosition = m_moveColumn = 0;
    return true;
}

// Builds both directions of the row mapping. With four rows and row 1 hidden, m_visibleRows is {0,
// 2, 3} and m_rowToVisible is {0, 1, 1, 2, 3}: a hidden row maps to the place of the next shown
// row, and the extra last entry holds the number of shown rows.
void CFcsResultGrid::RebuildVisibleRows() {
    m_visibleRows.clear();
    m_rowToVisible.assign(std::size_t(m_rowCount) + 1, 0);
    for (std::int32_t row = 0; row < m_rowCount; ++row) {
        m_rowToVisible[std::size_t(row)] = std::int32_t(m_visibleRows.size());
        if (m_rowShown[std::size_t(row)])
            m_visibleRows.push_back(row);
    }
    m_rowToVisible[std::size_t(m_rowCount)] = std::int32_t(m_visibleRows.size());
}

// False for a row outside the grid, so the -1 that VisibleRowToRow may return never asks for a
// fill.
bool CFcsResultGrid::NeedsFill(std::int32_t row) const {
    return row >= 0 && row < m_rowCount && !m_rowFilled[std::size_t(row)];
}

void CFcsResultGrid::SetRowFilled(std::int32_t row, bool filled) {
    if (row >= 0 && row < m_rowCount)
        m_rowFilled[std::size_t(row)] = filled ? 1 : 0;
}

// Only the marks are cleared; the old texts stay in the cells until a fill overwrites them.
void CFcsResultGrid::InvalidateAllRows() {
    std::fill(m_rowFilled.begin(), m_rowFilled.end(), 0);
}

std::int32_t CFcsResultGrid::VisibleRowToRow(std::int32_t visibleRow) const {
    if (visibleRow < 0 || visibleRow >= std::int32_t(m_visibleRows.size()))
        return -1;
    return m_visibleRows[std::size_t(visibleRow)];
}

// A negative row yields the number of shown rows, a row past the end yields -1. For a hidden row
// the result is the place of the next shown one, so check IsRowShown when that matters.
std::int32_t CFcsResultGrid::RowToVisibleRow(std::int32_t row) const {
    if (m_rowToVisible.empty())
        return row < 0 ? 0 : -1;
    if (row < 0 || row >= m_rowCount)
        return row < 0 ? m_rowToVisible.back() : -1;
    return m_rowToVisible[std::size_t(row)];
}

bool CFcsResultGrid::IsRowShown(std::int32_t row) const {
    return row >= 0 && row < m_rowCount && m_rowShown[std::size_t(row)];
}

// An unchanged state returns early because the rebuild walks over all rows.
void CFcsResultGrid::SetRowShown(std::int32_t row, bool shown) {
    if (row < 0 || row >= m_rowCount || bool(m_rowShown[std::size_t(row)]) == shown)
        return;
    m_rowShown[std::size_t(row)] = shown ? 1 : 0;
    RebuildVisibleRows();
}

// Takes a column index, not a display position; only the order field of the record is read by
// position. The pointer goes stale when SetSize resizes m_columns.
const FcsGridColumn* CFcsResultGrid::Column(std::int32_t column) const {
    return column >= 0 && column < m_columnCount ? &m_columns[std::size_t(column)] : nullptr;
}

FcsGridColumn* CFcsResultGrid::Column(std::int32_t column) {
    return column >= 0 && column < m_columnCount ? &m_columns[std::size_t(column)] : nullptr;
}

void CFcsResultGrid::SetColumnShown(std::int32_t column, bool shown) {
    if (auto* c = Column(column))
        c->shown = shown;
}

void CFcsResultGrid::SetColumnAlignment(std::int32_t column, FcsGridAlignment alignment) {
    if (auto* c = Column(column))
        c->alignment = alignment;
}

void CFcsResultGrid::SetColumnTitle(std::int32_t column, std::string title) {
    if (auto* c = Column(column))
        c->title = std::move(title);
}

// Overwrites the current width as well, so a width read from the profile is lost unless LoadFlags
// runs afterwards.
void CFcsResultGrid::SetPresetWidth(std::int32_t column, std::int32_t width) {
    if (auto* c = Column(column))
        c->minimumWidth = c->naturalWidth = c->width = width;
}

// Translates a position to a column through the order field, with -1 for a position outside the
// grid. Column turns that -1 into null, which is how the position-based methods below handle bad
// positions.
std::int32_t CFcsResultGrid::GetDisplayedColumn(std::int32_t position) const {
    const auto* record = Column(position);
    return record ? record->order : -1;
}

bool CFcsResultGrid::IsColumnShown(std::int32_t position) const {
    const auto* c = Column(GetDisplayedColumn(position));
    return c && c->shown;
}

std::int32_t CFcsResultGrid::GetColumnWidth(std::int32_t position) const {
    const auto* c = Column(GetDisplayedColumn(position));
    return c ? c->width : 0;
}

// Limits the width to 0 from below, not to kMinimumWidth; that limit is applied by the drag in
// OnButtonUp and by LoadFlags.
void CFcsResultGrid::SetColumnWidth(std::int32_t position, std::int32_t width) {
    if (auto* c = Column(GetDisplayedColumn(position)))
        c->width = std::max(0, width);
}

// Cells are stored row by row: with 5 columns, row 2, column 3 is index 13. A cell outside the
// grid gets the array size, which the index checks of the callers reject; this relies on the cell
// arrays all having the same length.
std::size_t CFcsResultGrid::CellIndex(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return m_cells.size();
    return std::size_t(row) * std::size_t(m_columnCount) + std::size_t(column);
}

void CFcsResultGrid::SetCellText(std::int32_t row, std::int32_t column, std::string text) {
    const std::size_t i = CellIndex(row, column);
    if (i < m_cells.size()) {
        m_cells[i] = std::move(text);
        // The stored width belonged to the old text; -1 marks it as unknown.
        m_cellWidths[i] = -1;
    }
}

std::int32_t CFcsResultGrid::GetCellTextWidth(std::int32_t row, std::int32_t column) const {
    const std::size_t i = CellIndex(row, column);
    return i < m_cellWidths.size() ? m_cellWidths[i] : -1;
}

void CFcsResultGrid::SetCellTextWidth(std::int32_t row, std::int32_t column, std::int32_t width) {
    const std::size_t i = CellIndex(row, column);
    if (i < m_cellWidths.size())
        m_cellWidths[i] = width;
}

const std::string& CFcsResultGrid::GetCellText(std::int32_t row, std::int32_t column) const {
    const std::size_t i = CellIndex(row, column);
    return i < m_cells.size() ? m_cells[i] : kEmpty;
}

void CFcsResultGrid::SetCellColor(std::int32_t row, std::int32_t column, std::uint32_t color) {
    const std::size_t i = CellIndex(row, column);
    if (i < m_cellColors.size())
        m_cellColors[i] = color;
}

// Unlike SetCellColor this takes a visible row and a display position, and maps both to stored
// indices first.
std::uint32_t CFcsResultGrid::GetCellColor(std::int32_t visibleRow, std::int32_t position) const {
    const std::size_t i = CellIndex(VisibleRowToRow(visibleRow), GetDisplayedColumn(position));
    return i < m_cellColors.size() ? m_cellColors[i] : kWhite;
}

// Adds the three color bytes, 0 to 765 in total, and ignores the top byte. 0x808080 gives 384 and
// so white text, 0x818181 gives 387 and does not.
bool CFcsResultGrid::IsTextWhiteOn(std::uint32_t background) {
    const std::uint32_t sum =
        (background & 0xFF) + ((background >> 8) & 0xFF) + ((background >> 16) & 0xFF);
    return sum < 385;
}

void CFcsResultGrid::SetMetrics(std::int32_t headerHeight, std::int32_t rowHeight) {
    m_headerHeight = std::max(0, headerHeight);
    m_rowHeight = std::max(0, rowHeight);
}

void CFcsResultGrid::AutoSizeColumns() {
    for (auto& c : m_columns)
        c.width = c.naturalWidth;
}

// Derives the row counts and the total width from the current metrics, so it has to run again
// after a change of widths, metrics or shown columns.
void CFcsResultGrid::Layout(std::int32_t width, std::int32_t height) {
    m_totalWidth = 0;
    for (const auto& c : m_columns)
        if (c.shown)
            m_totalWidth += c.width;
    m_viewWidth = std::max(0, width);
    const std::int32_t h = m_rowHeight;
    const std::int32_t body = height - m_headerHeight;
    // Rounds up to count a row that is cut off, while the next line rounds down. A body of 105
    // with rows of 20 gives 6 and 5. A body smaller than nothing ends at 0.
    m_partlyVisibleRows = h > 0 ? std::max(0, (body + h - 1) / h) : 0;
    m_fullyVisibleRows = h > 0 ? std::max(0, body / h) : 0;
}

// Each bar takes room from the other direction, so one can make the other necessary. Take 300 by
// 200 with a header and rows of 20, columns 290 wide, 10 rows and bars of 16: the columns fit but
// only 9 rows do, the vertical bar leaves 284, and now the columns need a bar too.
FcsGridScrollBars CFcsResultGrid::LayoutWithScrollBars(std::int32_t width, std::int32_t height,
                                                       std::int32_t barWidth,
                                                       std::int32_t barHeight) {
    FcsGridScrollBars bars{false, false, width, height};
    // Captures by reference, so both tests see the sizes as reduced so far; rowsFit also depends
    // on the latest Layout call.
    const auto columnsFit = [&] { return m_totalWidth <= bars.width; };
    const auto rowsFit = [&] { return GetShownRowCount() <= m_fullyVisibleRows; };
    Layout(bars.width, bars.height);
    if (!columnsFit()) {
        bars.horizontal = true;
        bars.height -= barHeight;
        Layout(bars.width, bars.height);
        if (!rowsFit()) {
            bars.vertical = true;
            bars.width -= barWidth;
        }
    } else if (!rowsFit()) {
        bars.vertical = true;
        bars.width -= barWidth;
        Layout(bars.width, bars.height);
        if (!columnsFit()) {
            bars.horizontal = true;
            bars.height -= barHeight;
        }
    }
    bars.width = std::max(0, bars.width);
    bars.height = std::max(0, bars.height);
    // The last bar added has not been laid out yet, and this call brings the row counts and view
    // width in line with the returned size.
    Layout(bars.width, bars.height);
    return bars;
}

FcsGridScrollRange CFcsResultGrid::GetScrollRange(bool vertical) const {
    if (vertical)
        return {std::max(0, GetShownRowCount() - m_fullyVisibleRows), m_fullyVisibleRows, m_topRow};
    // The range lets the view scroll half its width past the last column: a total of 500 in a view
    // of 300 gives 500 + 150 - 300 = 350.
    return {std::max(0, m_totalWidth + m_viewWidth / 2 - m_viewWidth), m_viewWidth,
            m_horizontalScroll};
}

// Clamps to the shown rows and scrolls just far enough to bring the row into full view. With 5
// full rows and top row 0, choosing row 7 makes 3 the top row, so rows 3 to 7 are visible.
void CFcsResultGrid::SetCurrentRow(std::int32_t visibleRow) {
    const std::int32_t visible = GetShownRowCount();
    m_currentRow = visible > 0 ? std::clamp(visibleRow, 0, visible - 1) : 0;
    if (m_currentRow < m_topRow)
        m_topRow = m_currentRow;
    // Before the first layout no row fits; the current row is then the top one.
    const std::int32_t page = std::max(1, m_fullyVisibleRows);
    if (m_currentRow > m_topRow + page - 1)
        m_topRow = m_currentRow - page + 1;
    m_topRow = std::max(0, m_topRow);
}

void CFcsResultGrid::SetTopRow(std::int32_t visibleRow) {
    // The upper limit keeps the last page full. It is negative when fewer rows are shown than fit,
    // so the limit to 0 has to come last.
    m_topRow = std::max(0, std::min(visibleRow, GetShownRowCount() - m_fullyVisibleRows));
}

void CFcsResultGrid::SetHorizontalScroll(std::int32_t pixels) {
    m_horizontalScroll = std::max(0, pixels);
}

// The result is in view coordinates and is negative for a position scrolled out to the left.
std::int32_t CFcsResultGrid::PositionLeft(std::int32_t position) const {
    std::int32_t x = -m_horizontalScroll;
    for (std::int32_t p = 0; p < position; ++p)
        if (IsColumnShown(p))
            x += GetColumnWidth(p);
    return x;
}

// Tests right borders from left to right and returns the first within kBorderSlack, so where
// borders lie close together the left column wins.
std::int32_t CFcsResultGrid::ColumnBorderAt(std::int32_t x) const {
    std::int32_t right = -m_horizontalScroll;
    for (std::int32_t p = 0; p < m_columnCount; ++p) {
        if (!IsColumnShown(p))
            continue;
        right += GetColumnWidth(p);
        if (x >= right - kBorderSlack && x <= right + kBorderSlack)
            return p;
    }
    return -1;
}

std::int32_t CFcsResultGrid::PositionAt(std::int32_t x) const {
    std::int32_t left = -m_horizontalScroll;
    for (std::int32_t p = 0; p < m_columnCount; ++p) {
        if (!IsColumnShown(p))
            continue;
        const std::int32_t right = left + GetColumnWidth(p);
        if (x >= left && x < right)
            return p;
        left = right;
    }
    return -1;
}

// The value -1 covers the header, the space below the last row and a row height not yet set.
std::int32_t CFcsResultGrid::RowAtY(std::int32_t y) const {
    if (y < m_headerHeight || m_rowHeight <= 0)
        return -1;
    const std::int32_t visibleRow = m_topRow + (y - m_headerHeight) / m_rowHeight;
    return visibleRow < GetShownRowCount() ? visibleRow : -1;
}

// Starts one of three actions: a column resize near a border at any height, a column move where no
// row is hit, or a change of the current row. The resize and move members hold position + 1, so 0
// means that no drag is active.
FcsGridMouse CFcsResultGrid::OnButtonDown(std::int32_t x, std::int32_t y) {
    FcsGridMouse result;
    const std::int32_t border = ColumnBorderAt(x);
    if (border >= 0) {
        m_resizeColumn = border + 1;
        // The line is kept in content coordinates, with the scroll offset added, and starts at the
        // border itself rather than at x, so a press slightly beside the border adds no offset.
        m_resizePosition = PositionLeft(border) + GetColumnWidth(border) + m_horizontalScroll;
        result.capture = !m_lockFlag;
        return result;
    }
    const std::int32_t visibleRow = RowAtY(y);
    if (visibleRow < 0) {
        const std::int32_t position = PositionAt(x);
        if (position < 0)
            return result;
        m_moveColumn = position + 1;
    } else if (visibleRow != m_currentRow) {
        SetCurrentRow(visibleRow);
        result.currentRowChanged = true;
    }
    result.capture = true;
    return result;
}

FcsGridMouse CFcsResultGrid::OnMouseMove(std::int32_t x) {
    FcsGridMouse result;
    // With m_lockFlag set the line stays where it is; OnButtonUp then drops the resize without
    // changing a width.
    if (m_resizeColumn > 0 && !m_lockFlag)
        m_resizePosition = x + m_horizontalScroll;
    result.sizeCursor = m_resizeColumn > 0 || IsOverColumnBorder(x);
    return result;
}

FcsGridMouse CFcsResultGrid::OnButtonUp(std::int32_t x, std::int32_t clientWidth) {
    FcsGridMouse result;
    if (m_resizeColumn > 0) {
        const std::int32_t position = m_resizeColumn - 1;
        m_resizeColumn = 0;
        if (m_lockFlag)
            return result;
        // The inner max keeps the upper bound from falling below the lower one in a very narrow
        // view, which std::clamp does not allow.
        const std::int32_t line = std::clamp(m_resizePosition - m_horizontalScroll, kBorderSlack,
                                             std::max(kBorderSlack, clientWidth - 1));
        const std::int32_t oldRight = PositionLeft(position) + GetColumnWidth(position);
        if (line < oldRight) {
            // Shrinking takes from the dragged column first and then from shown columns to its
            // left, each down to kMinimumWidth. If that were 10, widths 50 and 60 with the line
            // moved 70 to the left would become 30 and 10. What no column can give is dropped.
            std::int32_t take = oldRight - line;
            for (std::int32_t p = position; p >= 0 && take > 0; --p) {
                if (!IsColumnShown(p))
                    continue;
                const std::int32_t width = GetColumnWidth(p);
                const std::int32_t taken = std::min(take, std::max(0, width - kMinimumWidth));
                SetColumnWidth(p, width - taken);
                take -= taken;
            }
        } else {
            SetColumnWidth(position, GetColumnWidth(position) + (line - oldRight));
        }
        result.layoutChanged = result.widthsChanged = true;
        return result;
    }
    if (m_moveColumn > 0) {
        const std::int32_t moved = m_moveColumn;
        m_moveColumn = 0;
        std::int32_t left = -m_horizontalScroll;
        for (std::int32_t p = 0; p < m_columnCount; ++p) {
            if (!IsColumnShown(p))
                continue;
            const std::int32_t width = GetColumnWidth(p);
            // The column goes in front of the first shown position whose middle lies right of x.
            // For a column from 0 to 100, releasing at 40 inserts before it, while 60 goes on to
            // the next.
            if (left + width / 2 > x) {
                if (MoveColumn(p + 1, moved))
                    result.layoutChanged = result.widthsChanged = true;
                break;
            }
            left += width;
        }
    }
    return result;
}

// Away from a border the position is -1, which becomes a null record and the result false.
bool CFcsResultGrid::AutoFitColumnAt(std::int32_t x) {
    const std::int32_t position = ColumnBorderAt(x);
    auto* c = Column(GetDisplayedColumn(position));
    if (!c)
        return false;
    c->width = c->naturalWidth;
    return true;
}

// Both arguments count from 1, and target names the position to insert before; one past the last
// means the end. Only order entries shift, the records stay with their columns. Order {0, 1, 2, 3}
// with moved 1 and target 4 becomes {1, 2, 0, 3}.
bool CFcsResultGrid::MoveColumn(std::int32_t target, std::int32_t moved) {
    const std::int32_t t = target - 1;
    const std::int32_t m = moved - 1;
    // Inserting before itself or before its right neighbour would leave the order as it is, so
    // both count as no move.
    if (m < 0 || m >= m_columnCount || t < 0 || t > m_columnCount || t == m || t == m + 1)
        return false;
    const std::int32_t column = m_columns[std::size_t(m)].order;
    if (t < m) {
        for (std::int32_t p = m; p > t; --p)
            m_columns[std::size_t(p)].order = m_columns[std::size_t(p - 1)].order;
        m_columns[std::size_t(t)].order = column;
    } else {
        for (std::int32_t p = m; p < t - 1; ++p)
            m_columns[std::size_t(p)].order = m_columns[std::size_t(p + 1)].order;
        m_columns[std::size_t(t - 1)].order = column;
    }
    return true;
}

// Resets the widths to their natural values first, so those are what is passed along with each
// profile read and what remains under m_lockFlag. The order is read in either case.
bool CFcsResultGrid::LoadFlags() {
    AutoSizeColumns();
    for (std::int32_t i = 1; i <= m_columnCount; ++i) {
        auto& c = m_columns[std::size_t(i - 1)];
        if (!m_lockFlag) {
            c.width = GetProfileLong(kProfileSection, ProfileKey("FcsColumnsWidth", i).c_str(),
                                     c.width, 0, kMaximumWidth);
            c.width = std::max(c.width, kMinimumWidth);
        }
        c.order = GetProfileLong(kProfileSection, ProfileKey("FcsColumnsOrder", i).c_str(), c.order,
                                 0, m_columnCount - 1);
    }
    // The order entries are stored one by one and may contradict each other. Read as 0, 2, 2 they
    // would show column 2 twice and column 1 not at all, so anything but a permutation falls back
    // to the plain order.
    std::vector<char> seen(std::size_t(m_columnCount), 0);
    bool permutation = true;
    for (const auto& c : m_columns) {
        if (c.order < 0 || c.order >= m_columnCount || seen[std::size_t(c.order)]) {
            permutation = false;
            break;
        }
        seen[std::size_t(c.order)] = 1;
    }
    if (!permutation)
        for (std::int32_t i = 0; i < m_columnCount; ++i)
            m_columns[std::size_t(i)].order = i;
    return true;
}

// Keys count from 1, the stored order values from 0. Under m_lockFlag the widths in the profile
// stay untouched, matching LoadFlags, which does not read them then.
void CFcsResultGrid::SaveFlags() const {
    for (std::int32_t i = 1; i <= m_columnCount; ++i) {
        const auto& c = m_columns[std::size_t(i - 1)];
        if (!m_lockFlag)
            (void)WriteProfileLong(kProfileSection, ProfileKey("FcsColumnsWidth", i).c_str(),
                                   c.width);
        (void)WriteProfileLong(kProfileSection, ProfileKey("FcsColumnsOrder", i).c_str(), c.order);
    }
}

// Writes the shown columns in display order and the shown rows, separated by tabs, with CR LF
// after each line. When a row cannot be filled it returns false and `text` keeps the lines written
// so far.
bool CFcsResultGrid::ExportText(std::string& text) {
    text.clear();
    bool first = true;
    for (std::int32_t p = 0; p < m_columnCount; ++p) {
        if (!IsColumnShown(p))
            continue;
        if (!first)
            text += '\t';
        first = false;
        // Works on a copy, since a title may hold line breaks that would split the header line;
        // the stored title keeps them.
        std::string title = Column(GetDisplayedColumn(p))->title;
        std::replace_if(
            title.begin(), title.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
        text += title;
    }
    text += "\r\n";
    for (std::int32_t v = 0; v < GetShownRowCount(); ++v) {
        const std::int32_t row = VisibleRowToRow(v);
        // The row is not marked as filled here. Unless FillRow does so through SetRowFilled, the
        // next export fills it again.
        if (NeedsFill(row) && !FillRow(row))
            return false;
        first = true;
        for (std::int32_t p = 0; p < m_columnCount; ++p) {
            if (!IsColumnShown(p))
                continue;
            if (!first)
                text += '\t';
            first = false;
            text += GetCellText(row, GetDisplayedColumn(p));
        }
        text += "\r\n";
    }
    return true;
}

} // namespace ostra
