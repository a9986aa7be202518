/*
 * Moves fit start values and display, save and print options between this page and the current
 * measurement parameters in the data server. The fit table has one column per correlation. One row
 * table drives both directions: filling multiplies a stored value by the row's factor, and
 * applying divides by it again. Which columns are titled, enabled and written depends on the
 * correlation flags of the instrumentation page. Applying first checks the measured columns and
 * only then writes, so a refused cell leaves the stored parameters untouched. Until the table and
 * options have been loaded, applying does nothing and reports success.
 */
#include <correlation-module/develop_evaluate.h>

#include <correlation-module/develop_conf.h>
#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>

#include <cmath>

namespace fluctor {

namespace {

using Parameters = ostra::IOleFcsMeasureParameters;
using platform::MemberInfo;

// One fit parameter: its cell's row, its members, the factor from the stored value to the shown
// one, and the rule of its cell.
struct FitRow {
    // Index into `cells`. Rows 0, 12 and 13 have no entry in the table because they are handled
    // separately.
    int row;
    const MemberInfo* value;
    // Stored as 0 when the cell carries a number; another value shows as a blank cell.
    const MemberInfo* type;
    double shown;
    // Limits and rounding step are in shown units, so they apply to the typed number before it is
    // divided by `shown`. Each limit is a multiple of the step, so rounding an accepted value
    // keeps it in range.
    double min, max, step;
    int message;
};

// A stored 0.00005 appears as 50, and a typed 50 is stored as 0.00005 again.
constexpr double kMicro = 1e6;
constexpr double kPercent = 100;

// The order matters to the user: a column is checked from top to bottom, and the first bad cell is
// the one reported.
const FitRow kFitRows[] = {
    {1, &Parameters::FitDiffusionTime1, &Parameters::FitDiffusionTime1Type, kMicro, 1, 10000, 1,
     IDS_CELL_DIFFUSION_TIME},
    {2, &Parameters::FitDiffusionTime2, &Parameters::FitDiffusionTime2Type, kMicro, 1, 10000, 1,
     IDS_CELL_DIFFUSION_TIME},
    {3, &Parameters::FitDiffusionTime3, &Parameters::FitDiffusionTime3Type, kMicro, 1, 10000, 1,
     IDS_CELL_DIFFUSION_TIME},
    {4, &Parameters::FitFraction1, &Parameters::FitFraction1Type, kPercent, 0, 100, 1,
     IDS_CELL_FRACTION},
    {5, &Parameters::FitFraction2, &Parameters::FitFraction2Type, kPercent, 0, 100, 1,
     IDS_CELL_FRACTION},
    {6, &Parameters::FitFraction3, &Parameters::FitFraction3Type, kPercent, 0, 100, 1,
     IDS_CELL_FRACTION},
    // Row 7 holds the particles of the auto-correlations, row 8 those of the cross-correlation.
    {7, &Parameters::FitNumberParticles, &Parameters::FitNumberParticlesType, 1, 0.001, 1000, 0.001,
     IDS_CELL_PARTICLES},
    {9, &Parameters::FitStructureParam, &Parameters::FitStructureParamType, 1, 0.1, 100, 0.1,
     IDS_CELL_STRUCTURE},
    {10, &Parameters::FitTripletFraction, &Parameters::FitTripletFractionType, kPercent, 0, 100, 1,
     IDS_CELL_TRIPLET_FRACTION},
    {11, &Parameters::FitTripletLifetime, &Parameters::FitTripletLifetimeType, kMicro, 0.01, 100,
     0.01, IDS_CELL_TRIPLET_TIME},
};
constexpr int kParticlesRow = 7;
constexpr int kCrossParticlesRow = 8;
constexpr int kDevelopEvaluateCrossColumn = 2;
constexpr std::int32_t kWriteToMethodEvent = 16;

// Both kinds of particle number share one stored member, indexed by column; only the cell differs.
// Columns 0 and 1 use row 7, column 2 uses row 8. Reading, filling and writing must all go through
// this mapping to meet at the same cell.
int CellRow(const FitRow& row, int column) {
    return row.row == kParticlesRow && column == kDevelopEvaluateCrossColumn ? kCrossParticlesRow
                                                                             : row.row;
}

// The rows are data, so their members are called by row rather than by template argument.
platform::Variant ReadRow(const COleFcsMeasureParametersDriver& p, const MemberInfo& row,
                          std::int32_t column) {
    // An unbound driver has no object to call, so the caller gets an empty variant and falls back
    // on its own default.
    if (!p.IsBound())
        return {};
    return platform::driver_detail::CallRow(
        p.GetDispatch().get(), row, FcsMeasureParametersFace::kName, {platform::Variant(column)});
}
void WriteRow(const COleFcsMeasureParametersDriver& p, const MemberInfo& row, std::int32_t column,
              platform::Variant value) {
    if (!p.IsBound())
        return;
    // The column index comes first and the new value last, as an indexed property put expects.
    platform::driver_detail::PutRow(p.GetDispatch().get(), row, FcsMeasureParametersFace::kName,
                                    {platform::Variant(column), std::move(value)});
}

// Rounds to the nearest multiple of `step`, halves upwards: 12.34 with step 0.1 gives floor(123.9)
// = 123 steps, so 12.3. `step` must not be zero.
double Rounded(double value, double step) {
    return std::floor(value / step + 0.5) * step;
}

} // namespace

CDevelopEvaluate::CDevelopEvaluate(CFcsDataServer& server, IDevelopHost& host)
    : CDevelopPage(kResultPage, server, host) {}

void CDevelopEvaluate::Init() {
    FillTable();
    LoadOptions();
    // Set last, since this flag is what lets Apply write the page.
    m_initialised = true;
}

// Mirrors CellRow: of rows 7 and 8, the enabled cell in a column is the one that is read and
// written.
bool CDevelopEvaluate::CellEnabled(int row, int column) {
    return !(row == kParticlesRow && column == kDevelopEvaluateCrossColumn) &&
           !(row == kCrossParticlesRow && column != kDevelopEvaluateCrossColumn);
}

void CDevelopEvaluate::FillTable() {
    const std::int32_t correlations =
        m_server.MeasureParameters().Driver().Call<Parameters::CorrelationCount>();
    // Without correlations there are no columns to read; just the component count gets a default
    // and the other cells keep their text.
    if (correlations == 0) {
        for (int c = 0; c < Columns(); ++c)
            cells[0][At(c)] = "1";
    } else {
        for (int c = 0; c < Columns(); ++c)
            FillColumn(c);
    }
    RefreshTitles();
}

void CDevelopEvaluate::FillColumn(std::int32_t column) {
    // Also catches the -1 that results when an event's column number cannot be read.
    if (column < 0 || column >= Columns())
        return;
    const auto parameters = m_server.MeasureParameters().Driver();
    const auto c = At(column);
    std::int32_t components = parameters.Call<Parameters::FitNumberComponents>(column);
    // A stored count of 0 is shown as 1, the smallest count ReadColumn accepts.
    if (components == 0)
        components = 1;
    m_components[c] = components;
    cells[0][c] = FitParameterText(0, components);
    for (const FitRow& row : kFitRows) {
        const int cellRow = CellRow(row, column);
        // A type that cannot be read counts as 1, which leaves the cell blank.
        const bool free = ReadRow(parameters, *row.type, column).toI4().valueOr(1) == 0;
        cells[At(cellRow)][c] =
            free ? FitParameterText(cellRow,
                                    ReadRow(parameters, *row.value, column).toR8().valueOr(-1) *
                                        row.shown)
                 : std::string();
    }
    // The skip counts are shown one higher than stored: 0 appears as 1.
    cells[12][c] =
        FitParameterText(12, parameters.Call<Parameters::FitSkipStartChannels>(column) + 1.0);
    cells[13][c] =
        FitParameterText(13, parameters.Call<Parameters::FitSkipEndChannels>(column) + 1.0);
    Changed();
}

void CDevelopEvaluate::RefreshTitles() {
    const std::int32_t correlations =
        m_server.MeasureParameters().Driver().Call<Parameters::CorrelationCount>();
    CDevelopConf* conf = m_host.Instrumentation();
    for (int c = 0; c < kMaxFitColumns; ++c) {
        // Cleared first, so that columns skipped below end up untitled and disabled.
        m_titles[At(c)].clear();
        m_columnEnabled[At(c)] = false;
        if (correlations == 0 || c >= Columns())
            continue;
        const bool enabled = conf && conf->GetCorrelationFlag(c);
        m_columnEnabled[At(c)] = enabled;
        // The cross column keeps its title even while its correlation is off.
        if (c == kDevelopEvaluateCrossColumn) {
            m_titles[At(c)] = "Cross";
            continue;
        }
        std::string name = conf ? WithoutTrailingBlanks(conf->GetChannelName(c)) : std::string();
        // Only an enabled column gets a substitute name, for example "Ch1" for column 0; a
        // disabled one may stay untitled.
        if (enabled && name.empty())
            name = "Ch" + std::to_string(c + 1);
        m_titles[At(c)] = name;
    }
    Changed();
}

// The correlation flags belong to another page and may have changed since the last visit. Only
// titles and enabling are refreshed, so numbers typed but not yet applied survive.
bool CDevelopEvaluate::OnActivate() {
    RefreshTitles();
    return true;
}

void CDevelopEvaluate::LoadOptions() {
    const auto p = m_server.MeasureParameters().Driver();
    values.outlierTest = p.Call<Parameters::FitOutlierTest>();
    values.filter = 0;
    values.driftCorrection = p.Call<Parameters::BaseLineCorrection>();
    values.display = {p.Call<Parameters::DisplayCountRate>(),
                      p.Call<Parameters::DisplayCorrelationCurve>(),
                      p.Call<Parameters::DisplayCountRateHistogram>(),
                      p.Call<Parameters::DisplayPulseDensityHistogram>()};
    values.save = {p.Call<Parameters::AutoSaveCountRate>(),
                   p.Call<Parameters::AutoSaveCorrelationCurve>(),
                   p.Call<Parameters::AutoSaveCountRateHistogram>(),
                   p.Call<Parameters::AutoSavePulseDensityHistogram>()};
    // Both fit choices start switched on at each load instead of being read from the parameters.
    values.displayFit = true;
    values.saveFit = true;
    values.printMode = p.Call<Parameters::AutoPrintMode>();
    Changed();
}

// ---- Apply --------------------------------------------------------------------------------------

bool CDevelopEvaluate::ReadColumn(int column, std::array<double, kFitParameterRows>& read,
                                  std::array<bool, kFitParameterRows>& empty) {
    const auto c = At(column);
    // Records the offending cell before showing the message, and returns false so that a check can
    // return its result directly.
    const auto refuse = [&](int row, int message) {
        m_focusRow = row;
        m_focusColumn = column;
        InputError(kFitTableId, FcsFormat(IDS_INVALID_CELL, FcsString(message)));
        return false;
    };
    // A number followed by anything (a unit) is no number here.
    const auto cell = [&](int row, double& value) {
        return ReadCellNumber(cells[At(row)][c], value);
    };
    double components = 0;
    // The range is tested before rounding: 2.4 becomes 2, but 0.8 and 3.2 are refused although
    // they would round to 1 and 3.
    if (cell(0, components) != CellNumber::Number || components < 1 || components > 3)
        return refuse(0, IDS_CELL_COMPONENTS);
    read[0] = Rounded(components, 1);
    for (const FitRow& row : kFitRows) {
        const int r = CellRow(row, column);
        const std::string& text = cells[At(r)][c];
        // Blank is valid input, meaning no start value; it skips the number and range checks and
        // is written as type 1.
        empty[At(r)] = TrimBlanks(text).empty();
        if (empty[At(r)])
            continue;
        double value = 0;
        if (cell(r, value) != CellNumber::Number || value < row.min || value > row.max)
            return refuse(r, row.message);
        read[At(r)] = Rounded(value, row.step);
    }
    // The rounded texts go back only once the whole column passed.
    cells[0][c] = FitParameterText(0, read[0]);
    for (const FitRow& row : kFitRows) {
        const int r = CellRow(row, column);
        cells[At(r)][c] = empty[At(r)] ? std::string() : FitParameterText(r, read[At(r)]);
    }
    return true;
}

bool CDevelopEvaluate::Apply(int /*mode*/) {
    // Before Init the members hold no loaded settings, and writing them would overwrite the stored
    // ones.
    if (!m_initialised)
        return true;
    // Forgets the cell refused by an earlier attempt.
    m_focusRow = m_focusColumn = -1;
    const auto p = m_server.MeasureParameters().Driver();
    if (p.Call<Parameters::CorrelationCount>() != 0) {
        CDevelopConf* conf = m_host.Instrumentation();
        std::array<std::array<double, kFitParameterRows>, kMaxFitColumns> read{};
        std::array<std::array<bool, kFitParameterRows>, kMaxFitColumns> empty{};
        std::array<bool, kMaxFitColumns> measured{};
        // First pass: check every measured column before anything is written. Columns that are not
        // measured are not checked, so bad text there does not block. Without an instrumentation
        // page no column counts as measured.
        for (int c = 0; c < Columns(); ++c) {
            measured[At(c)] = conf && conf->GetCorrelationFlag(c);
            if (measured[At(c)] && !ReadColumn(c, read[At(c)], empty[At(c)])) {
                // Columns accepted before the refused one already hold their rounded texts, so the
                // display is out of date even on failure.
                Changed();
                return false;
            }
        }
        // Second pass: every measured column has passed, so writing can no longer stop halfway on
        // bad input.
        for (std::int32_t c = 0; c < Columns(); ++c) {
            if (!measured[At(c)])
                continue;
            m_components[At(c)] = static_cast<std::int32_t>(read[At(c)][0]);
            p.Put<Parameters::FitNumberComponents>(c, m_components[At(c)]);
            for (const FitRow& row : kFitRows) {
                const auto r = At(CellRow(row, c));
                const bool isEmpty = empty[At(c)][r];
                WriteRow(p, *row.type, c, platform::Variant(std::int32_t{isEmpty ? 1 : 0}));
                // For a blank cell only the type changes; the stored number stays as it was.
                // Otherwise the shown value is scaled back, so 25 percent is stored as 0.25.
                if (!isEmpty)
                    WriteRow(p, *row.value, c, platform::Variant(read[At(c)][r] / row.shown));
            }
        }
        Changed();
    }
    // The options are written even when there are no correlations and the table was skipped.
    p.Put<Parameters::FitAverageType>(values.averageType);
    p.Put<Parameters::FitOutlierTest>(values.outlierTest);
    p.Put<Parameters::AutoCutPulseDensityDevLevel>(static_cast<double>(values.filter));
    p.Put<Parameters::BaseLineCorrection>(values.driftCorrection);
    p.Put<Parameters::DisplayCountRate>(values.display[0]);
    p.Put<Parameters::DisplayCorrelationCurve>(values.display[1]);
    p.Put<Parameters::DisplayCountRateHistogram>(values.display[2]);
    p.Put<Parameters::DisplayPulseDensityHistogram>(values.display[3]);
    p.Put<Parameters::AutoSaveCountRate>(values.save[0]);
    p.Put<Parameters::AutoSaveCorrelationCurve>(values.save[1]);
    p.Put<Parameters::AutoSaveCountRateHistogram>(values.save[2]);
    p.Put<Parameters::AutoSavePulseDensityHistogram>(values.save[3]);
    p.Put<Parameters::AutoSaveFitResults>(values.saveFit);
    p.Put<Parameters::AutoPrintMode>(values.printMode);
    return true;
}

void CDevelopEvaluate::OnPageEvent(std::int32_t code, const platform::Variant* value) {
    if (code == kWriteToMethodEvent && value && value->type() == platform::VarType::I4) {
        // The event counts columns from 1, so a value of 1 refills column 0.
        FillColumn(value->toI4().valueOr(0) - 1);
        return;
    }
    if (code == 511) {
        // Switched off during the reload, so an Apply reached meanwhile would not write a
        // half-filled page.
        m_initialised = false;
        FillTable();
        LoadOptions();
        m_initialised = true;
    }
}

} // namespace fluctor
