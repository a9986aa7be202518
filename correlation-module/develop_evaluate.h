// CDevelopEvaluate: the result handling page of the Method Optimization window apart from its
// window (template 178): the start values of the curve fit for each correlation (14 rows, one
// column per correlation: one with one channel, else channel 1, channel 2 and cross) and what is
// displayed, saved automatically and printed after a measurement.
//
// The cells are kept as their texts; Apply reads each one of a measured correlation, refuses a
// text that is no plain number within its row's range (message 1060 with the row's message, the
// table's focus on the cell), rounds the rest to the row's step, writes the rounded text back and
// stores it in the data server's units (seconds, fractions of 1).
// User-interface thread only.
#pragma once

#include <correlation-module/develop_page.h>
#include <correlation-module/fcs_control_scales.h>

#include <array>
#include <cstdint>
#include <string>

namespace fluctor {

inline constexpr int kFitTableId = 1164;
inline constexpr int kMaxFitColumns = 3;

struct DevelopEvaluateValues {
    std::int32_t averageType = 1;
    std::int32_t outlierTest = 0;
    std::int32_t printMode = 0; // off, full, standard, compressed
    // count rate, correlation curve, count-rate histogram, pulse-density histogram
    std::array<bool, 4> display{true, true, false, false};
    std::array<bool, 4> save{true, true, false, false};
    bool displayFit = true;
    bool saveFit = true;
    std::int32_t filter = 0;
    bool driftCorrection = false;
};

class CDevelopEvaluate final : public CDevelopPage {
public:
    using Cells = std::array<std::array<std::string, kMaxFitColumns>, kFitParameterRows>;

    CDevelopEvaluate(CFcsDataServer& server, IDevelopHost& host);

    DevelopEvaluateValues values;
    Cells cells;

    void Init();
    bool Apply(int mode) override;
    bool OnActivate() override;
    void OnPageEvent(std::int32_t code, const platform::Variant* value) override;
    void RefreshTitles();
    void FillTable();
    void LoadOptions();

    // ---- what the window shows ----
    int Columns() const { return m_channels == 1 ? 1 : kMaxFitColumns; }
    const std::string& Title(int column) const { return m_titles[At(column)]; }
    bool ColumnEnabled(int column) const { return m_columnEnabled[At(column)]; }
    // (7, 2), (8, 0) and (8, 1) hold nothing: the particles of the cross-correlation are in row 8.
    static bool CellEnabled(int row, int column);
    // The cell Apply refused last; row -1 when none.
    int FocusRow() const { return m_focusRow; }
    int FocusColumn() const { return m_focusColumn; }
    std::int32_t Components(int column) const { return m_components[At(column)]; }

private:
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    void FillColumn(std::int32_t column);
    bool ReadColumn(int column, std::array<double, kFitParameterRows>& read,
                    std::array<bool, kFitParameterRows>& empty);

    std::array<std::string, kMaxFitColumns> m_titles;
    std::array<bool, kMaxFitColumns> m_columnEnabled{};
    std::array<std::int32_t, kMaxFitColumns> m_components{};
    int m_focusRow = -1;
    int m_focusColumn = -1;
};

} // namespace fluctor
