// What the diagram panes of a correlation window draw.
#include <data-server/correlation/presentation/fcs_diagram_model.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_model_curves.h>
#include <data-server/printing/chart/diagram_axis_presets.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ostra {

namespace {

constexpr bool kFcsDiagramModelQuiet = true;
// The start values are crossed, minimum above maximum, so a range that no point has touched can be
// recognised; SetAxes relies on it.
constexpr double kRangeStartMin = 1e50;
constexpr double kRangeStartMax = 1e-50;
constexpr std::int32_t kFcsDiagramModelLegendGap = 20;
constexpr double kLegendFontSize = 8.0;
// Lags at or below it are left out at the start of a correlation curve: the lag axis is
// logarithmic.
constexpr double kSmallestLag = 1e-20;

// The row is the curve's kind: 0 and 1 for auto-correlations, 2 for cross-correlations, 3 for fit
// curves and deviations. The column is the running number within the kind, modulo 4.
constexpr std::array<std::array<std::uint32_t, 4>, kFcsCurveKinds> kCurveColors{{
    {0x0000C0, 0x00C0C0, 0x00FF7F, 0x00007F},
    {0xC00000, 0xC0C000, 0x7FFF00, 0x7F0000},
    {0x000000, 0x808080, 0x404040, 0xC0C0C0},
    {0x008000, 0x008000, 0x008000, 0x008000},
}};

// The repeats of a correlation with r repeats as its curves come: 0 .. r - 1, then the average.
std::vector<std::int32_t> RepeatEntries(std::int32_t repeats) {
    std::vector<std::int32_t> entries;
    for (std::int32_t r = 0; r < repeats; ++r)
        entries.push_back(r);
    // -1 stands for the average throughout. A single repeat has none, so 1 gives {0} and 3 gives
    // {0, 1, 2, -1}.
    if (repeats > 1)
        entries.push_back(-1);
    return entries;
}

// Keeps the points whose both coordinates are finite.
void KeepFinite(std::vector<double>& values, std::vector<double>& xs) {
    // Compacts both vectors in place and cuts them to the same length. Since kept never passes i,
    // no value is overwritten before it is read: 1, NaN, 3 becomes 1, 3, and the partners move
    // along.
    const std::size_t n = std::min(values.size(), xs.size());
    // Mostly every point is finite: found so by reading alone.
    std::size_t kept = 0;
    while (kept < n && std::isfinite(values[kept]) && std::isfinite(xs[kept]))
        ++kept;
    for (std::size_t i = kept; i < n; ++i)
        if (std::isfinite(values[i]) && std::isfinite(xs[i])) {
            values[kept] = values[i];
            xs[kept] = xs[i];
            ++kept;
        }
    values.resize(kept);
    xs.resize(kept);
}

// Counts the ", " before every piece but the first. When the limit would be passed it leaves the
// text and the flag untouched and answers false, on which FormatLegendText gives up.
bool Appends(std::string& text, const char* piece, bool& first) {
    const std::size_t needed = (first ? 0 : 2) + std::strlen(piece);
    if (text.size() + needed > CFcsDiagramModel::kLegendTextLimit)
        return false;
    if (!first)
        text += ", ";
    text += piece;
    first = false;
    return true;
}

// The resource text is itself the format, so it must take exactly one long. Output beyond 63
// characters is cut off.
std::string Formatted(std::uint32_t id, long value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, FindResourceText(id), value);
    return buffer;
}

// A unit id of 0 leaves the axis its own units, and the factor is then unused. Otherwise unit 0
// gets the factor from stored to shown values and the remaining units are set to 0.
void SetAxisLook(CDiagramAxis& axis, const char* title, std::int32_t ticks, double factor,
                 std::uint32_t unitId, bool logarithmic) {
    if (unitId != 0) {
        axis.UnitScaleMask = 1;
        axis.SetUnitScale(0, factor);
        axis.SetUnitShortName(0, static_cast<std::int32_t>(unitId));
        axis.SetUnitLongName(0, static_cast<std::int32_t>(unitId));
        for (std::int32_t i = 1; i < CDiagramAxis::kUnitScaleCount; ++i)
            axis.SetUnitScale(i, 0.0);
    }
    axis.LabelFontSize = CFcsDiagramModel::kFontSize;
    axis.TitleFontSize = CFcsDiagramModel::kFontSize;
    (void)axis.SetTitle(title);
    (void)axis.SetLogarithmic(logarithmic);
    (void)axis.SetMaxTicks(ticks);
    (void)axis.SetAutoTicks();
}

} // namespace

// A negative argument means not available. The cell is named only if chamber, row and column are
// all known: row 2, column 4 reads " C/5", and from row 26 on numbers replace the letters, "
// 27/5". Failing that, the position counted from 1 is used, and failing that too the piece is
// empty.
std::string FormatChamberPiece(std::int32_t chamber, std::int32_t row, std::int32_t column,
                               std::int32_t position) {
    char place[48];
    if (chamber >= 0 && row >= 0 && column >= 0) {
        if (row < 26)
            std::snprintf(place, sizeof place, " %c/%ld", char('A' + row), long(column) + 1);
        else
            std::snprintf(place, sizeof place, " %ld/%ld", long(row) + 1, long(column) + 1);
        return std::string(FindResourceText(StringId::kFcsLegendChamber)) + place;
    }
    if (position >= 0)
        return Formatted(StringId::kFcsLegendPosition, position + 1);
    return {};
}

std::uint32_t FcsCurveColor(int kind, int n, bool hasBar) {
    if (!hasBar || kind < 0 || kind >= kFcsCurveKinds)
        return 0;
    // The double modulo keeps the column within 0 to 3 for a negative n as well: 5 gives 1 and -1
    // gives 3.
    return kCurveColors[std::size_t(kind)][std::size_t(((n % 4) + 4) % 4)];
}

// A channel B other than 0 makes a cross-correlation (2). An auto-correlation is 0 for channel 1
// and 1 for other channels.
int FcsCorrelationKind(CFcsDataContainer& data, std::int32_t index) {
    if (data.GetActiveCorrelationChannelB(index, 0) != 0)
        return 2;
    return data.GetActiveCorrelationChannelA(index, 0) == 1 ? 0 : 1;
}

// Computes the zero-based row of a curve in the result table without the table itself, so it must
// count rows in the table's order. -1 means that there is no such row.
std::int32_t FindResultRow(CFcsDataContainer& data, std::int32_t index, std::int32_t repeat,
                           bool orderByCorrelation) {
    const std::int32_t total = data.GetTotalNumberCorrelations();
    if (index < 0 || index >= total)
        return -1;
    const std::int32_t wanted = data.GetDataSetRepeatCount(index);
    if (repeat >= wanted || repeat < -1)
        return -1;
    // Two or more repeats take one row each plus one for the average; otherwise there is a single
    // row.
    const auto rowsOf = [](std::int32_t r) { return r >= 2 ? r + 1 : 1; };
    std::int32_t row = 0;
    if (orderByCorrelation) {
        // With repeat counts 3, 1 and 2, the average of correlation 2 is in row 4 + 1 + 2 = 7.
        for (std::int32_t gi = 0; gi < index; ++gi)
            row += rowsOf(data.GetDataSetRepeatCount(gi));
        // A single repeat shares its row with the average, so repeat 0 and -1 give the same
        // answer.
        if (wanted < 2)
            return row;
        return row + (repeat < 0 ? wanted : repeat);
    }
    // By repeat: groups of the correlations of one measurement item.
    std::int32_t gi = 0;
    while (gi < total) {
        // At least 1, so that the loop moves on even if the container reports no correlations for
        // the item.
        const std::int32_t size = std::max(1, data.GetDataSetNumberCorrelations(gi));
        const std::int32_t r = data.GetDataSetRepeatCount(gi);
        if (index < gi + size) {
            const std::int32_t offset = index - gi;
            if (r < 2)
                return row + offset;
            // Within an item all correlations of repeat 0 come first, then those of repeat 1, and
            // the averages last. After an item of 2 correlations and 3 repeats, which fills 8
            // rows, the second correlation of an equal item has repeat 1 in row 8 + 1 x 2 + 1 = 11
            // and its average in row 8 + 3 x 2 + 1 = 15.
            const std::int32_t slot = repeat < 0 ? r : repeat;
            return row + slot * size + offset;
        }
        row += size * rowsOf(r);
        gi += size;
    }
    return -1;
}

CFcsDiagramModel::CFcsDiagramModel(FcsDiagramKind kind, CDiagramWithText& chart)
    : m_kind(kind), m_chart(chart) {}

// These kinds draw one curve for a correlation and repeat; the others draw one for a detector
// channel. RebuildCurves and the legend's type names both depend on it.
bool CFcsDiagramModel::PerCorrelation() const {
    return m_kind == FcsDiagramKind::Correlation || m_kind == FcsDiagramKind::Fit ||
           m_kind == FcsDiagramKind::FitDeviation;
}

bool CFcsDiagramModel::HasLegend() const {
    return m_kind != FcsDiagramKind::Fit && m_kind != FcsDiagramKind::FitDeviation;
}

// Gives the chart its basic look and marks it as present. It does not touch m_curves or the
// ranges, which the rebuilds reset themselves.
void CFcsDiagramModel::ResetChart() {
    m_chart.Clear();
    m_chart.RemoveHeaderTexts();
    m_chart.RemoveFooterTexts();
    m_chart.SetGrid(true, kGridColor, 0, 0);
    m_chart.FontSize = kFontSize;
    m_chart.UseAxisFonts = 0;
    m_chart.MouseMode = CDiagram::kMouseZoom;
    m_chart.LeftMarkerShown = 0;
    m_chart.RightMarkerShown = 0;
    m_hasChart = true;
}

// With m_hasChart false, Render paints plain white and the fit range functions refuse to work.
void CFcsDiagramModel::DropChart() {
    m_chart.Clear();
    m_hasChart = false;
    m_curves.clear();
}

// Replaces the contents of both vectors and returns the number of points left. The container's own
// result is ignored: a fetch that delivers nothing simply counts as 0 points.
std::int32_t CFcsDiagramModel::GetCurve(CFcsDataContainer& data, const FcsCurveAddress& address,
                                        std::vector<double>& values,
                                        std::vector<double>& xs) const {
    values.clear();
    xs.clear();
    switch (m_kind) {
    case FcsDiagramKind::Correlation:
    case FcsDiagramKind::Fit:
    case FcsDiagramKind::FitDeviation: {
        (void)GetCorrelationPoints(data, address.index, address.repeat, values, xs);
        // A lag that is not finite may have stood before a zero or negative one.
        KeepFinite(values, xs);
        // Only the start of the curve is trimmed: lags 0, 1e-6, 2e-6 lose their first point.
        const auto first =
            std::find_if(xs.begin(), xs.end(), [](double t) { return t > kSmallestLag; });
        // The values go first, because erasing from xs invalidates the iterator that gives the
        // number to remove.
        values.erase(values.begin(), values.begin() + (first - xs.begin()));
        xs.erase(xs.begin(), first);
        return static_cast<std::int32_t>(values.size());
    }
    case FcsDiagramKind::CountRate:
        (void)data.GetCurve(FcsCurveKind::CountRate, address.index, address.repeat, address.channel,
                            values, xs);
        break;
    case FcsDiagramKind::PulseDensity:
        (void)data.GetCurve(FcsCurveKind::CountRateHistogram, address.index, address.repeat,
                            address.channel, values, xs);
        break;
    case FcsDiagramKind::CountRateHistogram:
        (void)data.GetCurve(FcsCurveKind::PulseDensityHistogram, address.index, address.repeat,
                            address.channel, values, xs);
        break;
    }
    KeepFinite(values, xs);
    return static_cast<std::int32_t>(values.size());
}

// Fills slot i of the chart, reusing the vectors of earlier rebuilds. The slots must be filled in
// ascending order, since the X vector is compared with those before it.
void CFcsDiagramModel::StoreVectors(std::size_t i, const std::vector<double>& xs,
                                    const std::vector<double>& values, std::uint32_t color) {
    while (m_chart.XData.size() <= i)
        m_chart.XData.push_back(std::make_unique<CDiagramData>());
    while (m_chart.YData.size() <= i)
        m_chart.YData.push_back(std::make_unique<CDiagramData>());
    CDiagramData& x = *m_chart.XData[i];
    CDiagramData& y = *m_chart.YData[i];
    const auto count = static_cast<std::int32_t>(values.size());
    // A failed copy becomes an exception, so the callers need no checks; Rebuild catches it,
    // reports low memory and drops the chart.
    if (!x.CopyDoubles(xs.data(), count, kFcsDiagramModelQuiet) ||
        !y.CopyDoubles(values.data(), count, kFcsDiagramModelQuiet))
        throw std::bad_alloc();
    y.SetLineStyle(color, 1, 0);
    y.SetValid(count >= 1);
    // A curve at the lags of the curve drawn before it leaves its X vector out: the chart then
    // draws it over that one's and maps the lags to the plot once for both.
    const CDiagramData* before = nullptr;
    // Looks back for the nearest X vector in use, past those left out. With three curves at equal
    // lags only X 0 is valid, and curve 2 is compared with it.
    for (std::size_t j = i; j-- > 0 && !before;)
        if (m_chart.XData[j]->Valid)
            before = m_chart.XData[j].get();
    // The counts are compared first, so std::equal does not read past the end of the earlier
    // vector.
    const bool sameLags =
        before && before->Count == count && count >= 1 &&
        std::equal(xs.begin(), xs.end(), static_cast<const double*>(before->Values));
    x.SetValid(count >= 1 && !sameLags);
}

// Fetches a curve, widens the ranges by it and stores it in the next free slot.
void CFcsDiagramModel::AddCurve(CFcsDataContainer& data, const FcsCurveAddress& address, int kind,
                                bool hasBar) {
    // The counters start at -1, so the first curve of a kind gets 0. There are only three of them;
    // kinds above 2 share the last.
    const int n = ++m_running[std::size_t(std::min(kind, 2))];
    const std::int32_t points = GetCurve(data, address, m_values, m_xs);
    UpdateValueRange(m_xMin, m_xMax, m_xs);
    UpdateValueRange(m_yMin, m_yMax, m_values);
    const std::uint32_t color = FcsCurveColor(kind, n, hasBar);
    // The slot is the number of curves so far, so this must come before the push_back; slot and
    // position in m_curves then stay the same.
    StoreVectors(m_curves.size(), m_xs, m_values, color);
    m_curves.push_back({address, kind, n, color, points});
}

// The factor 1e6 turns seconds into microseconds: a lag of 2e-6 is labelled 2. The count-rate
// trace passes no unit, so the seconds axis keeps its own.
std::unique_ptr<CDiagramAxis> CFcsDiagramModel::MakeXAxis() const {
    switch (m_kind) {
    case FcsDiagramKind::CountRate: {
        auto axis = std::make_unique<CDiagramAxisSeconds>();
        SetAxisLook(*axis, "Time", 12, 0, 0, false);
        return axis;
    }
    case FcsDiagramKind::PulseDensity: {
        auto axis = std::make_unique<CDiagramAxis>();
        SetAxisLook(*axis, "Pulse Density", 12, 1e6, StringId::kFcsMicrosecondUnit, true);
        return axis;
    }
    case FcsDiagramKind::CountRateHistogram: {
        auto axis = std::make_unique<CDiagramAxis>();
        SetAxisLook(*axis, "Count Rate", 12, 0.001, StringId::kFcsKiloHertzUnit, false);
        return axis;
    }
    case FcsDiagramKind::Correlation:
    case FcsDiagramKind::Fit:
    case FcsDiagramKind::FitDeviation: {
        auto axis = std::make_unique<CDiagramAxis>();
        SetAxisLook(*axis, "Time", 10, 1e6, StringId::kFcsMicrosecondUnit, true);
        return axis;
    }
    }
    return nullptr;
}

// Rates are stored in Hz and shown in kHz by the factor 0.001: 25000 reads 25. The remaining
// quantities have no unit.
std::unique_ptr<CDiagramAxis> CFcsDiagramModel::MakeYAxis() const {
    auto axis = std::make_unique<CDiagramAxis>();
    switch (m_kind) {
    case FcsDiagramKind::CountRate:
        SetAxisLook(*axis, "Count Rate", 8, 0.001, StringId::kFcsKiloHertzUnit, false);
        break;
    case FcsDiagramKind::PulseDensity:
    case FcsDiagramKind::CountRateHistogram:
        SetAxisLook(*axis, "Frequency", 8, 1, 0, false);
        break;
    case FcsDiagramKind::Correlation:
    case FcsDiagramKind::Fit:
        SetAxisLook(*axis, "G ( t )", 8, 1, 0, false);
        break;
    case FcsDiagramKind::FitDeviation:
        SetAxisLook(*axis, "G ( t ) - Fit deviation", 8, 1, 0, false);
        break;
    }
    return axis;
}

// Answers false, with the axes unchanged, if no point has widened the ranges. With fresh false,
// existing axes are kept and only their ranges move; with true they are replaced.
bool CFcsDiagramModel::SetAxes(bool fresh) {
    if (m_xMin > m_xMax || m_yMin > m_yMax)
        return false;
    if (fresh || !m_chart.XAxis)
        m_chart.SetXAxis(MakeXAxis());
    if (fresh || !m_chart.YAxis)
        m_chart.SetYAxis(MakeYAxis());
    (void)m_chart.XAxis->SetRange(m_xMin, m_xMax);
    (void)m_chart.YAxis->SetRange(m_yMin, m_yMax);
    return true;
}

// False means that the rebuild failed. The lines after the switch are reached when memory ran out,
// and they leave no half-filled chart behind.
bool CFcsDiagramModel::Rebuild(CFcsDataContainer& data, const FcsDiagramContext& context) {
    try {
        switch (m_kind) {
        case FcsDiagramKind::Fit:
            return RebuildFit(data, context);
        case FcsDiagramKind::FitDeviation:
            return RebuildDeviation(data, context);
        case FcsDiagramKind::CountRate:
        case FcsDiagramKind::Correlation:
        case FcsDiagramKind::PulseDensity:
        case FcsDiagramKind::CountRateHistogram:
            return RebuildCurves(data, context);
        }
    } catch (const std::bad_alloc&) {
        (void)ReportLowMemory();
    }
    DropChart();
    return false;
}

bool CFcsDiagramModel::RebuildCurves(CFcsDataContainer& data, const FcsDiagramContext& context) {
    // An existing chart is kept, unlike in the fit panes, so its look and its axis objects live on
    // from one rebuild to the next.
    if (!m_hasChart)
        ResetChart();
    m_xMin = m_yMin = kRangeStartMin;
    m_xMax = m_yMax = kRangeStartMax;
    std::int32_t currentIndex = -1, currentRepeat = 0;
    (void)data.GetContainerPair(currentIndex, currentRepeat);
    if (!context.bar)
        return false;
    m_running = {-1, -1, -1};
    m_curves.clear();
    const bool hasBar = true;
    // Two ways in: with a selection all selected curves are drawn, otherwise the container's
    // current curve alone.
    if (data.IsSelected(-1, -1)) {
        if (PerCorrelation()) {
            for (std::int32_t u = 0, n = data.GetTotalNumberCorrelations(); u < n; ++u) {
                const int kind = FcsCorrelationKind(data, u);
                for (const std::int32_t r : RepeatEntries(data.GetDataSetRepeatCount(u)))
                    if (data.IsSelected(u, r))
                        AddCurve(data, {u, r, 0}, kind, hasBar);
            }
        } else {
            // A channel can belong to several selected correlations but is drawn once for each
            // position, kinetics step and repeat. With both auto-correlations and their
            // cross-correlation selected, channel 0 is found at the first match, and the break
            // keeps it from coming again.
            for (std::int32_t s = 0, sets = data.GetNumberDataSets(); s < sets; ++s) {
                std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0,
                             positions = 0;
                if (!data.GetDataSetDimensions(s, channels, correlations, repeats, kinetics,
                                               positions))
                    continue;
                for (std::int32_t p = 0; p < positions; ++p)
                    for (std::int32_t k = 0; k < kinetics; ++k)
                        for (const std::int32_t r : RepeatEntries(repeats))
                            for (std::int32_t c = 0; c < channels; ++c)
                                for (std::int32_t j = 0; j < correlations; ++j) {
                                    if (!data.IsSelectedInSet(s, p, k, r, j) ||
                                        (data.GetCountRateChannelIndex(s, j, 0) != c &&
                                         data.GetCountRateChannelIndex(s, j, 1) != c))
                                        continue;
                                    std::int32_t gi = -1;
                                    if (!data.GetGlobalIndex(gi, s, p, k, j))
                                        break;
                                    // A cross-correlation covers two channels, so the channel's
                                    // ordinal serves as the kind. Channels 0 and 1 thus get
                                    // different colours, those of the auto-correlation kinds.
                                    const int kind = FcsCorrelationKind(data, gi) == 2
                                                         ? c
                                                         : FcsCorrelationKind(data, gi);
                                    AddCurve(data, {gi, r, c}, kind, hasBar);
                                    break;
                                }
            }
        }
    } else if (currentIndex >= 0) {
        const int kind = FcsCorrelationKind(data, currentIndex);
        if (PerCorrelation()) {
            AddCurve(data, {currentIndex, currentRepeat, 0}, kind, hasBar);
        } else {
            std::vector<std::int32_t> ordinals;
            // The current correlation has up to two channels. A negative ordinal means none, and a
            // channel named twice is drawn once.
            for (const std::int32_t which : {0, 1}) {
                const std::int32_t c =
                    data.GetCountRateChannelIndexOfCorrelation(currentIndex, which);
                if (c >= 0 && std::find(ordinals.begin(), ordinals.end(), c) == ordinals.end())
                    ordinals.push_back(c);
            }
            // The lower channel comes first, whichever way round the correlation names them.
            std::sort(ordinals.begin(), ordinals.end());
            for (const std::int32_t c : ordinals)
                AddCurve(data, {currentIndex, currentRepeat, c}, kind == 2 ? c : kind, hasBar);
        }
    }
    // Vectors an earlier rebuild left beyond these are not drawn.
    for (std::size_t i = m_curves.size(); i < m_chart.YData.size(); ++i) {
        m_chart.YData[i]->SetValid(0);
        if (i < m_chart.XData.size())
            m_chart.XData[i]->SetValid(0);
    }
    // No finite point in any curve ends here: the chart is dropped and the rebuild counts as
    // failed.
    if (SetAxes(false))
        return true;
    DropChart();
    return false;
}

// The skips count points from either end, the markers are point indices: 100 points with skips of
// 5 and 10 put the markers at 5 and 89. StoreFitRange does the reverse.
void CFcsDiagramModel::SetFitMarkers(std::int32_t points, std::int32_t skipStart,
                                     std::int32_t skipEnd) {
    m_chart.SetLeftMarker(skipStart);
    m_chart.SetRightMarker(points - skipEnd - 1);
    m_chart.LeftMarkerShown = 1;
    m_chart.RightMarkerShown = 1;
    m_chart.MouseMode = CDiagram::kMouseLeftMarker;
}

// The common start of both fit panes. A value in the result is the caller's final answer; nullopt
// means that current, values and lags are filled and the rebuild goes on.
std::optional<bool> CFcsDiagramModel::StartFitRebuild(CFcsDataContainer& data,
                                                      FcsCurveAddress& current,
                                                      std::vector<double>& values,
                                                      std::vector<double>& lags) {
    ResetChart();
    m_curves.clear();
    m_running = {-1, -1, -1};
    m_xMin = m_yMin = kRangeStartMin;
    m_xMax = m_yMax = kRangeStartMax;
    current = {};
    (void)data.GetContainerPair(current.index, current.repeat);
    if (current.index < 0) {
        DropChart();
        return false; // no current curve: the rebuild fails
    }
    if (GetCurve(data, current, values, lags) == 0) {
        DropChart();
        return true; // an empty curve: a white pane
    }
    return std::nullopt;
}

// Slot 0 holds the measured curve and slot 1 the model. StoreFitRange takes its point count from
// slot 0, so the measured curve must stay there.
bool CFcsDiagramModel::RebuildFit(CFcsDataContainer& data, const FcsDiagramContext&) {
    FcsCurveAddress current;
    std::vector<double> values, lags;
    if (const std::optional<bool> done = StartFitRebuild(data, current, values, lags))
        return *done;
    const std::int32_t index = current.index, repeat = current.repeat;
    const auto m = static_cast<std::int32_t>(values.size());
    const int kind = FcsCorrelationKind(data, index);
    UpdateValueRange(m_xMin, m_xMax, lags);
    UpdateValueRange(m_yMin, m_yMax, values);
    StoreVectors(0, lags, values, FcsCurveColor(kind, 0));
    m_curves.push_back({{index, repeat, 0}, kind, 0, FcsCurveColor(kind, 0), m});
    std::vector<double> modelLags, model;
    // Without a model the measured curve is shown alone, still with its markers, so that a range
    // can be set before there is a fit.
    if (ComputeFitCurve(data, FcsFitRecordKind::Design, index, repeat, modelLags, model)) {
        KeepFinite(model, modelLags);
        UpdateValueRange(m_xMin, m_xMax, modelLags);
        UpdateValueRange(m_yMin, m_yMax, model);
        StoreVectors(1, modelLags, model, FcsCurveColor(3, 0));
        m_curves.push_back({{index, repeat, 0},
                            3,
                            0,
                            FcsCurveColor(3, 0),
                            static_cast<std::int32_t>(model.size())});
    }
    (void)SetAxes(true);
    // The markers refer to the measured points left after trimming, not to those of the model.
    SetFitMarkers(m, data.GetDesignSkipStart(index, repeat), data.GetDesignSkipEnd(index, repeat));
    return true;
}

bool CFcsDiagramModel::RebuildDeviation(CFcsDataContainer& data, const FcsDiagramContext&) {
    FcsCurveAddress current;
    std::vector<double> values, lags;
    if (const std::optional<bool> done = StartFitRebuild(data, current, values, lags))
        return *done;
    const std::int32_t index = current.index, repeat = current.repeat;
    // The lags of the measured curve go into the range too, so the time axis covers the whole
    // curve even where the residuals cover only part of it.
    UpdateValueRange(m_xMin, m_xMax, lags);
    std::vector<double> residualLags, residuals;
    // No residuals is not a failure: the pane becomes white and the answer is true.
    if (!ComputeFitResiduals(data, FcsFitRecordKind::Design, index, repeat, residualLags,
                             residuals)) {
        DropChart();
        return true;
    }
    KeepFinite(residuals, residualLags);
    UpdateValueRange(m_xMin, m_xMax, residualLags);
    UpdateValueRange(m_yMin, m_yMax, residuals);
    StoreVectors(0, residualLags, residuals, FcsCurveColor(3, 0));
    m_curves.push_back({{index, repeat, 0},
                        3,
                        0,
                        FcsCurveColor(3, 0),
                        static_cast<std::int32_t>(residuals.size())});
    // Reached without a range if no residual was finite; this too gives a white pane.
    if (!SetAxes(true)) {
        DropChart();
        return true;
    }
    return true;
}

// Writes the marker positions back as the design fit's skips. True means that a skip has changed,
// not merely that storing worked.
bool CFcsDiagramModel::StoreFitRange(CFcsDataContainer& data) {
    std::int32_t index = -1, repeat = 0;
    (void)data.GetContainerPair(index, repeat);
    const CDiagramData* x = m_chart.GetXData(0);
    if (!m_hasChart || index < 0 || !x)
        return false;
    const std::int32_t k = x->Count;
    const std::int32_t s = m_chart.LeftMarker;
    // With 100 points and the right marker at 89, 10 points are skipped at the end.
    const std::int32_t e = k - m_chart.RightMarker - 1;
    if (s < 0 || s >= k || e < 0 || e >= k)
        return false;
    // Compared before the two writes below, after which the difference would be gone.
    const bool changed =
        data.GetDesignSkipStart(index, repeat) != s || data.GetDesignSkipEnd(index, repeat) != e;
    (void)data.SetDesignSkipStart(index, repeat, s);
    (void)data.SetDesignSkipEnd(index, repeat, e);
    return changed;
}

// Moves the markers to the stored skips without rebuilding the chart. The curve is fetched again
// because the right marker needs the number of points.
bool CFcsDiagramModel::UpdateFitRangeMarkers(CFcsDataContainer& data) {
    std::int32_t index = -1, repeat = 0;
    (void)data.GetContainerPair(index, repeat);
    if (!m_hasChart || index < 0)
        return false;
    std::vector<double> values, lags;
    const std::int32_t m = GetCurve(data, {index, repeat, 0}, values, lags);
    SetFitMarkers(m, data.GetDesignSkipStart(index, repeat), data.GetDesignSkipEnd(index, repeat));
    return true;
}

// ---- legend ----

std::optional<std::string> CFcsDiagramModel::FormatLegendText(CFcsDataContainer& data,
                                                              const FcsDiagramContext& context,
                                                              const FcsCurveAddress& a) const {
    // Without a bar all flags are false, and the number alone is shown if there is a table.
    const CFcsCorrelationDialogBar* bar = context.bar;
    const bool carrier = bar && bar->GetLetteringCarrier();
    const bool chamber = bar && bar->GetLetteringChamber();
    const bool kinetics = bar && bar->GetLetteringKinetics();
    const bool type = bar && bar->GetLetteringCorType();
    const bool number = bar && bar->GetLetteringNumber();
    std::string text;
    bool first = true;
    // The number also stands in when nothing else is chosen, so that the curves can be told apart.
    // With only the carrier on it is left out.
    if (context.hasTable && (number || !(carrier || chamber || kinetics || type))) {
        // A row, carrier or kinetics index below 0 drops its piece without failing the text. The
        // numbers shown count from 1.
        const std::int32_t row = FindResultRow(data, a.index, a.repeat, context.orderByCorrelation);
        if (row >= 0 &&
            !Appends(text, Formatted(StringId::kFcsLegendNumber, row + 1).c_str(), first))
            return std::nullopt;
    }
    if (carrier) {
        const std::int32_t set = data.GetDataSetIndex(a.index);
        if (set >= 0 &&
            !Appends(text, Formatted(StringId::kFcsLegendCarrier, set + 1).c_str(), first))
            return std::nullopt;
    }
    if (chamber) {
        const std::string piece =
            FormatChamberPiece(data.GetPositionCell(a.index), data.GetPositionRow(a.index),
                               data.GetPositionColumn(a.index), data.GetPositionListIndex(a.index));
        if (!piece.empty() && !Appends(text, piece.c_str(), first))
            return std::nullopt;
    }
    if (kinetics) {
        const std::int32_t step = data.GetKineticsIndex(a.index);
        if (step >= 0 &&
            !Appends(text, Formatted(StringId::kFcsLegendKinetics, step + 1).c_str(), first))
            return std::nullopt;
    }
    if (type) {
        CSafeString name;
        // Panes that draw correlations show the correlation's name, the others the name of the
        // channel.
        const bool known = PerCorrelation() ? data.GetCorrelationName(a.index, name)
                                            : data.GetChannelName(a.index, a.channel, name);
        if (known && name.GetString() && *name.GetString() &&
            !Appends(text, name.GetString(), first))
            return std::nullopt;
    }
    return text;
}

// The texts run parallel to m_curves, so a curve without points needs an empty entry to keep the
// positions aligned. One text beyond the limit voids the whole legend.
std::optional<std::vector<std::string>>
CFcsDiagramModel::BuildLegendTexts(CFcsDataContainer& data, const FcsDiagramContext& context) {
    std::vector<std::string> texts;
    for (const FcsDiagramCurve& curve : m_curves) {
        std::optional<std::string> text = FormatLegendText(data, context, curve.address);
        if (!text)
            return std::nullopt;
        // A curve without points is not drawn and has no entry.
        texts.push_back(curve.points > 0 ? std::move(*text) : std::string());
    }
    return texts;
}

// Measures the entries and sets the band at the lower edge of rect. A negative scale means the
// screen. The band stays empty for fewer than two entries, while the font is set in any case.
FcsLegendLayout CFcsDiagramModel::LayoutLegend(const std::vector<std::string>& texts,
                                               const ChartRect& rect, double scale) const {
    FcsLegendLayout layout;
    const bool printing = scale >= 0;
    layout.fontSize = printing ? kLegendFontSize * scale : kLegendFontSize;
    layout.font =
        platform::CreateStandardFont(printing ? "Arial" : "MS Sans Serif", layout.fontSize);
    const double factor = printing ? scale : 1.0;
    const QFontMetrics metrics(layout.font);
    std::int32_t entries = 0, widestText = 0, widestSample = 0, height = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty())
            continue;
        ++entries;
        const QSize extent = metrics.size(Qt::TextSingleLine, QString::fromStdString(texts[i]));
        ChartRect sample;
        (void)m_chart.GetCurveSymbolSize(sample, factor, static_cast<std::int32_t>(i));
        widestText = std::max(widestText, extent.width());
        widestSample = std::max(widestSample, sample.Width());
        height = std::max({height, extent.height(), sample.Height()});
    }
    if (!m_hasChart || entries < 2)
        return layout;
    layout.rowHeight = height;
    layout.textWidth = widestText;
    layout.sampleWidth = widestSample;
    layout.entryWidth = widestSample + widestText + kFcsDiagramModelLegendGap;
    // The last column needs no gap after it, hence the gap added to the width. In 300 pixels,
    // entries of 100 including a gap of 20 fit (300 + 20) / 100 = 3 times and take up 280.
    layout.columns = std::clamp<std::int32_t>(
        (rect.Width() + kFcsDiagramModelLegendGap) / std::max(1, layout.entryWidth), 1, entries);
    // Rounded up: 7 entries in 3 columns need 3 rows.
    layout.rows = (entries + layout.columns - 1) / layout.columns;
    const std::int32_t bandHeight = layout.rows * layout.rowHeight;
    layout.band = {rect.left, rect.bottom - bandHeight,
                   rect.left + layout.entryWidth * layout.columns - kFcsDiagramModelLegendGap,
                   rect.bottom};
    return layout;
}

ChartRect CFcsDiagramModel::DrawLegend(QPainter& painter, const std::vector<std::string>& texts,
                                       const FcsLegendLayout& layout) {
    // Recorded even when the band is empty, so that the legend of an earlier drawing does not
    // linger.
    m_lastLegend = layout;
    if (layout.band.IsEmpty())
        return {};
    painter.save();
    painter.setFont(layout.font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Recovers the scale that LayoutLegend put into the font size; on screen it is 1.
    const double factor = layout.fontSize / kLegendFontSize;
    std::int32_t k = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty())
            continue;
        // Filled row by row: in 3 columns entry 4 goes to column 1 of row 1. Here k counts the
        // entries with text, whereas the sample's number counts drawn curves, so a drawn curve
        // without text takes no cell but still moves the number on.
        const std::int32_t column = k % layout.columns, row = k / layout.columns;
        const std::int32_t left = layout.band.left + column * layout.entryWidth;
        const std::int32_t top = layout.band.top + row * layout.rowHeight;
        painter.drawText(QRect(left, top, layout.textWidth, layout.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(texts[i]));
        const ChartRect sample{left + layout.textWidth, top,
                               left + layout.textWidth + layout.sampleWidth,
                               top + layout.rowHeight};
        // The samples count the curves that are drawn.
        std::int32_t drawn = 0;
        for (std::size_t j = 0; j < i && j < m_curves.size(); ++j)
            drawn += m_curves[j].points > 0 ? 1 : 0;
        (void)m_chart.DrawCurveSymbol(painter, factor, sample, drawn, kFcsDiagramModelQuiet);
        ++k;
    }
    painter.restore();
    return layout.band;
}

// Draws the legend first, because its band decides how much height remains for the plot.
bool CFcsDiagramModel::Render(QPainter& painter, const ChartRect& rect, double fontScale,
                              double lineScale, const std::vector<std::string>& texts) {
    if (!m_hasChart) {
        painter.fillRect(rect.ToQRect(), Qt::white);
        return true;
    }
    // One scale of 0 or more is enough to mean printing; -1 selects the screen.
    const bool printing = fontScale >= 0 || lineScale >= 0;
    m_chart.SetFontScale(printing ? 0.8 * fontScale : -1.0);
    m_chart.SetLineScale(printing ? 0.8 * lineScale : -1.0);
    ChartRect plot = rect;
    if (HasLegend()) {
        const FcsLegendLayout legend = LayoutLegend(texts, rect, printing ? 0.9 * lineScale : -1);
        if (!DrawLegend(painter, texts, legend).IsEmpty())
            plot.bottom = legend.band.top;
    }
    const bool drawn = m_chart.DrawBuffered(painter, plot, kFcsDiagramModelQuiet);
    // The chart is kept between calls, so the scales go back to the screen's whether or not the
    // drawing succeeded.
    m_chart.SetFontScale(-1.0);
    m_chart.SetLineScale(-1.0);
    return drawn;
}

} // namespace ostra
