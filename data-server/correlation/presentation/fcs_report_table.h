// The compressed report's table: the visible part of the result grid copied into a
// documentation table, and that table cut into pieces that fit a printed page.
#pragma once

#include <data-server/printing/documentation/docu_table.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CFcsResultGrid;

// The shown columns in display order (their titles and alignments) and the rows taken: every
// visible row, or only the current one, or only the selected ones (the current one when nothing
// is selected). Rows are filled first when needed. False when the grid has no shown column or
// visible row, a fill fails or the table cannot be sized.
bool ExportGridToDocuTable(CFcsResultGrid& grid, CDocuTable& table, bool currentOnly,
                           bool selectedOnly);

// One piece of a table: columns [firstColumn, endColumn) of rows [firstRow, endRow).
struct DocuTablePiece {
    std::int32_t firstColumn = 0;
    std::int32_t endColumn = 0;
    std::int32_t firstRow = 0;
    std::int32_t endRow = 0;
    bool operator==(const DocuTablePiece&) const = default;
};

// The pieces of `table` in print order: row bands of `rowsPerBand` rows (the last one shorter),
// each cut into column bands whose widths add up to at most `pageWidth` (a column wider than the
// page alone). Nothing when rowsPerBand is below 1.
std::vector<DocuTablePiece> CutDocuTable(const CDocuTable& table, std::int32_t pageWidth,
                                         std::int32_t rowsPerBand);

} // namespace ostra
