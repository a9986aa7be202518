// The compressed report's table pieces.
#include <data-server/correlation/presentation/fcs_report_table.h>

#include <data-server/correlation/presentation/fcs_result_grid.h>

#include <algorithm>

namespace ostra {

namespace {

// The grid numbers its alignments left, centred, right; the documentation table left, right,
// centred.
std::int32_t TableAlignment(FcsGridAlignment alignment) {
    // Maps by name, since the numeric values of the two enumerations differ. A value outside the
    // three cases also ends up centred.
    switch (alignment) {
    case FcsGridAlignment::Left:
        return CDocuTable::kLeft;
    case FcsGridAlignment::Right:
        return CDocuTable::kRight;
    case FcsGridAlignment::Centred:
        break;
    }
    return CDocuTable::kCentred;
}

} // namespace

bool ExportGridToDocuTable(CFcsResultGrid& grid, CDocuTable& table, bool currentOnly,
                           bool selectedOnly) {
    // Translates display order into grid columns. If positions 0 and 2 are shown and hold grid
    // columns 4 and 1, the vector is {4, 1}, and table column 0 takes its title and cells from
    // grid column 4.
    std::vector<std::int32_t> columns; // grid column of each shown display position
    for (std::int32_t p = 0; p < grid.GetColumnCount(); ++p)
        if (grid.IsColumnShown(p))
            columns.push_back(grid.GetDisplayedColumn(p));
    const std::int32_t visible = grid.GetShownRowCount();
    if (columns.empty() || visible <= 0)
        return false;
    const std::int32_t current = grid.GetCurrentRow();
    const bool anySelected = grid.HasSelection();
    std::vector<std::int32_t> rows;
    for (std::int32_t k = 0; k < visible; ++k) {
        // Both filters must pass, so with both flags set the current row is taken if it is
        // selected or nothing is.
        const bool currentOk = !currentOnly || k == current;
        const bool selectedOk =
            !selectedOnly || grid.IsVisibleRowSelected(k) || (!anySelected && k == current);
        if (currentOk && selectedOk)
            rows.push_back(k);
    }
    // The column count is read back because the loops below address the table by it.
    if (!table.SetSize(std::int32_t(rows.size()), std::int32_t(columns.size())) ||
        table.GetColumns() != std::int32_t(columns.size()))
        return false;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const FcsGridColumn* column = grid.Column(columns[c]);
        (void)table.SetHeading(std::int32_t(c), column->title.c_str());
        (void)table.SetAlignment(std::int32_t(c), TableAlignment(column->alignment));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Selection and current row use visible row numbers, while filling and cell text need the
        // underlying grid row, hence the conversion.
        const std::int32_t row = grid.VisibleRowToRow(rows[r]);
        if (grid.NeedsFill(row) && !grid.FillRow(row))
            return false;
        for (std::size_t c = 0; c < columns.size(); ++c)
            (void)table.SetCell(std::int32_t(r), std::int32_t(c),
                                grid.GetCellText(row, columns[c]).c_str());
    }
    return true;
}

std::vector<DocuTablePiece> CutDocuTable(const CDocuTable& table, std::int32_t pageWidth,
                                         std::int32_t rowsPerBand) {
    std::vector<DocuTablePiece> pieces;
    // A step of 0 would keep the row loop from ever advancing.
    if (rowsPerBand < 1)
        return pieces;
    const std::int32_t columns = table.GetColumns();
    // With 25 rows and 10 per band the bands are [0, 10), [10, 20) and [20, 25).
    for (std::int32_t row = 0; row < table.GetRows(); row += rowsPerBand) {
        const std::int32_t endRow = std::min(row + rowsPerBand, table.GetRows());
        for (std::int32_t column = 0; column < columns;) {
            // The first column is taken without a width check, so each pass advances even for an
            // oversized column. Widths 40, 50, 30, 90 on a page of 100 give [0, 2), since 90 fits
            // and 120 does not, then [2, 3) and [3, 4).
            std::int32_t end = column + 1;
            std::int32_t width = table.GetColumnWidth(column);
            while (end < columns && width + table.GetColumnWidth(end) <= pageWidth)
                width += table.GetColumnWidth(end++);
            pieces.push_back({column, end, row, endRow});
            column = end;
        }
    }
    return pieces;
}

} // namespace ostra
