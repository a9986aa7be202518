// The filter names of the correlation unit's wheels.
#include <data-server/correlation/model/fcs_filter_name_table.h>

#include <cstddef>
#include <new>

namespace ostra {

// Rows and slots are zero-based, and each row grows to its own length. The name is copied into a
// local string first, so a failed copy returns before the table is touched.
bool CFcsFilterNameTable::SetName(std::int32_t row, std::int32_t column, std::string_view name) {
    if (row < 0 || column < 0)
        return false;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    CSafeString text;
    if (!text.Assign(name))
        return false;
    try {
        if (m_rows.size() <= r)
            m_rows.resize(r + 1);
        // On an empty table, row 2 and column 3 give three rows: the first two without slots, the
        // last with four.
        if (m_rows[r].size() <= c)
            m_rows[r].resize(c + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_rows[r][c] = std::move(text);
    return true;
}

// The pointer refers into m_rows, so it must not be kept across a SetName that adds rows or a
// Clear.
const std::vector<CSafeString>* CFcsFilterNameTable::RowAt(std::int32_t row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)];
}

std::int32_t CFcsFilterNameTable::GetCount(std::int32_t row) const {
    const std::vector<CSafeString>* slots = RowAt(row);
    return slots ? static_cast<std::int32_t>(slots->size()) : 0;
}

bool CFcsFilterNameTable::GetName(std::int32_t row, std::int32_t column, CSafeString& name) const {
    // Emptied before the bounds check, so a failed lookup cannot leave the caller's earlier text
    // behind.
    name.Empty();
    const std::vector<CSafeString>* slots = RowAt(row);
    if (!slots || column < 0 || static_cast<std::size_t>(column) >= slots->size())
        return false;
    name = (*slots)[static_cast<std::size_t>(column)];
    return true;
}

} // namespace ostra
