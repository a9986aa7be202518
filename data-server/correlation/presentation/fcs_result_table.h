// CFcsResultTable: the result table of a correlation window: one row per curve of the document's
// data container (every repeat of every correlation and, with two repeats or more, their
// average), 23 columns of measurement data and fit results with their colours. The row order is
// by repeat (the correlations of one measurement item side by side) or by correlation. Cells are
// made when a row is drawn or exported and remade only after a mark.
//
// User-interface thread only; the container locks itself per call.
#pragma once

#include <data-server/correlation/presentation/fcs_result_grid.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostra {

class CFcsDataContainer;
class CFcsTableDialogBar;

inline constexpr std::int32_t kFcsTableColumns = 23;
// The column that exists but is never shown.
inline constexpr std::int32_t kFcsOutliersColumn = 22;

struct FcsTableColumnInfo {
    std::uint32_t titleId;
    std::int32_t presetWidth;
    FcsGridAlignment alignment;
};
const FcsTableColumnInfo& FcsTableColumn(std::int32_t column);

// The chamber cell of a curve: the chamber row's letter (from row 26 on its number) and the
// column, else the position's number.
std::string FormatTableChamber(std::int32_t cell, std::int32_t row, std::int32_t column,
                               std::int32_t position);

// The number of rows the container's curves give.
std::int32_t FcsTableRowCount(CFcsDataContainer& data);

class CFcsResultTable final : public CFcsResultGrid {
public:
    CFcsResultTable() = default;
    // Null: every row is empty.
    void SetContainer(CFcsDataContainer* data) { m_data = data; }
    CFcsDataContainer* GetContainer() const { return m_data; }

    bool FillRow(std::int32_t row) override;
    bool SetSize(std::int32_t rows, std::int32_t columns) override;
    bool IsVisibleRowSelected(std::int32_t visibleRow) const override;
    bool HasSelection() const override;

    // The row map for `rows` rows in the current order.
    void BuildRowMap(std::int32_t rows);
    // (correlation index, repeat); (-1, 0) outside the map.
    std::pair<std::int32_t, std::int32_t> GetRowCurve(std::int32_t row) const;
    // The row of a curve (repeat -1: the average row, or the only row of a single repeat); -1
    // when it has none.
    std::int32_t FindRow(std::int32_t index, std::int32_t repeat) const;
    // A changed curve: its row's shown flag again and its cells remade at the next use; false
    // when the curve has no row (the whole table must be rebuilt).
    bool RefreshCurveRow(std::int32_t index, std::int32_t repeat);
    // Every row shown exactly while its curve holds data.
    void UpdateAllRowsShown();

    bool GetOrderByCorrelation() const { return m_orderByCorrelation; }
    void SetOrderByCorrelation(bool byCorrelation);
    std::uint32_t GetOutliersColor() const { return m_outliersColor; }
    std::uint32_t GetUnsuccessfulFitColor() const { return m_unsuccessfulFitColor; }
    std::uint32_t GetFixedParameterColor() const { return m_fixedParameterColor; }
    void SetOutliersColor(std::uint32_t color);
    void SetUnsuccessfulFitColor(std::uint32_t color);
    void SetFixedParameterColor(std::uint32_t color);

    // Counts the rows filled (a hook for the rebuild benchmark).
    std::int64_t GetFillCount() const { return m_fillCount; }

private:
    void SetColor(std::uint32_t& member, std::uint32_t color);
    void FillTexts(std::int32_t row, std::int32_t index, std::int32_t repeat);
    void FillColors(std::int32_t row, std::int32_t index, std::int32_t repeat);

    CFcsDataContainer* m_data = nullptr;
    std::vector<std::int32_t> m_rowIndex;
    std::vector<std::int32_t> m_rowRepeat;
    std::uint32_t m_outliersColor = kWhite;
    std::uint32_t m_unsuccessfulFitColor = kWhite;
    std::uint32_t m_fixedParameterColor = kWhite;
    bool m_orderByCorrelation = false;
    std::int64_t m_fillCount = 0;
};

// The table bar's choices: which columns show (the outliers' never), the colours.
void ApplyTableBarColumns(CFcsResultTable& table, const CFcsTableDialogBar& bar);
void ApplyTableBarColors(CFcsResultTable& table, const CFcsTableDialogBar& bar);

} // namespace ostra
