// The grid of the image database list.
#include <data-server/database/document/database_record_table.h>

#include <algorithm>

namespace ostra {

namespace {
// Keeps the geometry of the list: the order, widths and visibility of the columns, the scroll
// position, the current row, and the dragging of borders and headers. One descriptor stands for
// each column, placed by display position and carrying the number of the list column it shows;
// these numbers are always meant to form a permutation. Measuring gives the row and header
// heights, LayOutClient derives from them what fits in the window, and hit tests and scrolling
// rely on both. Client x values become table x values by adding the horizontal offset. Dragged
// columns are remembered as position + 1, with 0 for no drag.
constexpr std::int32_t kBorderReach = 3;
} // namespace

void CDatabaseRecordTable::ResetContent() {
    m_descriptors.clear();
    m_headerHeight = m_rowHeight = m_firstRow = m_clientWidth = 0;
    m_splitterColumn = m_splitterX = m_movingColumn = m_offset = 0;
    m_currentRow = m_visibleRows = m_fullRows = m_totalWidth = 0;
    RemoveAll();
}

// Brings the number of descriptors in line with the table and keeps the order and widths of the
// columns that remain. With an unchanged count it does nothing, so a repeated call is cheap and
// loses no layout.
void CDatabaseRecordTable::EnsureDescriptors() {
    const std::size_t count = std::size_t(std::max(GetRowCount(), 0));
    if (m_descriptors.size() == count)
        return;
    const std::size_t kept = std::min(m_descriptors.size(), count);
    m_descriptors.resize(count);
    for (std::size_t i = kept; i < count; ++i)
        m_descriptors[i] = TableColumnDescriptor{0, 0, 0, 0, true, std::int32_t(i)};
    // A shrunk table keeps only the columns it still has, each once.
    std::vector<bool> seen(count, false);
    // First pass: numbers that no longer exist are marked -1. Order 2, 0, 1 cut to two columns
    // keeps 2, 0 and becomes -1, 0.
    for (std::size_t i = 0; i < kept; ++i) {
        std::int32_t& column = m_descriptors[i].column;
        if (column < 0 || std::size_t(column) >= count || seen[std::size_t(column)])
            column = -1;
        else
            seen[std::size_t(column)] = true;
    }
    // Second pass: each mark gets the lowest unused number, so -1, 0 becomes 1, 0. There are as
    // many unused numbers as marks, so the search for one stays inside `seen`.
    std::size_t next = 0;
    for (TableColumnDescriptor& descriptor : m_descriptors) {
        if (descriptor.column >= 0)
            continue;
        while (seen[next])
            ++next;
        descriptor.column = std::int32_t(next);
        seen[next] = true;
    }
}

// Finds the natural widths and the heights from the texts; the widths in use are left alone until
// AutoArrangeWidths or SetColumnWidth. A header of 60 x 14 gives 82; a cell of 90 x 12 raises that
// to 106, and the closing 4 makes 110.
void CDatabaseRecordTable::MeasureColumns(const MeasureText& measure) {
    EnsureDescriptors();
    m_headerHeight = 0;
    m_rowHeight = 0;
    const std::int32_t rows = DataRowCount();
    for (std::int32_t c = 0; c < DescriptorCount(); ++c) {
        // Descriptors are by display position; the measures belong to the list column.
        TableColumnDescriptor& d = m_descriptors[std::size_t(c)];
        d.naturalWidth = d.headerTextWidth = d.contentWidth = 0;
    }
    // An index by list column, since cells are addressed that way. It relies on the permutation: a
    // missing number would leave a null pointer here.
    std::vector<TableColumnDescriptor*> byColumn(m_descriptors.size());
    for (TableColumnDescriptor& d : m_descriptors)
        byColumn[std::size_t(d.column)] = &d;
    for (std::int32_t c = 0; c < DescriptorCount(); ++c) {
        TableColumnDescriptor& d = *byColumn[std::size_t(c)];
        const TableTextSize header = measure(GetCell(c, 0), true);
        d.headerTextWidth = header.width + header.height + 4;
        d.naturalWidth = header.width + header.height + 8;
        if (!d.visible)
            continue; // a hidden column is not drawn: neither its header nor its cells count
        m_headerHeight = std::max(m_headerHeight, header.height);
        for (std::int32_t r = 1; r <= rows; ++r) {
            const TableTextSize cell = measure(GetCell(c, r), false);
            m_rowHeight = std::max(m_rowHeight, cell.height);
            d.naturalWidth = std::max(d.naturalWidth, cell.width + cell.height + 4);
            d.contentWidth = std::max(d.contentWidth, cell.width + 4);
        }
    }
    for (TableColumnDescriptor& d : m_descriptors)
        d.naturalWidth += 4;
    m_headerHeight += 8;
    // The one added pixel also makes the row height at least 1 after measuring, even with no
    // records, so the divisions by it are defined.
    m_rowHeight += 1;
}

void CDatabaseRecordTable::AutoArrangeWidths() {
    for (TableColumnDescriptor& d : m_descriptors)
        d.width = std::max(d.naturalWidth, kLeastColumnWidth);
}

void CDatabaseRecordTable::SetColumnWidth(std::int32_t column, std::int32_t width) {
    for (TableColumnDescriptor& d : m_descriptors)
        if (d.column == column)
            d.width = std::max(width, kLeastColumnWidth);
}

std::int32_t CDatabaseRecordTable::GetColumnWidth(std::int32_t column) const {
    for (const TableColumnDescriptor& d : m_descriptors)
        if (d.column == column)
            return d.width;
    return 0;
}

void CDatabaseRecordTable::SetColumnVisible(std::int32_t column, bool visible) {
    for (TableColumnDescriptor& d : m_descriptors)
        if (d.column == column)
            d.visible = visible;
}

bool CDatabaseRecordTable::IsColumnVisible(std::int32_t column) const {
    for (const TableColumnDescriptor& d : m_descriptors)
        if (d.column == column)
            return d.visible;
    return false;
}

// Swaps rather than inserts: with order 0, 1, 2, putting column 2 at position 0 gives 2, 1, 0.
// Numbers out of range are ignored.
void CDatabaseRecordTable::SetColumnAtPosition(std::int32_t position, std::int32_t column) {
    if (position < 0 || position >= DescriptorCount() || column < 0 || column >= DescriptorCount())
        return;
    // The column leaves the position it had, which takes the one this position showed; the
    // descriptors' measures and widths go with their columns.
    const auto it =
        std::find_if(m_descriptors.begin(), m_descriptors.end(),
                     [column](const TableColumnDescriptor& d) { return d.column == column; });
    // The search always finds the column, because the number is in range and the descriptors form
    // a permutation.
    std::swap(*it, m_descriptors[std::size_t(position)]);
}

std::int32_t CDatabaseRecordTable::GetColumnAtPosition(std::int32_t position) const {
    if (position < 0 || position >= DescriptorCount())
        return -1;
    return m_descriptors[std::size_t(position)].column;
}

// Both numbers count from 1, and the column goes in front of `target`; count + 1 means behind the
// last. A target equal to `source` or source + 1 would leave the order as it is and gives false.
bool CDatabaseRecordTable::MoveColumn(std::int32_t target, std::int32_t source) {
    const std::int32_t count = DescriptorCount();
    if (source < 1 || source > count || target < 1 || target > count + 1 || target == source ||
        target == source + 1)
        return false;
    const TableColumnDescriptor moving = m_descriptors[std::size_t(source - 1)];
    m_descriptors.erase(m_descriptors.begin() + (source - 1));
    // Computed for the list with the column already removed. With A B C D, source 1 and target 3
    // insert at index 1 and give B A C D; source 4 and target 2 also insert at index 1 and give A
    // D B C.
    const std::int32_t at = target > source ? target - 2 : target - 1;
    m_descriptors.insert(m_descriptors.begin() + at, moving);
    return true;
}

// Recomputes what depends on the client size. The total width is summed before the early return,
// so it is right even before any measuring.
void CDatabaseRecordTable::ComputeRows(std::int32_t clientWidth, std::int32_t clientHeight) {
    m_totalWidth = 0;
    for (const TableColumnDescriptor& d : m_descriptors)
        if (d.visible)
            m_totalWidth += d.width;
    m_clientWidth = clientWidth;
    if (m_rowHeight <= 0) {
        m_visibleRows = m_fullRows = 0;
        return;
    }
    const std::int32_t room = clientHeight - m_headerHeight;
    // Rounded up, so a partly shown last row counts as visible but not as full: room for 100
    // pixels with rows of 30 gives 4 visible and 3 full rows.
    m_visibleRows = std::max((room + m_rowHeight - 1) / m_rowHeight, 0);
    m_fullRows = std::max(room / m_rowHeight, 0);
    if (room < 0)
        m_visibleRows = m_fullRows = 0;
}

// Decides which scroll bars are needed, where each bar takes room from the other direction and can
// so make the second one necessary. It then recomputes the rows for the final size and pulls the
// scroll position back into range.
TableClientLayout CDatabaseRecordTable::LayOutClient(std::int32_t fullWidth,
                                                     std::int32_t fullHeight,
                                                     std::int32_t verticalBarWidth,
                                                     std::int32_t horizontalBarHeight) {
    TableClientLayout layout{fullWidth, fullHeight, false, false};
    // The rows fit only if at least a pixel is left below the last one: ten rows of 20 need more
    // than 200 pixels.
    const auto rowsDoNotFit = [this] { return m_visibleRows < DataRowCount() + 1; };
    ComputeRows(layout.width, layout.height);
    const bool rowsShort = rowsDoNotFit();
    if (m_totalWidth > layout.width) {
        layout.horizontalBar = true;
        layout.height -= horizontalBarHeight;
        if (rowsShort) {
            layout.verticalBar = true;
            layout.width -= verticalBarWidth;
        } else {
            // The horizontal bar has just taken some height, so rows that fitted before may not
            // fit now.
            ComputeRows(layout.width, layout.height);
            if (rowsDoNotFit()) {
                layout.verticalBar = true;
                layout.width -= verticalBarWidth;
            }
        }
    } else if (rowsShort) {
        layout.verticalBar = true;
        layout.width -= verticalBarWidth;
        ComputeRows(layout.width, layout.height);
        // The vertical bar has taken some width: columns of 495 fit into 500, but not into the 483
        // left beside a bar of 17.
        if (m_totalWidth > layout.width) {
            layout.horizontalBar = true;
            layout.height -= horizontalBarHeight;
        }
    }
    layout.width = std::max(layout.width, 0);
    layout.height = std::max(layout.height, 0);
    ComputeRows(layout.width, layout.height);
    // The outer maximum covers a table narrower than the window, whose difference is negative: the
    // offset is then 0.
    m_offset = std::max(std::min(m_offset, m_totalWidth - layout.width), 0);
    m_firstRow = std::max(std::min(m_firstRow, DataRowCount() - m_fullRows), 0);
    return layout;
}

// Clamps to the existing rows (0 for an empty table) and scrolls no further than needed. With 5
// full rows and first row 0, going to row 7 makes 3 the first row, so 3 to 7 are shown.
void CDatabaseRecordTable::SetCurrentRow(std::int32_t row) {
    m_currentRow = std::clamp(row, 0, std::max(DataRowCount() - 1, 0));
    if (m_currentRow < m_firstRow)
        m_firstRow = m_currentRow;
    else if (m_currentRow >= m_firstRow + m_fullRows)
        m_firstRow = m_currentRow - m_fullRows + 1;
    m_firstRow = std::max(m_firstRow, 0);
}

void CDatabaseRecordTable::SetFirstRow(std::int32_t row) {
    m_firstRow = std::max(std::min(row, DataRowCount() - m_fullRows), 0);
}

void CDatabaseRecordTable::SetHorizontalOffset(std::int32_t pixels) {
    // Only the lower end is limited here; the upper one depends on the client width and is applied
    // in LayOutClient.
    m_offset = std::max(pixels, 0);
}

TableScrollRange CDatabaseRecordTable::GetScrollRange(bool vertical) const {
    if (vertical)
        return {0, std::max(DataRowCount() - 1, 0), m_fullRows, m_firstRow};
    return {0, m_totalWidth, m_clientWidth, m_offset};
}

TableScrollRange CDatabaseRecordTable::ScrollBarRange(bool vertical) const {
    TableScrollRange range = GetScrollRange(vertical);
    if (!vertical)
        range.maximum += m_clientWidth / 2;
    return range;
}

// Gives the record's row, counted from 0 without the header, or -1 outside the rows. With a header
// of 22, rows of 13 and first row 4, y = 50 gives k = 2 and row 6.
std::int32_t CDatabaseRecordTable::HitRow(std::int32_t, std::int32_t y) const {
    if (y < m_headerHeight || m_rowHeight <= 0)
        return -1;
    const std::int32_t k = (y - m_headerHeight) / m_rowHeight;
    const std::int32_t row = m_firstRow + k;
    if (k >= m_visibleRows || row >= DataRowCount())
        return -1;
    return row;
}

// The right edge in table coordinates, with hidden columns adding nothing.
std::int32_t CDatabaseRecordTable::RightBorderAt(std::int32_t position) const {
    std::int32_t right = 0;
    for (std::int32_t p = 0; p <= position && p < DescriptorCount(); ++p)
        if (m_descriptors[std::size_t(p)].visible)
            right += m_descriptors[std::size_t(p)].width;
    return right;
}

// Gives the display position of the first shown column, from the left, whose right edge lies at
// most 2 pixels away, or -1.
std::int32_t CDatabaseRecordTable::BorderNear(std::int32_t tableX) const {
    std::int32_t right = 0;
    for (std::int32_t p = 0; p < DescriptorCount(); ++p) {
        const TableColumnDescriptor& d = m_descriptors[std::size_t(p)];
        if (!d.visible)
            continue;
        right += d.width;
        if (std::abs(tableX - right) < kBorderReach)
            return p;
    }
    return -1;
}

bool CDatabaseRecordTable::IsOverSplitter(std::int32_t x, std::int32_t) const {
    // While a border is being dragged the answer is true wherever the pointer is.
    return m_splitterColumn != 0 || BorderNear(x + m_offset) >= 0;
}

bool CDatabaseRecordTable::BeginColumnDrag(std::int32_t x, std::int32_t y, bool noResize) {
    // Borders are tested before the header and without regard to y, so near an edge a resize wins
    // over moving the column.
    const std::int32_t border = BorderNear(x + m_offset);
    if (border >= 0) {
        if (noResize)
            return false; // the widths follow the content: no border is dragged
        m_splitterColumn = border + 1;
        m_splitterX = RightBorderAt(border);
        return true;
    }
    if (y < 0 || y >= m_headerHeight)
        return false;
    // Starts at -m_offset, so the edges are in client coordinates and compare directly with x.
    std::int32_t left = -m_offset;
    for (std::int32_t p = 0; p < DescriptorCount(); ++p) {
        const TableColumnDescriptor& d = m_descriptors[std::size_t(p)];
        if (!d.visible)
            continue;
        if (x >= left && x < left + d.width) {
            m_movingColumn = p + 1;
            return true;
        }
        left += d.width;
    }
    return false;
}

bool CDatabaseRecordTable::DragSplitterTo(std::int32_t x, std::int32_t y) {
    if (m_splitterColumn == 0)
        return IsOverSplitter(x, y);
    // Kept in table coordinates, like the right edges it is compared with when the drag ends.
    m_splitterX = x + m_offset;
    return true;
}

std::optional<std::int32_t> CDatabaseRecordTable::DragLineX() const {
    if (m_splitterColumn == 0)
        return std::nullopt;
    // Keeps the line inside the client area, however far the pointer goes.
    return std::clamp(m_splitterX - m_offset, kBorderReach, std::max(m_clientWidth, kBorderReach));
}

bool CDatabaseRecordTable::EndColumnDrag(std::int32_t x) {
    if (m_splitterColumn != 0) {
        const std::int32_t position = m_splitterColumn - 1;
        // The same limits as in DragLineX, so the border ends up where the line was drawn.
        const std::int32_t border = std::clamp(m_splitterX - m_offset, kBorderReach,
                                               std::max(m_clientWidth, kBorderReach)) +
                                    m_offset;
        std::int32_t change = border - RightBorderAt(position);
        if (change >= 0) {
            m_descriptors[std::size_t(position)].width += change;
        } else {
            // Past the least width the shrink goes on in the shown columns to the left.
            for (std::int32_t p = position; p >= 0 && change < 0; --p) {
                TableColumnDescriptor& d = m_descriptors[std::size_t(p)];
                if (!d.visible)
                    continue;
                // With a change of -50 and a column 30 above the least width, it gives 30 and the
                // next shown column to the left up to 20. What no column can give is dropped.
                const std::int32_t take = std::min(-change, d.width - kLeastColumnWidth);
                // A column already below the least width makes `take` negative; it then gives
                // nothing and is not widened.
                d.width -= std::max(take, 0);
                change += std::max(take, 0);
            }
        }
        m_splitterColumn = 0;
        m_movingColumn = 0;
        return true;
    }
    if (m_movingColumn != 0) {
        const std::int32_t source = m_movingColumn;
        m_movingColumn = 0;
        std::int32_t left = 0;
        for (std::int32_t p = 0; p < DescriptorCount(); ++p) {
            const TableColumnDescriptor& d = m_descriptors[std::size_t(p)];
            if (!d.visible)
                continue;
            if (left + d.width / 2 > x + m_offset)
                return MoveColumn(p + 1, source);
            left += d.width;
        }
        return false; // right of the middle of the last column: nothing moves
    }
    return false;
}

} // namespace ostra
