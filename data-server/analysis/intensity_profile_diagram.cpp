// The intensity profile display's profile plan, series, diagram and table columns.
#include <data-server/analysis/intensity_profile_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <memory>
#include <new>

namespace ostra {

namespace {

// Turns a region and slice position into a profile, and the profile into a diagram or table
// columns. Planning clamps the request to the recording, the kernel extracts values between the
// planned end points, and the series pairs them with distances or stack times. Diagram and table
// both start from that series and share the helpers for axes and X values, so they agree on
// titles, ranges and positions. The time slice flag, copied from request to plan to series,
// decides between distance and time at each stage.
constexpr std::int32_t kIntensityProfileDiagramGridStyle = 0;
constexpr std::int32_t kCurveWidth = 0;
constexpr std::int32_t kCurvePen = 0;

// For a count of 512, 600 becomes 511 and -3 becomes 0. The inner max keeps the upper bound from
// falling below the lower one when the count is 0, which std::clamp does not allow.
std::int32_t ClampStart(std::int32_t v, std::int32_t count) {
    return std::clamp(v, 0, std::max(count - 1, 0));
}

// An end is exclusive and may therefore equal the count: 600 becomes 512 for a count of 512.
std::int32_t ClampEnd(std::int32_t v, std::int32_t count) {
    return std::clamp(v, 0, std::max(count, 0));
}

void IntensityProfileDiagramSetAxisFonts(CDiagramAxis& axis) {
    axis.LabelFontSize = IntensityProfileStyle::kAxisFontSize;
    axis.TitleFontSize = IntensityProfileStyle::kAxisFontSize;
}

std::unique_ptr<CDiagramAxis> MakeXAxis(const IntensityProfileSeries& s) {
    std::unique_ptr<CDiagramAxis> axis;
    if (s.timeSlice) {
        axis = std::make_unique<CDiagramAxisMicrometers>();
        (void)axis->SetTitle(FindResourceText(StringId::kProfileDistance));
    } else {
        axis = std::make_unique<CDiagramAxisSeconds>();
        (void)axis->SetTitle(FindResourceText(StringId::kTimeColumnLabel));
    }
    (void)axis->SetRange(s.xMin, s.xMax);
    return axis;
}

std::unique_ptr<CDiagramAxis> MakeIntensityAxis(const IntensityProfileSeries& s) {
    auto axis = std::make_unique<CDiagramAxisInteger>();
    (void)axis->SetTitle(FindResourceText(StringId::kHistogramIntensity));
    (void)axis->SetRange(0.0, s.fullScale);
    return axis;
}

// Distances are given as start and step without storing each one, whereas times are copied,
// because stacks need not be evenly spaced. The copy reads as many times as there are values, so a
// time series must hold equally many of both.
bool FillX(CDiagramData& x, const IntensityProfileSeries& s, bool quiet) {
    const auto n = static_cast<std::int32_t>(s.values.size());
    return s.timeSlice ? x.SetImplicitValues(s.xStart, s.xStep, n)
                       : x.CopyDoubles(s.times.data(), n, quiet);
}

// Sets the axes before adding the data, so a failure part way leaves axes without a complete curve
// in the diagram. The caller reports it.
bool BuildCurve(CDiagramWithText& diagram, const IntensityProfileSeries& s, std::uint32_t colour,
                bool quiet) {
    auto xAxis = MakeXAxis(s);
    IntensityProfileDiagramSetAxisFonts(*xAxis);
    (void)xAxis->SetAutoTicks();
    diagram.SetXAxis(std::move(xAxis));
    auto yAxis = MakeIntensityAxis(s);
    IntensityProfileDiagramSetAxisFonts(*yAxis);
    (void)yAxis->SetAutoTicks();
    (void)yAxis->SetMaxTicks(IntensityProfileStyle::kIntensityTicks);
    diagram.SetYAxis(std::move(yAxis));

    auto x = std::make_unique<CDiagramData>();
    if (!FillX(*x, s, quiet))
        return false;
    x->SetValid(1);
    if (!diagram.AddXData(x, quiet))
        return false;
    auto y = std::make_unique<CDiagramData>();
    if (!y->CopyInts(s.values.data(), static_cast<std::int32_t>(s.values.size()), quiet))
        return false;
    y->SetLineStyle(HalvedColour(colour), kCurveWidth, kCurvePen);
    y->SetValid(1);
    return diagram.AddYData(y, quiet);
}

} // namespace

// Computes the clamped edges and both slice positions whichever way the profile runs, then uses
// one pair of them for the end points. Along the line t stays fixed, over time x does.
IntensityProfilePlan PlanIntensityProfile(const IntensityProfileRequest& r) {
    IntensityProfilePlan p;
    p.timeSlice = r.timeSlice;
    const ClipRect edges = RegionEdges(r.region);
    p.first = ClampStart(edges.left, r.samplesPerLine);
    p.last = ClampEnd(edges.right, r.samplesPerLine);
    p.tfirst = ClampStart(edges.top, r.timePoints);
    p.tlast = ClampEnd(edges.bottom, r.timePoints);
    // The bar counts from 1: point 1 becomes index 0, and point 40 of 30 becomes 29, the last one.
    p.timePoint = ClampStart(r.timeSlicePoint - 1, r.timePoints);
    p.spot = ClampStart(r.spotSlicePosition - 1, r.samplesPerLine);
    if (p.timeSlice) {
        p.fromX = p.first;
        p.toX = p.last;
        p.fromT = p.toT = p.timePoint;
        p.empty = p.last <= p.first;
    } else {
        p.fromX = p.toX = p.spot;
        p.fromT = p.tfirst;
        p.toT = p.tlast;
        p.empty = p.tlast <= p.tfirst;
    }
    // The tests above look only at the direction of the profile. A spot slice with no samples per
    // line would pass them, because the clamped spot is 0 there.
    p.empty = p.empty || r.samplesPerLine <= 0 || r.timePoints <= 0;
    return p;
}

std::int32_t IntensityFullScale(std::int32_t sampleType) {
    return sampleType == SampleType::k8Bit ? 256 : 4096;
}

std::optional<IntensityProfileSeries>
MakeIntensityProfileSeries(const IntensityProfilePlan& plan, std::span<const std::int32_t> values,
                           double step, std::span<const double> stackTimes,
                           std::int32_t fullScale) {
    // Turning away an empty plan also keeps `span` below from being 0, as a time slice with equal
    // edges is always planned as empty.
    if (plan.empty || values.empty())
        return std::nullopt;
    IntensityProfileSeries s;
    s.timeSlice = plan.timeSlice;
    s.fullScale = fullScale;
    if (plan.timeSlice) {
        const auto n = static_cast<double>(values.size());
        const double span = plan.last - plan.first;
        // n * step is the profile's length and dividing it by `span` gives the length per sample,
        // which places the edges. With first 100, last 300, 200 values and a step of 0.1 the axis
        // runs from 10 to 30. With 100 values and a step of 0.2 it is the same.
        s.xStart = n * plan.first * step / span;
        s.xStep = step;
        s.xMin = s.xStart;
        s.xMax = step * n * plan.last / span;
        s.values.assign(values.begin(), values.end());
        return s;
    }
    // The stack times bound the count as well, should the kernel give more than the region.
    const auto available = static_cast<std::int64_t>(stackTimes.size()) - plan.tfirst;
    // The smallest of three counts wins. For 10 values, time edges 2 and 12 and only 8 stack
    // times, 6 stacks remain from index 2 and n is 6. The sizes are converted to signed numbers
    // first, so that a start past the last stack gives a negative count and not a huge one.
    const std::int64_t n = std::min<std::int64_t>(
        {static_cast<std::int64_t>(values.size()), plan.tlast - plan.tfirst, available});
    if (n <= 0)
        return std::nullopt;
    s.values.assign(values.begin(), values.begin() + n);
    s.times.assign(stackTimes.begin() + plan.tfirst, stackTimes.begin() + plan.tfirst + n);
    // In range, because a positive n means that at least one stack time exists at or after tfirst.
    s.xMin = stackTimes[std::size_t(plan.tfirst)];
    if (std::size_t(plan.tlast) < stackTimes.size()) {
        // The exclusive end's own time bounds the axis, so even a region of one time point gets an
        // axis with some width when the stack times increase.
        s.xMax = stackTimes[std::size_t(plan.tlast)];
    } else {
        // The end past the last stack: one mean interval after it.
        const double spanAll = stackTimes.back() - stackTimes.front();
        const double interval =
            stackTimes.size() > 1 ? spanAll / double(stackTimes.size() - 1) : 1.0;
        // For times 0, 2, 4, 6 the mean interval is 6 / 3 = 2 and the axis ends at 8. A single
        // stack, or times that do not increase overall, use 1.0, so the end still lies past the
        // last stack.
        s.xMax = stackTimes.back() + (interval > 0 ? interval : 1.0);
    }
    return s;
}

// The cheap reasons to give up, a null container, an empty plan and no stack times, are checked
// before the kernel is asked for values.
std::optional<IntensityProfileSeries>
ComputeIntensityProfile(CImageContainer* container, std::int32_t channel,
                        const IntensityProfileRequest& request, bool quiet) {
    if (!container)
        return std::nullopt;
    const IntensityProfilePlan plan = PlanIntensityProfile(request);
    if (plan.empty)
        return std::nullopt;
    const std::vector<double> times = container->GetStackTimes();
    if (times.empty())
        return std::nullopt;
    std::vector<std::int32_t> values;
    double step = 0;
    // The step length is requested only along the line. Over time it stays 0, and the series does
    // not read it there.
    if (!ExtractProfileInt(values, plan.timeSlice ? &step : nullptr, container, channel,
                           {plan.fromX, 0, 0, plan.fromT}, {plan.toX, 0, 0, plan.toT}, quiet))
        return std::nullopt;
    const std::int32_t type = container->GetDimensions().GetSampleType(channel);
    return MakeIntensityProfileSeries(plan, values, step, times, IntensityFullScale(type));
}

// Clearing comes first, so nothing of an earlier profile survives, even when this call fails.
// Without a series the diagram with its grid alone counts as success.
bool BuildIntensityProfileDiagram(CDiagramWithText& diagram, const IntensityProfileSeries* series,
                                  std::uint32_t colour, bool quiet) {
    diagram.Clear();
    diagram.SetGrid(true, IntensityProfileStyle::kGridColour, kIntensityProfileDiagramGridStyle,
                    kIntensityProfileDiagramGridStyle);
    if (!series)
        return true;
    bool built = false;
    // Memory can run out by exception, as in make_unique, or by a false return from the data
    // calls. Both end in the one report below.
    try {
        built = BuildCurve(diagram, *series, colour, quiet);
    } catch (const std::bad_alloc&) {
        built = false;
    }
    if (!built)
        ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
    return built;
}

bool AddIntensityProfileColumns(CTableRenderer& table, const IntensityProfileSeries& s,
                                bool quiet) {
    const auto n = static_cast<std::int32_t>(s.values.size());
    auto x = std::make_unique<CDiagramData>();
    // The same call fills the diagram's X data, so a table row and a curve point at the same index
    // have the same position.
    if (!FillX(*x, s, quiet))
        return false;
    x->SetValid(1);
    auto xAxis = MakeXAxis(s);
    xAxis->LabelDecimals = s.timeSlice ? IntensityProfileStyle::kDistanceDecimals
                                       : IntensityProfileStyle::kTimeDecimals;
    // The X column goes in before the values are copied, so it stays in the table if a later step
    // fails.
    if (!table.AddColumn(x, std::move(xAxis), quiet))
        return false;
    auto y = std::make_unique<CDiagramData>();
    if (!y->CopyInts(s.values.data(), n, quiet))
        return false;
    y->SetValid(1);
    auto yAxis = MakeIntensityAxis(s);
    yAxis->LabelDecimals = IntensityProfileStyle::kIntensityDecimals;
    return table.AddColumn(y, std::move(yAxis), quiet);
}

} // namespace ostra
