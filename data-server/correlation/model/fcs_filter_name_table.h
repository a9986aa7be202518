// CFcsFilterNameTable: the names of the filters of a few filter wheels, one row per wheel and
// one column per wheel position (column c holds the filter at position c + 1).
//
// Writing beyond the end grows the table with empty slots; a slot never written reads as an
// empty name. Every operation reports success instead of throwing. One thread at a time.
#pragma once

#include <data-server/core/safe_string.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostra {

class CFcsFilterNameTable {
public:
    // FALSE for a negative row or column, or when memory runs out (the table as it was).
    bool SetName(std::int32_t row, std::int32_t column, std::string_view name);
    // The number of slots of a row; 0 for a row outside the table.
    std::int32_t GetCount(std::int32_t row) const;
    // The name at a slot: FALSE and an empty name outside the table, TRUE and the name (empty
    // for a slot never written) inside it.
    bool GetName(std::int32_t row, std::int32_t column, CSafeString& name) const;
    void Clear() { std::vector<std::vector<CSafeString>>().swap(m_rows); }

private:
    const std::vector<CSafeString>* RowAt(std::int32_t row) const;

    std::vector<std::vector<CSafeString>> m_rows;
};

} // namespace ostra
