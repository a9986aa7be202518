/*
 * Ties each grid row to one curve of the data container and makes that row's texts and colours on
 * demand. SetSize builds the row map, two parallel arrays holding a correlation index and a repeat
 * per row, before the grid takes its new size. FillRow looks the curve up there and hands it to
 * FillTexts and FillColors. A changed colour, order or curve only takes fill marks away, so cells
 * are remade at the next FillRow. FcsTableRowCount and BuildRowMap have to agree on the rows a
 * curve takes.
 */
#include <data-server/correlation/presentation/fcs_result_table.h>

#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_curve_facts.h>
#include <data-server/correlation/presentation/fcs_table_curves.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>

#include <QDateTime>
#include <QLocale>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace ostra {

namespace {

using A = FcsGridAlignment;

// Indexed by column number, and FillTexts and FillColors write to the same numbers as literals (11
// to 13 the diffusion times, 14 to 16 the particle fractions), so moving an entry means changing
// both. An entry too few would still compile and leave zeroes at the end.
constexpr std::array<FcsTableColumnInfo, kFcsTableColumns> kFcsResultTableColumns{{
    {StringId::kFcsTableNumberTitle, 50, A::Right},
    {StringId::kFcsTableDateTitle, 75, A::Left},
    {StringId::kFcsTableTimeTitle, 80, A::Left},
    {StringId::kFcsTableCarrierTitle, 50, A::Right},
    {StringId::kFcsTableChamberTitle, 60, A::Left},
    {StringId::kFcsTableKineticsTitle, 50, A::Right},
    {StringId::kFcsTableChannelTitle, 100, A::Left},
    {StringId::kFcsTableResultTypeTitle, 80, A::Left},
    {StringId::kFcsTableCountsPerMoleculeTitle, 80, A::Right},
    {StringId::kFcsTableCountRateTitle, 80, A::Right},
    {StringId::kFcsTableComponentsTitle, 80, A::Right},
    {StringId::kFcsTableDiffusionTime1Title, 70, A::Right},
    {StringId::kFcsTableDiffusionTime2Title, 70, A::Right},
    {StringId::kFcsTableDiffusionTime3Title, 70, A::Right},
    {StringId::kFcsTableParticles1Title, 70, A::Right},
    {StringId::kFcsTableParticles2Title, 70, A::Right},
    {StringId::kFcsTableParticles3Title, 70, A::Right},
    {StringId::kFcsTableNumberParticlesTitle, 70, A::Right},
    {StringId::kFcsTableCorrelationTitle, 70, A::Right},
    {StringId::kFcsTableStructureTitle, 70, A::Right},
    {StringId::kFcsTableTripletFractionTitle, 70, A::Right},
    {StringId::kFcsTableTripletTimeTitle, 70, A::Right},
    {StringId::kFcsTableOutliersTitle, 70, A::Right},
}};

// The format must hold one floating-point conversion. Longer results are cut at 63 characters.
std::string FcsResultTablePrinted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Callers cast to long: the format is %ld, and a plain int would be ambiguous between the two
// overloads.
std::string FcsResultTablePrinted(const char* format, long value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Out-of-range columns give the nearest end: -1 the first entry, 30 the entry at 22.
const FcsTableColumnInfo& FcsTableColumn(std::int32_t column) {
    return kFcsResultTableColumns[std::size_t(std::clamp(column, 0, kFcsTableColumns - 1))];
}

// The cell number only decides which form is used and does not appear in the text. Row 2, column 4
// gives "C / 5", and row 26, column 4 gives "27 / 5".
std::string FormatTableChamber(std::int32_t cell, std::int32_t row, std::int32_t column,
                               std::int32_t position) {
    char text[48];
    if (cell >= 0 && row >= 0 && column >= 0) {
        // Row 25 is the last with a letter, 'Z'.
        if (row < 26)
            std::snprintf(text, sizeof text, "%c / %ld", char('A' + row), long(column) + 1);
        else
            std::snprintf(text, sizeof text, "%ld / %ld", long(row) + 1, long(column) + 1);
        return text;
    }
    // One negative value among the three is enough to fall back to the list position, counted from
    // 1.
    return FcsResultTablePrinted("%ld", long(position) + 1);
}

void ApplyTableBarColumns(CFcsResultTable& table, const CFcsTableDialogBar& bar) {
    // The column index is cast straight to FcsColumn, so that enumeration has to keep this table's
    // numbering.
    for (std::int32_t c = 0; c < kFcsTableColumns; ++c)
        table.SetColumnShown(c, c != kFcsOutliersColumn && bar.IsColumnShown(FcsColumn(c)) != 0);
}

void ApplyTableBarColors(CFcsResultTable& table, const CFcsTableDialogBar& bar) {
    // The selection colour is just stored in the grid. The three below are written into the cells
    // by FillColors, so a new value there marks all rows for refilling.
    table.SetSelectionColor(std::uint32_t(bar.GetSelectionColor()));
    table.SetOutliersColor(std::uint32_t(bar.GetOutliersColor()));
    table.SetUnsuccessfulFitColor(std::uint32_t(bar.GetUnsuccessfulFitColor()));
    table.SetFixedParameterColor(std::uint32_t(bar.GetFixedFitParameterColor()));
}

std::int32_t FcsTableRowCount(CFcsDataContainer& data) {
    std::int32_t rows = 0;
    const std::int32_t total = data.GetTotalNumberCorrelations();
    for (std::int32_t gi = 0; gi < total; ++gi) {
        // A correlation without repeats still takes one row. Three repeats take four, the fourth
        // for the average.
        const std::int32_t r = std::max(1, data.GetDataSetRepeatCount(gi));
        rows += r >= 2 ? r + 1 : 1;
    }
    return rows;
}

bool CFcsResultTable::SetSize(std::int32_t rows, std::int32_t columns) {
    // Read before the grid's SetSize, which changes the column count.
    const bool first = GetColumnCount() == 0;
    BuildRowMap(rows);
    if (!CFcsResultGrid::SetSize(rows, columns))
        return false;
    // The grid can come out empty although its SetSize succeeded, hence the second test. Later
    // calls on a grid that has columns skip the presets and the profile.
    if (first && GetColumnCount() > 0) {
        for (std::int32_t c = 0; c < std::min(columns, kFcsTableColumns); ++c) {
            SetColumnAlignment(c, kFcsResultTableColumns[std::size_t(c)].alignment);
            SetPresetWidth(c, kFcsResultTableColumns[std::size_t(c)].presetWidth);
            SetColumnTitle(c, FindResourceText(kFcsResultTableColumns[std::size_t(c)].titleId));
        }
        // The profile comes last so that its widths and order replace the presets. A failed load
        // does not fail SetSize.
        SetColumnShown(kFcsOutliersColumn, false);
        (void)LoadFlags();
    }
    return true;
}

void CFcsResultTable::BuildRowMap(std::int32_t rows) {
    // Rows beyond the last curve keep index -1, and FillRow then gives them nothing but their
    // number.
    m_rowIndex.assign(std::size_t(std::max(0, rows)), -1);
    m_rowRepeat.assign(std::size_t(std::max(0, rows)), 0);
    if (!m_data)
        return;
    const FcsTableCurves curves(*m_data);
    const std::int32_t total = m_data->GetTotalNumberCorrelations();
    std::int32_t row = 0;
    // Counts on past the end without storing, so a `rows` smaller than the curves need just cuts
    // the map off.
    const auto put = [&](std::int32_t gi, std::int32_t repeat) {
        if (row < rows) {
            m_rowIndex[std::size_t(row)] = gi;
            m_rowRepeat[std::size_t(row)] = repeat;
        }
        ++row;
    };
    // Two correlations with two repeats each give (0,0) (0,1) (0,-1) (1,0) (1,1) (1,-1), where -1
    // is the average.
    if (m_orderByCorrelation) {
        for (std::int32_t gi = 0; gi < total; ++gi) {
            const std::int32_t r = m_data->GetDataSetRepeatCount(gi);
            if (r < 2) {
                put(gi, 0);
                continue;
            }
            for (std::int32_t k = 0; k < r; ++k)
                put(gi, k);
            put(gi, -1);
        }
        return;
    }
    // The same two correlations as one item give (0,0) (1,0) (0,1) (1,1) (0,-1) (1,-1).
    for (std::int32_t gi = 0; gi < total;) {
        // The cap keeps a last item from running past the total. The loop advances by this size,
        // so it has to be at least 1.
        const std::int32_t size = std::min(curves.GetCorrelationsPerItem(gi), total - gi);
        // The first correlation's repeat count stands for the whole item.
        const std::int32_t r = m_data->GetDataSetRepeatCount(gi);
        if (r < 2) {
            for (std::int32_t c = 0; c < size; ++c)
                put(gi + c, 0);
        } else {
            // The extra pass at k == r writes the average rows.
            for (std::int32_t k = 0; k <= r; ++k)
                for (std::int32_t c = 0; c < size; ++c)
                    put(gi + c, k < r ? k : -1);
        }
        gi += size;
    }
}

std::pair<std::int32_t, std::int32_t> CFcsResultTable::GetRowCurve(std::int32_t row) const {
    if (row < 0 || row >= std::int32_t(m_rowIndex.size()))
        return {-1, 0};
    return {m_rowIndex[std::size_t(row)], m_rowRepeat[std::size_t(row)]};
}

std::int32_t CFcsResultTable::FindRow(std::int32_t index, std::int32_t repeat) const {
    if (index < 0)
        return -1;
    std::int32_t only = -1, rowsOfIndex = 0;
    for (std::size_t row = 0; row < m_rowIndex.size(); ++row) {
        if (m_rowIndex[row] != index)
            continue;
        ++rowsOfIndex;
        only = std::int32_t(row);
        if (m_rowRepeat[row] == repeat)
            return std::int32_t(row);
    }
    // A single repeat is stored as repeat 0, so a request for -1 finds no exact match and takes
    // the curve's only row. With several rows, an unknown repeat gives -1.
    return repeat == -1 && rowsOfIndex == 1 ? only : -1;
}

bool CFcsResultTable::RefreshCurveRow(std::int32_t index, std::int32_t repeat) {
    const std::int32_t row = FindRow(index, repeat);
    if (row < 0 || !m_data)
        return false;
    // The repeat is read back from the map because FindRow may have turned -1 into the single
    // repeat 0.
    const auto [gi, r] = GetRowCurve(row);
    SetRowShown(row, FcsTableCurves(*m_data).IsCurvePresent(gi, r));
    SetRowFilled(row, false);
    return true;
}

void CFcsResultTable::UpdateAllRowsShown() {
    // Held as a row number, since changing shown flags renumbers the visible rows.
    const std::int32_t current = VisibleRowToRow(GetCurrentRow());
    for (std::int32_t row = 0; row < GetRowCount(); ++row) {
        const auto [gi, repeat] = GetRowCurve(row);
        SetRowShown(row, m_data && gi >= 0 && FcsTableCurves(*m_data).IsCurvePresent(gi, repeat));
    }
    // If the current row is now hidden, its old visible number is set again, against the new list.
    if (current >= 0 && IsRowShown(current))
        SetCurrentRow(RowToVisibleRow(current));
    else
        SetCurrentRow(GetCurrentRow());
}

// Goes from visible row to row to curve; a row without a curve counts as not selected.
bool CFcsResultTable::IsVisibleRowSelected(std::int32_t visibleRow) const {
    const auto [gi, repeat] = GetRowCurve(VisibleRowToRow(visibleRow));
    return m_data && gi >= 0 && FcsTableCurves(*m_data).IsCurveSelected(gi, repeat);
}

bool CFcsResultTable::HasSelection() const {
    return m_data && m_data->HasSelection();
}

// `member` is one of the three cell colours. An unchanged colour returns early, so the rows are
// not remade for nothing.
void CFcsResultTable::SetColor(std::uint32_t& member, std::uint32_t color) {
    if (member == color)
        return;
    member = color;
    InvalidateAllRows();
}

void CFcsResultTable::SetOutliersColor(std::uint32_t color) {
    SetColor(m_outliersColor, color);
}
void CFcsResultTable::SetUnsuccessfulFitColor(std::uint32_t color) {
    SetColor(m_unsuccessfulFitColor, color);
}
void CFcsResultTable::SetFixedParameterColor(std::uint32_t color) {
    SetColor(m_fixedParameterColor, color);
}

void CFcsResultTable::SetOrderByCorrelation(bool byCorrelation) {
    if (m_orderByCorrelation == byCorrelation)
        return;
    m_orderByCorrelation = byCorrelation;
    // Both orders hold the same curves, so the row count stays, but a row may now stand for
    // another curve and its cells are out of date.
    BuildRowMap(GetRowCount());
    InvalidateAllRows();
}

bool CFcsResultTable::FillRow(std::int32_t row) {
    // The fill writes to fixed columns up to 22, so a grid with fewer columns is refused.
    if (GetColumnCount() < kFcsTableColumns || row < 0 || row >= GetRowCount())
        return false;
    const auto [gi, repeat] = GetRowCurve(row);
    // Cleared first because FillTexts writes only the cells that have a value; old text would
    // otherwise remain.
    for (std::int32_t c = 0; c < kFcsTableColumns; ++c) {
        SetCellText(row, c, {});
        SetCellColor(row, c, kWhite);
    }
    // Numbers the row itself, not the visible row, so hidden rows leave gaps in the numbering.
    SetCellText(row, 0, FcsResultTablePrinted("%ld", long(row) + 1));
    if (m_data && gi >= 0) {
        FillTexts(row, gi, repeat);
        FillColors(row, gi, repeat);
    }
    // Rows without a curve are marked too, or they would be filled again at each use.
    SetRowFilled(row, true);
    ++m_fillCount;
    return true;
}

void CFcsResultTable::FillTexts(std::int32_t row, std::int32_t gi, std::int32_t repeat) {
    CFcsDataContainer& data = *m_data;
    const double date = data.GetMeasureDate(gi, repeat);
    if (date != 0 && std::isfinite(date)) {
        const QDateTime when = FcsLocalDateTime(date);
        const QLocale locale;
        SetCellText(row, 1, locale.toString(when.date(), QLocale::ShortFormat).toStdString());
        SetCellText(row, 2, locale.toString(when.time(), QLocale::LongFormat).toStdString());
    }
    SetCellText(row, 3, FcsResultTablePrinted("%ld", long(data.GetDataSetIndex(gi)) + 1));
    SetCellText(row, 4,
                FormatTableChamber(data.GetPositionCell(gi), data.GetPositionRow(gi),
                                   data.GetPositionColumn(gi), data.GetPositionListIndex(gi)));
    SetCellText(row, 5, FcsResultTablePrinted("%ld", long(data.GetKineticsIndex(gi)) + 1));
    CSafeString name;
    if (data.GetCorrelationName(gi, name) && name.GetString())
        SetCellText(row, 6, name.GetString());
    if (FcsTableCurves(data).IsAverageCurve(gi, repeat))
        SetCellText(row, 7, FindResourceText(StringId::kFcsTableAverageText));
    // Scaled by a thousandth: 2500 shows as "2.500". Zero, negative and NaN values leave the cell
    // blank.
    const double cpm = data.GetCountsPerMolecule(gi, repeat);
    if (cpm > 0)
        SetCellText(row, 8, FcsResultTablePrinted("%.3lf", cpm * 0.001));
    const double rate = data.GetMeanCountRate(gi, repeat);
    if (rate > 0)
        SetCellText(row, 9, FcsResultTablePrinted("%.3lf", rate * 0.001));
    const std::int32_t n = data.GetFitNumberComponents(gi, repeat);
    if (n >= 0)
        SetCellText(row, 10, FcsResultTablePrinted("%ld", long(n)));
    // State 2 counts as fitted here, so its values are shown, while FillColors gives the row the
    // unsuccessful-fit colour.
    const bool fitted = data.GetFitState(gi, repeat) != 0;
    const bool cross = IsFcsCrossCorrelation(data, gi);
    if (fitted) {
        const std::array<double, 3> times{data.GetFitDiffusionTime1(gi, repeat),
                                          data.GetFitDiffusionTime2(gi, repeat),
                                          data.GetFitDiffusionTime3(gi, repeat)};
        const std::array<double, 3> fractions{data.GetFitFraction1(gi, repeat),
                                              data.GetFitFraction2(gi, repeat),
                                              data.GetFitFraction3(gi, repeat)};
        // Two components fill columns 11, 12, 14 and 15. A time of 0.00005 shows as "50", a
        // fraction of 0.25 as "25.0".
        for (std::int32_t k = 0; k < 3; ++k) {
            if (n < k + 1)
                continue;
            SetCellText(row, 11 + k, FcsResultTablePrinted("%.0lf", times[std::size_t(k)] * 1e6));
            SetCellText(row, 14 + k,
                        FcsResultTablePrinted("%.1lf", fractions[std::size_t(k)] * 100));
        }
        if (!cross)
            SetCellText(row, 17,
                        FcsResultTablePrinted("%.3lf", data.GetFitNumberParticles(gi, repeat)));
        SetCellText(row, 19, FcsResultTablePrinted("%.1lf", data.GetFitStructureParam(gi, repeat)));
        if (data.GetUseTriplet(gi, repeat)) {
            SetCellText(
                row, 20,
                FcsResultTablePrinted("%.0lf", data.GetFitTripletFraction(gi, repeat) * 100));
            SetCellText(
                row, 21,
                FcsResultTablePrinted("%.2lf", data.GetFitTripletLifetime(gi, repeat) * 1e6));
        }
    }
    // For a cross-correlation column 17 is computed rather than read from its own fit, and does
    // not depend on `fitted`. NaN leaves it blank.
    if (cross) {
        const double particles =
            FcsCrossParticleNumber(data, gi, repeat, FcsAutoCorrelationMatch::First);
        if (!std::isnan(particles))
            SetCellText(row, 17, FcsResultTablePrinted("%.3lf", particles));
    }
    // Four particles give 1 + 1/4, "1.250". The bound keeps zero, negative and NaN values out of
    // the division.
    const double own = data.GetFitNumberParticles(gi, repeat);
    if (own >= 1e-20)
        SetCellText(row, 18, FcsResultTablePrinted("%.3lf", 1 + 1 / own));
    // Counted per correlation, so its repeats and average show the same number.
    const std::int32_t outliers = data.GetNumberOutliers(gi);
    if (outliers >= 1)
        SetCellText(row, 22, FcsResultTablePrinted("%ld", long(outliers)));
}

void CFcsResultTable::FillColors(std::int32_t row, std::int32_t gi, std::int32_t repeat) {
    CFcsDataContainer& data = *m_data;
    std::uint32_t rowColor = kWhite;
    bool hasRowColor = false;
    if (data.GetNumberOutliers(gi) >= 1) {
        rowColor = m_outliersColor;
        hasRowColor = true;
    }
    // Tested after the outliers so that the unsuccessful fit wins when both apply.
    if (data.GetFitState(gi, repeat) == 2) {
        rowColor = m_unsuccessfulFitColor;
        hasRowColor = true;
    }
    // A row colour covers all cells and hides the fixed-parameter colours.
    if (hasRowColor) {
        for (std::int32_t c = 0; c < kFcsTableColumns; ++c)
            SetCellColor(row, c, rowColor);
        return;
    }
    // A parameter type of 0 means fixed.
    const auto fixedIf = [&](std::int32_t column, bool fixed) {
        SetCellColor(row, column, fixed ? m_fixedParameterColor : kWhite);
    };
    fixedIf(11, data.GetFitDiffusionTime1Type(gi, repeat) == 0);
    fixedIf(12, data.GetFitDiffusionTime2Type(gi, repeat) == 0);
    fixedIf(13, data.GetFitDiffusionTime3Type(gi, repeat) == 0);
    fixedIf(14, data.GetFitFraction1Type(gi, repeat) == 0);
    fixedIf(15, data.GetFitFraction2Type(gi, repeat) == 0);
    fixedIf(16, data.GetFitFraction3Type(gi, repeat) == 0);
    const bool particlesFixed = data.GetFitNumberParticlesType(gi, repeat) == 0;
    // Column 17 also needs channel B below 1. Column 18 derives from the fit's own particle
    // number, so the fixed type alone decides.
    fixedIf(17, particlesFixed && data.GetActiveCorrelationChannelB(gi, 0) < 1);
    fixedIf(18, particlesFixed);
    fixedIf(19, data.GetFitStructureParamType(gi, repeat) == 0);
    fixedIf(20, data.GetFitTripletFractionType(gi, repeat) == 0);
    fixedIf(21, data.GetFitTripletLifetimeType(gi, repeat) == 0);
}

} // namespace ostra
