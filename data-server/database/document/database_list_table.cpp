// The record table of the database list.
#include <data-server/database/document/database_list_table.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>

#include <algorithm>

namespace ostra {

// Fills the grid with one row of texts per record and applies a column layout to it, while the
// selection stays in the document and is only asked for here. Fill has to run before BuildColumns,
// because the column descriptors and measures are taken from the filled table. Row numbers seen
// from outside count records from 0, whereas cell row 0 holds the header.
bool CDatabaseListTable::IsRowSelected(std::int32_t row) const {
    return m_document.IsRecordSelected(row);
}

std::int32_t CDatabaseListTable::GetSelectedCount() const {
    return m_document.GetSelectedCount();
}

bool CDatabaseListTable::Fill() {
    const CDatabaseDocument::ReadPass pass(m_document);
    const std::int32_t count = m_document.GetRecordCount();
    m_ids.clear();
    if (!Resize(kListColumnCount, count + 1))
        return false;
    ListRow row;
    for (std::int32_t i = 0; i < count; ++i) {
        // A record that cannot be positioned ends the filling without making it fail; m_ids is
        // then shorter than the record count.
        if (!ReadListRow(m_document, i, row))
            break;
        m_ids.push_back(m_document.MoveToRecord(i) ? m_document.GetCurrentRecordId() : -1);
        for (std::int32_t c = 0; c < kListColumnCount; ++c) {
            const std::string& text = row[std::size_t(c)];
            if (!text.empty() && !SetCell(c, i + 1, text.c_str()))
                return false;
        }
    }
    return true;
}

// The order of the steps matters: descriptors must exist before positions and visibility are set,
// and both header texts and visibility must be in place before measuring, which skips the cells of
// hidden columns. Automatic widths come from those measures.
void CDatabaseListTable::BuildColumns(const ListColumnLayout& layout, const MeasureText& measure) {
    for (std::int32_t c = 0; c < kListColumnCount; ++c)
        (void)SetCell(c, 0, DatabaseText(ListColumns()[std::size_t(c)].header));
    EnsureDescriptors();
    // Each call swaps two columns. Going from left to right over a permutation, no later swap
    // touches a position already set.
    for (std::int32_t position = 0; position < kListColumnCount; ++position)
        SetColumnAtPosition(position, layout.order[std::size_t(position)]);
    for (std::int32_t c = 0; c < kListColumnCount; ++c)
        SetColumnVisible(c, layout.visible[std::size_t(c)]);
    MeasureColumns(measure);
    if (layout.autoArrange)
        AutoArrangeWidths();
    else
        for (std::int32_t c = 0; c < kListColumnCount; ++c)
            SetColumnWidth(c, layout.widths[std::size_t(c)]);
}

ListColumnLayout CDatabaseListTable::CurrentLayout() const {
    ListColumnLayout layout;
    for (std::int32_t i = 0; i < kListColumnCount; ++i) {
        const std::size_t at = std::size_t(i);
        layout.order[at] = GetColumnAtPosition(i); // i as a display position
        layout.widths[at] = GetColumnWidth(i);     // i as a list column
        layout.visible[at] = IsColumnVisible(i);
    }
    return layout;
}

// A binary search, so m_ids must be ascending. With ids 3, 5, 9 and `id` 6 the first larger one is
// at index 2 and the result is row 1; `id` 2, like an empty list, gives 0.
std::int32_t CDatabaseListTable::LastRowNotAfter(std::int32_t id) const {
    const auto after = std::upper_bound(m_ids.begin(), m_ids.end(), id);
    return after == m_ids.begin() ? 0 : std::int32_t(after - m_ids.begin()) - 1;
}

} // namespace ostra
