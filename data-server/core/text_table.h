// CTextTable: a two-dimensional table of texts that converts to and from TAB and line-break
// separated text (the clipboard text of diagrams and tables, and the table export).
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CSafeString;

// Cells are addressed as (row, column) from 0; an empty cell holds no text. Every column has
// exactly GetRowCount() cells. A table that cannot grow reports "System is low on memory."
// (0x13007005) and stays as it was.
class OSTRA_EXPORT CTextTable {
public:
    CTextTable() = default;
    virtual ~CTextTable() = default;
    CTextTable(const CTextTable&) = delete;
    CTextTable& operator=(const CTextTable&) = delete;

    std::int32_t GetRowCount() const { return m_rowCount; }
    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(m_columns.size()); }

    virtual void RemoveAll();
    // Exactly rows x columns, keeping the cells inside; new cells are empty.
    bool Resize(std::int32_t rows, std::int32_t columns);
    // Grows the table to hold the cell when needed; a null text empties the cell.
    bool SetCell(std::int32_t row, std::int32_t column, const char* text);
    // The cell's text; null for an empty cell or a position outside the table.
    const char* GetCell(std::int32_t row, std::int32_t column) const;
    // Empties `out`, then copies the cell's text into it; false outside the table.
    bool GetCellString(CSafeString& out, std::int32_t row, std::int32_t column) const;
    // Removes the rows from n on when n is below the row count; keeps the columns.
    bool SetRowCount(std::int32_t n);
    bool RemoveRow(std::int32_t row);
    bool Copy(const CTextTable& other);

    // One line per row ended by CR LF, the fields separated by one TAB; no columns: "".
    bool ToText(CSafeString& out) const;
    // The reverse: TAB moves to the next column; CR, LF, CR LF or LF CR end the row. Text after
    // the last separator is the last cell; a text ending with a separator adds no cell.
    bool FromText(const CSafeString& text);
    // Cuts every cell at its line breaks and spreads the pieces over consecutive rows of its
    // column; the next source row starts below the tallest cell of the one before.
    bool SplitMultiLineCells();

private:
    using Cell = std::optional<std::string>;
    std::int32_t m_rowCount = 0;
    std::vector<std::vector<Cell>> m_columns; // m_columns[column][row]
};

} // namespace ostra
