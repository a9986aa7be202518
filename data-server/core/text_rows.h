// Tables of texts addressed by number: rows sorted by id, looked up by binary search.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace ostra {

// Whether a table's ids rise strictly (sorted, no repeats): the condition of FindRowText.
template <class Row>
constexpr bool RowsSortedById(std::span<const Row> rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1].id >= rows[i].id)
            return false;
    return true;
}

// The text of the row with `id`, or nullptr when the table has none.
template <class Row>
const char* FindRowText(std::span<const Row> rows, std::uint32_t id) {
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const Row& row, std::uint32_t v) { return row.id < v; });
    return it != rows.end() && it->id == id ? it->text : nullptr;
}

} // namespace ostra
