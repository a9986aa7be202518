// The mean-of-ROIs display's charts and table columns.
#include <data-server/analysis/mean_of_roi_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/marker_events.h>
#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/time_curve_diagram_style.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace ostra {

namespace {

// Builds the chart of one pane and the columns of the table from a document and a source of
// series. BuildMeanOfRoiDiagram and AddMeanOfRoiColumns are the entry points; each runs its helper
// through MeanOfRoiDiagramReported, which turns a failure into one error report. Both helpers
// fetch values curve by curve through MeanOfRoiSeriesSource, which MeanOfRoiJobSeries makes from a
// job, and share the same axis and data makers. The entry points return early when there are no
// stack times, because the time axis reads the first and last of them.
const char* BaseTitle(bool area) {
    return FindResourceText(area ? StringId::kMeanOfRoiAreaTitle : StringId::kHistogramIntensity);
}

// Needs at least one stack time, and takes the first and last as the ends of the range, so the
// times are expected in ascending order.
std::unique_ptr<CDiagramAxis> MeanOfRoiDiagramTimeAxis(const MeanOfRoiDocument& doc) {
    auto axis = MakeMeanOfRoiTimeAxis(doc.unit);
    (void)axis->SetRange(doc.times.front(), doc.times.back());
    (void)axis->SetAutoTicks();
    (void)axis->SetTitle(FindResourceText(StringId::kTimeColumnLabel));
    return axis;
}

// `r` matters for areas only. An intensity axis gets its full scale from `eightBit`, which is why
// MeanOfRoiYRange is called with no curves there.
std::unique_ptr<CDiagramAxis> MeanOfRoiDiagramValueAxis(bool area, bool eightBit,
                                                        const MeanOfRoiValueRange& r) {
    std::unique_ptr<CDiagramAxis> axis;
    if (area) {
        axis = std::make_unique<CDiagramAxisArea>();
        (void)axis->SetRange(r.minimum, r.maximum);
        (void)axis->SetSnapRangeToTicks();
    } else {
        axis = std::make_unique<CDiagramAxisInteger>();
        const MeanOfRoiValueRange full = MeanOfRoiYRange(false, eightBit, {});
        (void)axis->SetRange(full.minimum, full.maximum);
        (void)axis->SetAutoTicks();
    }
    return axis;
}

// Null means that the values could not be copied; the callers pass this on as a failure of the
// whole build.
std::unique_ptr<CDiagramData> MeanOfRoiDiagramValues(const std::vector<double>& values,
                                                     bool quiet) {
    auto data = std::make_unique<CDiagramData>();
    if (!data->CopyDoubles(values.data(), static_cast<std::int32_t>(values.size()), quiet))
        return nullptr;
    data->SetValid(1);
    return data;
}

// An index outside the list gives 0, which is black. The sign is tested before the conversion to
// size_t, where a negative index would become huge.
std::uint32_t MeanOfRoiDiagramAt(const std::vector<std::uint32_t>& colours, std::int32_t i) {
    return i >= 0 && std::size_t(i) < colours.size() ? colours[std::size_t(i)] : 0;
}

// Adds the time axis and its data, then the pane's curves, and the value axis last, because an
// area range depends on all the curves shown.
bool MeanOfRoiDiagramBuild(CDiagramWithText& diagram, const MeanOfRoiDocument& doc,
                           std::int32_t pane, const MeanOfRoiSeriesSource& series, bool quiet) {
    diagram.SetXAxis(MeanOfRoiDiagramTimeAxis(doc));
    SetTimeCurveAxisFonts(*diagram.XAxis);
    auto x = MeanOfRoiDiagramValues(doc.times, quiet);
    if (!x || !diagram.AddXData(x, quiet))
        return false;
    std::vector<std::vector<double>> shown;
    for (const MeanOfRoiCurve& curve : MeanOfRoiPaneCurves(doc.selection, pane)) {
        std::optional<std::vector<double>> values = series(curve.channel, curve.region);
        // A missing series ends the loop but not the build: the curves added so far stay and the
        // chart still gets its value axis. A failed copy below returns false instead.
        if (!values)
            break;
        // A value without a stack time has no x position, so 12 values over 10 times are cut to
        // 10. A shorter series is left as it is.
        if (values->size() > doc.times.size())
            values->resize(doc.times.size());
        auto y = MeanOfRoiDiagramValues(*values, quiet);
        if (!y)
            return false;
        const MeanOfRoiCurveStyle style = MeanOfRoiStyle(
            doc.selection, doc.symbols, curve, MeanOfRoiDiagramAt(doc.regionColours, curve.region),
            MeanOfRoiDiagramAt(doc.channelColours, curve.channel));
        y->SetStyle(style.symbol, style.colour, kTimeCurveFillColour, style.lineWidth,
                    kTimeCurvePenSolid, true);
        if (!diagram.AddYData(y, quiet))
            return false;
        // The values are moved away only after `y` was filled from them. The range below thus
        // covers exactly the trimmed values that are drawn.
        shown.push_back(std::move(*values));
    }
    auto axis = MeanOfRoiDiagramValueAxis(doc.area, doc.eightBit,
                                          MeanOfRoiYRange(doc.area, doc.eightBit, shown));
    (void)axis->SetTitle(MeanOfRoiPaneTitle(doc, pane).c_str());
    (void)axis->SetMaxTicks(kTimeCurveValueTicks);
    SetTimeCurveAxisFonts(*axis);
    diagram.SetYAxis(std::move(axis));
    return true;
}

// Adds the time column first, then the value columns in the order of MeanOfRoiTableColumns. A null
// `series` yields the time column alone and counts as success.
bool AddColumns(CTableRenderer& table, const MeanOfRoiDocument& doc,
                const MeanOfRoiSeriesSource* series, bool quiet) {
    auto x = MeanOfRoiDiagramValues(doc.times, quiet);
    if (!x)
        return false;
    auto time = MeanOfRoiDiagramTimeAxis(doc);
    // The decimals must be set before the axis is moved into the table, as `time` is empty
    // afterwards.
    time->LabelDecimals = kTimeCurveTimeDecimals;
    if (!table.AddColumn(x, std::move(time), quiet))
        return false;
    if (!series)
        return true;
    const bool perChannel = doc.selection.layout == MeanOfRoiArrangement::PerChannel;
    const auto channels = std::int32_t(doc.selection.shownChannels.size());
    const auto regions = std::int32_t(doc.selection.enabledRegions.size());
    // The area columns' range grows over the columns added so far.
    MeanOfRoiValueRange areas{1e20, 1e-20};
    for (const MeanOfRoiCurve& curve : MeanOfRoiTableColumns(doc.selection)) {
        std::optional<std::vector<double>> values = (*series)(curve.channel, curve.region);
        // As in the chart, the first missing series ends the columns without failing the table.
        if (!values)
            break;
        auto y = MeanOfRoiDiagramValues(*values, quiet);
        if (!y)
            return false;
        if (doc.area) {
            const MeanOfRoiValueRange r = MeanOfRoiYRange(true, doc.eightBit, {*values});
            // If the columns' own ranges are 2e-12 to 5e-12 and 1e-12 to 3e-12, the first axis
            // gets 2e-12 to 5e-12 and the second 1e-12 to 5e-12. Axes already added are not
            // changed.
            areas = {std::min(areas.minimum, r.minimum), std::max(areas.maximum, r.maximum)};
        }
        auto axis = MeanOfRoiDiagramValueAxis(doc.area, doc.eightBit, areas);
        // A channel without an entry in the list gets an empty name rather than an access past the
        // end.
        const std::string name = std::size_t(curve.channel) < doc.channelNames.size()
                                     ? doc.channelNames[std::size_t(curve.channel)]
                                     : std::string();
        const std::string title =
            MeanOfRoiColumnTitle(doc.selection.layout, doc.area, curve, channels, regions, name);
        (void)axis->SetTitle(title.c_str());
        // Area decimals are derived only with one diagram per channel, from the axis's scale and
        // the largest area so far; in the other layouts the axis keeps its own setting.
        if (!doc.area)
            axis->LabelDecimals = kTimeCurveIntensityDecimals;
        else if (perChannel)
            axis->LabelDecimals = MeanOfRoiAreaDecimals(axis->ActiveScale, areas.maximum);
        if (!table.AddColumn(y, std::move(axis), quiet))
            return false;
    }
    return true;
}

// Runs `build`, reporting a failure or a memory shortage as `quiet` says.
template <typename MeanOfRoiDiagramBuild>
bool MeanOfRoiDiagramReported(bool quiet, MeanOfRoiDiagramBuild build) {
    bool built = false;
    // A false return and std::bad_alloc end in the same low-memory report. Other exceptions pass
    // through to the caller.
    try {
        built = build();
    } catch (const std::bad_alloc&) {
        built = false;
    }
    if (!built)
        ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
    return built;
}

} // namespace

// The returned function refers to `job` and does not keep it alive, so it must not be called after
// the job is gone. An empty series becomes none, which is what ends the curve and column loops.
MeanOfRoiSeriesSource MeanOfRoiJobSeries(const CMeanOfRoiJob& job) {
    return [&job](std::int32_t channel, std::int32_t region) -> std::optional<std::vector<double>> {
        std::vector<double> values = job.GetSeries(channel, region);
        if (values.empty())
            return std::nullopt;
        return values;
    };
}

std::unique_ptr<CDiagramAxis> MakeMeanOfRoiTimeAxis(MeanOfRoiTimeUnit unit) {
    switch (unit) {
    case MeanOfRoiTimeUnit::Seconds:
        return std::make_unique<CDiagramAxisSeconds>();
    case MeanOfRoiTimeUnit::Minutes:
        return std::make_unique<CDiagramAxisMinutes>();
    case MeanOfRoiTimeUnit::Hours:
        // Hours leaves the switch for the return below, so every path yields an axis.
        break;
    }
    return std::make_unique<CDiagramAxisHours>();
}

// `pane` counts from 0, so pane 0 in the layout per region reads "ROI 1". In the layout per
// channel, a pane without a channel name keeps the bare base title.
std::string MeanOfRoiPaneTitle(const MeanOfRoiDocument& doc, std::int32_t pane) {
    std::string title = BaseTitle(doc.area);
    if (doc.selection.layout == MeanOfRoiArrangement::PerChannel && pane >= 0 &&
        std::size_t(pane) < doc.channelNames.size()) {
        title += " " + doc.channelNames[std::size_t(pane)];
    } else if (doc.selection.layout == MeanOfRoiArrangement::PerRegion) {
        char roi[32];
        std::snprintf(roi, sizeof roi, "ROI %d", pane + 1);
        title += std::string(" ") + roi;
    }
    return title;
}

bool BuildMeanOfRoiDiagram(CDiagramWithText& diagram, const MeanOfRoiDocument& doc,
                           std::int32_t pane, const MeanOfRoiSeriesSource& series,
                           CImageContainer* events, bool quiet) {
    // Clearing comes first, so nothing of an earlier build remains, even when this one fails or
    // has no times.
    diagram.Clear();
    diagram.SetGrid(true, kTimeCurveGridColour, kTimeCurveGridStyle, kTimeCurveGridStyle);
    if (doc.times.empty())
        return true;
    // Events are added only once the curves and axes are in place. Their outcome is ignored: the
    // chart counts as built either way.
    if (!MeanOfRoiDiagramReported(
            quiet, [&] { return MeanOfRoiDiagramBuild(diagram, doc, pane, series, quiet); }))
        return false;
    (void)AddEventsToDiagram(&diagram, events);
    return true;
}

bool AddMeanOfRoiColumns(CTableRenderer& table, const MeanOfRoiDocument& doc,
                         const MeanOfRoiSeriesSource* series, bool quiet) {
    // Without stack times not even the time column is added, and this is not an error.
    if (doc.times.empty())
        return true;
    return MeanOfRoiDiagramReported(quiet, [&] { return AddColumns(table, doc, series, quiet); });
}

} // namespace ostra
