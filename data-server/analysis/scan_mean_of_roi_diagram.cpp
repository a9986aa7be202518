// The scan mean-of-regions display's charts and table columns.
#include <data-server/analysis/scan_mean_of_roi_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/marker_events.h>
#include <data-server/analysis/mean_of_roi_diagram.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/time_curve_diagram_style.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <cstdio>
#include <memory>
#include <new>

namespace ostra {

namespace {

// The time of the last point a little beyond it, so that the profile yields every time point.
constexpr double kTimeEnd = 1e-10;

// PerRegion leaves the switch by break, so the final return also serves a value outside the three
// enumerators.
MeanOfRoiArrangement Shared(ScanMeanOfRoiArrangement a) {
    switch (a) {
    case ScanMeanOfRoiArrangement::AllInOne:
        return MeanOfRoiArrangement::AllInOne;
    case ScanMeanOfRoiArrangement::PerChannel:
        return MeanOfRoiArrangement::PerChannel;
    case ScanMeanOfRoiArrangement::PerRegion:
        break;
    }
    return MeanOfRoiArrangement::PerRegion;
}

// The shared rules' selection: shown channels and, as its regions, the available ones (styles)
// or the plotted ones (legends and tables).
MeanOfRoiSelection Selection(const ScanMeanOfRoiData& d, bool plotted) {
    MeanOfRoiSelection s;
    s.layout = Shared(d.arrangement);
    for (const std::uint32_t colour : d.channelColours)
        s.shownChannels.push_back(colour != 0);
    // Entry j belongs to element j of the region list, so regions switched off keep a false entry
    // and the indices stay aligned with the curves' region indices. With enabled 1,0,1 and used
    // 1,1,0 the available selection is 1,0,1 and the plotted one 1,0,0.
    for (std::int32_t j = 0; j < d.rois.Count(); ++j)
        s.enabledRegions.push_back(plotted ? d.rois.IsPlotted(j) : d.rois.IsAvailable(j));
    return s;
}

// An index outside the list yields 0, the colour that stands for a channel not shown, so callers
// can pass a pane index without checking it first.
std::uint32_t ScanMeanOfRoiDiagramAt(const std::vector<std::uint32_t>& colours, std::int32_t i) {
    return i >= 0 && std::size_t(i) < colours.size() ? colours[std::size_t(i)] : 0;
}

std::unique_ptr<CDiagramAxis> ScanMeanOfRoiDiagramIntensityAxis(const ScanMeanOfRoiData& d) {
    auto axis = std::make_unique<CDiagramAxisInteger>();
    (void)axis->SetRange(0, d.wideSamples ? 4096 : 256);
    (void)axis->SetAutoTicks();
    return axis;
}

// Null means that the copy failed; the callers then give up the whole chart or table. The values
// count as valid only after SetValid, which is reached only when the copy succeeded.
std::unique_ptr<CDiagramData> ScanMeanOfRoiDiagramValues(const std::vector<double>& values,
                                                         bool quiet) {
    auto data = std::make_unique<CDiagramData>();
    if (!data->CopyDoubles(values.data(), static_cast<std::int32_t>(values.size()), quiet))
        return nullptr;
    data->SetValid(1);
    return data;
}

// The plane a curve's means are read from: the pane's own in the per-region arrangement.
std::int32_t PlaneOf(const ScanMeanOfRoiData& d, const MeanOfRoiCurve& curve, std::int32_t pane) {
    // A pane's number is the count of available regions before its own, which is also how planes
    // are numbered. With enabled 0,1,1 pane 1 shows element 2, and Plane(2) is 1 as well.
    return d.arrangement == ScanMeanOfRoiArrangement::PerRegion ? pane : d.rois.Plane(curve.region);
}

// Fills a cleared diagram: time axis, time values, one set of means per curve, then the intensity
// axis. It returns at the first failure and leaves what was added so far, which
// BuildScanMeanOfRoiDiagram clears away.
bool ScanMeanOfRoiDiagramBuild(CDiagramWithText& diagram, const ScanMeanOfRoiData& d,
                               std::int32_t pane, CImageContainer* container,
                               const std::optional<ScanOldWindow>& old, bool quiet) {
    // The window is taken from the first and last stamp, so `times` must not be empty here;
    // BuildScanMeanOfRoiDiagram checks that before it calls.
    const ScanTimeWindow window = ScanRebuiltWindow(d.abscissa, d.times, old);
    auto time = MakeMeanOfRoiTimeAxis(d.unit);
    (void)time->SetRange(window.start, window.end);
    (void)time->SetAutoTicks();
    (void)time->SetTitle(FindResourceText(StringId::kTimeColumnLabel));
    SetTimeCurveAxisFonts(*time);
    diagram.SetXAxis(std::move(time));
    // The time values are added once and serve all curves of the pane, so each curve must bring
    // exactly as many means as there are stamps.
    auto x = ScanMeanOfRoiDiagramValues(d.times, quiet);
    if (!x || !diagram.AddXData(x, quiet))
        return false;
    // Styles are worked out from the available regions, not the plotted ones, so clearing a
    // region's used flag does not change the selection that the remaining curves are styled from.
    const MeanOfRoiSelection styles = Selection(d, false);
    const auto count = std::int32_t(d.times.size());
    for (const MeanOfRoiCurve& curve : ScanMeanOfRoiPaneCurves(d, pane)) {
        // The number of means comes from the stamps shown, which may be fewer than the container
        // holds while a scan is displayed up to a given time point.
        const std::optional<std::vector<double>> means =
            ReadScanRoiMeans(container, curve.channel, PlaneOf(d, curve, pane), count, quiet);
        if (!means)
            return false;
        auto y = ScanMeanOfRoiDiagramValues(*means, quiet);
        if (!y)
            return false;
        const MeanOfRoiCurveStyle style =
            MeanOfRoiStyle(styles, d.mono, curve, GetRoiDefaultColor(curve.region),
                           ScanMeanOfRoiDiagramAt(d.channelColours, curve.channel));
        y->SetStyle(style.symbol, style.colour, kTimeCurveFillColour, style.lineWidth,
                    kTimeCurvePenSolid, true);
        if (!diagram.AddYData(y, quiet))
            return false;
    }
    auto axis = ScanMeanOfRoiDiagramIntensityAxis(d);
    (void)axis->SetTitle(ScanMeanOfRoiPaneTitle(d, pane).c_str());
    (void)axis->SetMaxTicks(kTimeCurveValueTicks);
    SetTimeCurveAxisFonts(*axis);
    diagram.SetYAxis(std::move(axis));
    return true;
}

// Runs `work` and turns only an exhausted memory into a report and false; other exceptions pass
// through. A false from `work` itself is handed on without a further report.
template <typename Work>
bool ScanMeanOfRoiDiagramReported(bool quiet, Work work) {
    bool done = false;
    try {
        done = work();
    } catch (const std::bad_alloc&) {
        ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
        return false;
    }
    return done;
}

} // namespace

// Reads the means as a profile along time at pixel 0,0 of the plane, since the data keeps a single
// sample per plane, channel and time point.
std::optional<std::vector<double>> ReadScanRoiMeans(CImageContainer* data, std::int32_t channel,
                                                    std::int32_t plane, std::int32_t timePoints,
                                                    bool quiet) {
    // Without this check a count of zero or less would go on into the profile's end point and into
    // the unsigned size of the resize below.
    if (!data || timePoints <= 0)
        return std::nullopt;
    std::vector<double> values;
    const ImagePoint from{0, 0, double(plane), 0};
    const ImagePoint to{0, 0, double(plane), double(timePoints) + kTimeEnd};
    if (!ExtractProfileReal(values, nullptr, data, channel, from, to, quiet))
        return std::nullopt;
    // The end point lies just past the count, at 5.0000000001 for five time points, so the length
    // is fixed here: surplus values are dropped and absent ones become zero. The result thus has
    // one value per stamp.
    values.resize(std::size_t(timePoints));
    return values;
}

// Decides which curves a pane holds. What `pane` means depends on the arrangement: it is ignored
// for a single chart, a channel index per channel, and a position among the available regions per
// region.
std::vector<MeanOfRoiCurve> ScanMeanOfRoiPaneCurves(const ScanMeanOfRoiData& d, std::int32_t pane) {
    std::vector<MeanOfRoiCurve> curves;
    const auto channels = std::int32_t(d.channelColours.size());
    const std::int32_t regions = d.rois.Count();
    const auto shown = [&](std::int32_t i) {
        return ScanMeanOfRoiDiagramAt(d.channelColours, i) != 0;
    };
    switch (d.arrangement) {
    case ScanMeanOfRoiArrangement::AllInOne:
        // Channels run in the outer loop, so two channels and two regions give (0,0), (0,1),
        // (1,0), (1,1).
        for (std::int32_t i = 0; i < channels; ++i)
            for (std::int32_t j = 0; j < regions; ++j)
                if (shown(i) && d.rois.IsPlotted(j))
                    curves.push_back({i, j});
        break;
    case ScanMeanOfRoiArrangement::PerChannel:
        // A pane number without a channel, or one whose channel is black, fails the colour test
        // and gives an empty pane.
        for (std::int32_t j = 0; j < regions; ++j)
            if (shown(pane) && d.rois.IsPlotted(j))
                curves.push_back({pane, j});
        break;
    case ScanMeanOfRoiArrangement::PerRegion:
        // Only availability counts here: a region that is enabled but not marked as used still has
        // its pane and its curves. A pane beyond the available regions stays empty.
        if (const std::optional<std::int32_t> j = d.rois.AvailableAt(pane))
            for (std::int32_t i = 0; i < channels; ++i)
                if (shown(i))
                    curves.push_back({i, *j});
        break;
    }
    return curves;
}

std::vector<MeanOfRoiLegendEntry> ScanMeanOfRoiLegend(const ScanMeanOfRoiData& d,
                                                      std::int32_t pane) {
    MeanOfRoiSelection plotted = Selection(d, true);
    std::int32_t region = pane;
    // The legend rules expect an element index, so the pane number is translated. A pane without a
    // region gets the region count, an index just past the last element.
    if (d.arrangement == ScanMeanOfRoiArrangement::PerRegion)
        region = d.rois.AvailableAt(pane).value_or(d.rois.Count());
    return MeanOfRoiLegend(plotted, region, d.channelNames);
}

std::string ScanMeanOfRoiPaneTitle(const ScanMeanOfRoiData& d, std::int32_t pane) {
    std::string title = FindResourceText(StringId::kHistogramIntensity);
    // A pane number outside the channel names keeps the plain intensity title.
    if (d.arrangement == ScanMeanOfRoiArrangement::PerChannel && pane >= 0 &&
        std::size_t(pane) < d.channelNames.size()) {
        title += " " + d.channelNames[std::size_t(pane)];
    } else if (d.arrangement == ScanMeanOfRoiArrangement::PerRegion) {
        char roi[32];
        // The number shown is the element index plus one, not the pane number: with enabled 0,1,1
        // pane 0 reads "ROI 2". The buffer has room for any 32-bit number.
        std::snprintf(roi, sizeof roi, "ROI %d",
                      d.rois.AvailableAt(pane).value_or(d.rois.Count()) + 1);
        title += std::string(" ") + roi;
    }
    return title;
}

// Clears the old chart before anything can fail, so false leaves an empty diagram. Events are
// added only to a finished chart, and their result does not affect the return value.
bool BuildScanMeanOfRoiDiagram(CDiagramWithText& diagram, const ScanMeanOfRoiData& data,
                               std::int32_t pane, CImageContainer* container,
                               const std::optional<ScanOldWindow>& old, bool quiet) {
    diagram.Clear();
    if (data.times.empty() || data.channelColours.empty())
        return false;
    diagram.SetGrid(true, kTimeCurveGridColour, 0, 0);
    if (!ScanMeanOfRoiDiagramReported(quiet, [&] {
            return ScanMeanOfRoiDiagramBuild(diagram, data, pane, container, old, quiet);
        })) {
        // Axes and curves added before the failure must not remain as a half-built chart.
        diagram.Clear();
        return false;
    }
    (void)AddEventsToDiagram(&diagram, container);
    return true;
}

// Adds the time column first and then the intensity columns one by one. After false the table may
// already hold some of them, as nothing here takes them back.
bool AddScanMeanOfRoiColumns(CTableRenderer& table, const ScanMeanOfRoiData& d,
                             CImageContainer* container, bool quiet) {
    if (d.times.empty())
        return false;
    return ScanMeanOfRoiDiagramReported(quiet, [&] {
        auto x = ScanMeanOfRoiDiagramValues(d.times, quiet);
        if (!x)
            return false;
        // The table lists every stamp shown, so its time range runs from the first to the last one
        // and ignores the abscissa mode that limits the chart.
        auto time = MakeMeanOfRoiTimeAxis(d.unit);
        (void)time->SetRange(d.times.front(), d.times.back());
        (void)time->SetTitle(FindResourceText(StringId::kTimeColumnLabel));
        time->LabelDecimals = kTimeCurveTimeDecimals;
        if (!table.AddColumn(x, std::move(time), quiet))
            return false;
        const MeanOfRoiSelection plotted = Selection(d, true);
        const auto channels = std::int32_t(d.channelColours.size());
        const auto count = std::int32_t(d.times.size());
        for (const MeanOfRoiCurve& curve : MeanOfRoiTableColumns(plotted)) {
            // A table has no panes, so the plane always follows from the curve's element index,
            // whatever the arrangement.
            const std::optional<std::vector<double>> means = ReadScanRoiMeans(
                container, curve.channel, d.rois.Plane(curve.region), count, quiet);
            if (!means)
                return false;
            auto y = ScanMeanOfRoiDiagramValues(*means, quiet);
            if (!y)
                return false;
            auto axis = ScanMeanOfRoiDiagramIntensityAxis(d);
            // The names may be fewer than the channels; the column title is then formed with an
            // empty name.
            const std::string name = std::size_t(curve.channel) < d.channelNames.size()
                                         ? d.channelNames[std::size_t(curve.channel)]
                                         : std::string();
            (void)axis->SetTitle(
                MeanOfRoiColumnTitle(plotted.layout, false, curve, channels, d.rois.Count(), name)
                    .c_str());
            axis->LabelDecimals = kTimeCurveIntensityDecimals;
            if (!table.AddColumn(y, std::move(axis), quiet))
                return false;
        }
        return true;
    });
}

} // namespace ostra
