// The profile display's chart, marker table, legend and table columns.
#include <data-server/analysis/profile_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>

namespace ostra {

namespace {

constexpr std::uint32_t kCentred = 1; // DT_CENTER
constexpr std::int32_t kSolid = 0;

void ProfileDiagramSetAxisFonts(CDiagramAxis& axis) {
    axis.LabelFontSize = ProfileDiagramStyle::kAxisFontSize;
    axis.TitleFontSize = ProfileDiagramStyle::kAxisFontSize;
}

std::string IntensityTitle(const std::string& name) {
    return std::string(FindResourceText(StringId::kHistogramIntensity)) + " " + name;
}

// Common exit for a failed build: the half-built chart is emptied before the error is reported, so
// the caller is not left with axes that lack their curves.
bool ProfileDiagramFail(CDiagramWithText& diagram, bool quiet) {
    diagram.Clear();
    ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
    return false;
}

// Steps run in dependency order: axes and X data first, then the curves, then the marker mode, and
// the remembered state last. An early false leaves a partial chart, which BuildProfileDiagram
// clears through ProfileDiagramFail.
bool ProfileDiagramBuildChart(CDiagramWithText& diagram, const ProfileDiagramInput& in,
                              bool quiet) {
    diagram.SetGrid(true, ProfileDiagramStyle::kGridColour, diagram.GridWidth,
                    diagram.GridPenStyle);
    auto header = std::make_unique<CDiagramText>();
    header->SetFont(ProfileDiagramStyle::kHeaderFont, ProfileDiagramStyle::kHeaderSize);
    (void)header->SetText(FindResourceText(StringId::kProfileBarTitle), kCentred);
    if (!diagram.AddHeaderText(header, quiet))
        return false;

    auto yAxis = std::make_unique<CDiagramAxisInteger>();
    (void)yAxis->SetTitle(FindResourceText(StringId::kHistogramIntensity));
    ProfileDiagramSetAxisFonts(*yAxis);
    (void)yAxis->SetRange(0.0, in.fullScale);
    (void)yAxis->SetMaxTicks(ProfileDiagramStyle::kIntensityTicks);
    diagram.SetYAxis(std::move(yAxis));

    if (!in.curves.empty()) {
        // The first curve's length stands for the whole chart, because one X vector serves the
        // curves. With 1000 samples at 1e-7 m the axis runs from 0 to 1e-4 m, one step past the
        // last sample at 999 steps.
        const auto n = static_cast<std::int32_t>(in.curves.front().values.size());
        auto xAxis = std::make_unique<CDiagramAxisMicrometers>();
        (void)xAxis->SetTitle(FindResourceText(StringId::kProfileDistance));
        ProfileDiagramSetAxisFonts(*xAxis);
        (void)xAxis->SetRange(0.0, n * in.step);
        (void)xAxis->SetAutoTicks();
        diagram.SetXAxis(std::move(xAxis));
        auto x = std::make_unique<CDiagramData>();
        if (!x->SetImplicitValues(0.0, in.step, n))
            return false;
        x->SetValid(1);
        if (!diagram.AddXData(x, quiet))
            return false;
    }
    if (!AddHalvedCurves(diagram, in.curves, quiet))
        return false;
    ApplyProfileMarkerMode(diagram, in.markersShown, in.markerMode);
    // Must follow the axes and the X data: the remembered ranges are skipped while an axis is
    // missing, and the marker indices refer to samples of the X vector.
    RestoreProfileDiagramMemory(diagram, in.memory);
    return true;
}

} // namespace

std::uint32_t HalvedColour(std::uint32_t colour) {
    // The shift halves the three components at once, and the mask removes the low bit that each
    // one pushes into its neighbour. For 0x00FF00 the shift gives 0x007F80 and the mask leaves
    // 0x007F00.
    return (colour >> 1) & 0x7F7F7F;
}

std::int32_t ChartMouseModeOf(std::int32_t markerMode) {
    switch (markerMode) {
    case ProfileMarkerMode::kMarker1:
        return CDiagram::kMouseLeftMarker;
    case ProfileMarkerMode::kMarker2:
        return CDiagram::kMouseRightMarker;
    // Values outside the two marker modes, not just kZoom, fall back to zooming.
    default:
        return CDiagram::kMouseZoom;
    }
}

// Call this before BuildProfileDiagram, which clears the diagram first, and pass the result in
// through ProfileDiagramInput::memory. Fields left empty make the rebuilt chart keep its defaults.
ProfileDiagramMemory RememberProfileDiagram(const CDiagramWithText& diagram, bool resetZoom,
                                            bool resetMarkers) {
    ProfileDiagramMemory memory;
    // The four limits are kept together or not at all, so a chart lacking one axis yields no
    // ranges.
    if (!resetZoom && diagram.XAxis && diagram.YAxis)
        memory.ranges =
            ProfileDiagramMemory::Ranges{diagram.XAxis->DisplayMin, diagram.XAxis->DisplayMax,
                                         diagram.YAxis->DisplayMin, diagram.YAxis->DisplayMax};
    // Marker indices mean nothing without X samples, so an empty chart does not hand its markers
    // on to the next one.
    if (!resetMarkers && diagram.FirstValidXData()) {
        memory.leftMarker = diagram.LeftMarker;
        memory.rightMarker = diagram.RightMarker;
    }
    return memory;
}

bool BuildProfileDiagram(CDiagramWithText& diagram, const ProfileDiagramInput& input, bool quiet) {
    diagram.Clear();
    try {
        if (!ProfileDiagramBuildChart(diagram, input, quiet))
            return ProfileDiagramFail(diagram, quiet);
    } catch (const std::bad_alloc&) {
        // A bad_alloc thrown midway ends exactly like a step that returned false: the chart is
        // cleared, the error reported, and no exception of that type reaches the caller.
        return ProfileDiagramFail(diagram, quiet);
    }
    return true;
}

void ApplyProfileMarkerMode(CDiagramWithText& diagram, bool markersShown, std::int32_t markerMode) {
    diagram.LeftMarkerShown = markersShown ? 1 : 0;
    diagram.RightMarkerShown = markersShown ? 1 : 0;
    // The mouse mode is set from markerMode alone, even when the marker lines are hidden.
    diagram.MouseMode = ChartMouseModeOf(markerMode);
}

std::optional<MarkerDistances> ProfileMarkerDistances(const CDiagramWithText& diagram) {
    const CDiagramData* x = diagram.FirstValidXData();
    // The count has to be positive before the clamp below, whose upper bound would otherwise be -1
    // and lie under its lower bound.
    if (!x || x->Count <= 0)
        return std::nullopt;
    // A marker beyond the data reads the nearest end: with 1000 samples, index 1200 reads sample
    // 999 and index -5 reads sample 0.
    const auto at = [x](std::int32_t i) { return x->GetValue(std::clamp(i, 0, x->Count - 1)); };
    return MarkerDistances{at(diagram.LeftMarker), at(diagram.RightMarker)};
}

std::optional<MarkerTableTexts> ProfileMarkerTableTexts(const CDiagramWithText& diagram,
                                                        std::span<const std::string> names) {
    return ChartMarkerTableTexts(diagram, names, MarkerDistanceScale{});
}

std::string MarkerTableNumber(double value, int decimals) {
    // std::to_chars writes fixed notation as printf does; a number too long for the buffer and
    // one that is not finite go the printf way.
    char buffer[64];
    // A whole number (an intensity) is its integer's digits; minus zero keeps its sign.
    constexpr double kExactIntegers = 9007199254740992.0;
    // Below 2^53 the cast to a 64-bit integer is exact and cannot overflow. Minus zero is kept out
    // because the integer would print "0" where printf writes "-0". NaN fails the comparison with
    // its own truncation and infinity fails the size limit, so both go on to the last line.
    if (decimals == 0 && value == std::trunc(value) && std::fabs(value) < kExactIntegers &&
        !(value == 0 && std::signbit(value))) {
        // The error code needs no check: a sign and at most 16 digits fit the 64 characters
        // easily.
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
        return std::string(buffer, end);
    }
    if (std::isfinite(value)) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                std::chars_format::fixed, decimals);
        // A value such as 1e70 needs more digits than the buffer holds, so to_chars reports an
        // error and control falls through to formatC, which has no such limit.
        if (error == std::errc())
            return std::string(buffer, end);
    }
    return platform::formatC("%0.*lf", decimals, value);
}

// Builds the heading, the distance row and one row per name from the two marker positions. A
// missing X or Y vector gives no table at all rather than a shorter one.
std::optional<MarkerTableTexts> ChartMarkerTableTexts(const CDiagramWithText& diagram,
                                                      std::span<const std::string> names,
                                                      const MarkerDistanceScale& scale) {
    const std::optional<MarkerDistances> m = ProfileMarkerDistances(diagram);
    if (!m)
        return std::nullopt;
    MarkerTableTexts t;
    t.cells.push_back({"", FindResourceText(StringId::kProfileMarker1),
                       FindResourceText(StringId::kProfileMarker2),
                       FindResourceText(StringId::kProfileMarkerDifference)});
    const std::string unit = FindResourceText(StringId::kOrthoDistanceUnit);
    // Metres in, micrometres out with two decimals: 1.2e-5 becomes "12.00", a blank and the unit.
    const auto micro = [&](double metres) {
        return MarkerTableNumber(metres * 1e6, 2) + ' ' + unit;
    };
    const auto whole = [](double v) { return MarkerTableNumber(v, 0); };
    const std::string distance = FindResourceText(StringId::kProfileDistance);
    const double x1 = m->first;
    const double x2 = m->second;
    t.cells.push_back({distance, micro(x1 * scale.metresPerX), micro(x2 * scale.metresPerX),
                       micro((x2 - x1) * scale.metresPerX)});
    // The width texts start as a copy of the heading and distance rows, then row 1 is replaced by
    // whole numbers without the unit. Under the default scale 1.2e-5 is shown as "12.00" plus unit
    // but measured as "12".
    t.measure = t.cells;
    t.measure[1] = {distance, whole(x1 * scale.measurePerX), whole(x2 * scale.measurePerX),
                    whole((x2 - x1) * scale.measurePerX)};
    for (std::size_t k = 0; k < names.size(); ++k) {
        // names[k] is matched with Y vector k by position alone, so the names must come in the
        // order in which the curves were added to the chart.
        const CDiagramData* y = diagram.GetYData(static_cast<std::int32_t>(k));
        if (!y || y->Count <= 0)
            return std::nullopt;
        const auto value = [y](std::int32_t i) {
            return y->GetValue(std::clamp(i, 0, y->Count - 1));
        };
        const double v1 = value(diagram.LeftMarker);
        const double v2 = value(diagram.RightMarker);
        // The difference is taken before rounding and keeps its sign, marker 2 minus marker 1: 200
        // and 150 give -50.
        t.cells.push_back({IntensityTitle(names[k]), whole(v1), whole(v2), whole(v2 - v1)});
        t.measure.push_back(t.cells.back());
    }
    return t;
}

bool AddHalvedCurves(CDiagramWithText& diagram, std::span<const ProfileCurve> curves, bool quiet) {
    for (const ProfileCurve& curve : curves) {
        auto y = std::make_unique<CDiagramData>();
        // The last argument is true whatever `quiet` says. When BuildProfileDiagram is running, a
        // false result is reported by ProfileDiagramFail.
        if (!y->CopyInts(curve.values.data(), static_cast<std::int32_t>(curve.values.size()), true))
            return false;
        y->SetLineStyle(HalvedColour(curve.colour), 1, kSolid);
        y->SetValid(1);
        if (!diagram.AddYData(y, quiet))
            return false;
    }
    return true;
}

// Markers go through the chart's setters, while the ranges are written straight into the axes.
// That is why CalculateScale has to come after them: run earlier, it would work from the old
// limits.
void RestoreProfileDiagramMemory(CDiagramWithText& diagram, const ProfileDiagramMemory& memory) {
    if (memory.leftMarker)
        diagram.SetLeftMarker(*memory.leftMarker);
    if (memory.rightMarker)
        diagram.SetRightMarker(*memory.rightMarker);
    if (const auto& r = memory.ranges; r && diagram.XAxis && diagram.YAxis) {
        diagram.XAxis->DisplayMin = r->xMin;
        diagram.XAxis->DisplayMax = r->xMax;
        diagram.YAxis->DisplayMin = r->yMin;
        diagram.YAxis->DisplayMax = r->yMax;
    }
    // Runs without remembered ranges too, so a freshly built axis also gets its scale calculated.
    if (diagram.XAxis)
        (void)diagram.XAxis->CalculateScale();
    if (diagram.YAxis)
        (void)diagram.YAxis->CalculateScale();
}

std::vector<LegendEntry> ProfileLegendEntries(std::span<const ProfileCurve> curves,
                                              std::int32_t recordingChannels) {
    std::vector<LegendEntry> entries;
    // The test counts the recording's channels, not the curves: a two-channel recording with one
    // shown channel still gets its single entry.
    if (recordingChannels <= 1)
        return entries;
    for (const ProfileCurve& curve : curves)
        entries.push_back({curve.name + std::string(10, ' '), HalvedColour(curve.colour)});
    return entries;
}

// The comparisons are strict, so exactly 1e-6 gives 2 decimals, not 1. A voxel of 2.5e-7 m gives 2
// and one of 5e-8 m gives 3.
std::int32_t ProfileDistanceDecimals(double vx) {
    if (vx > 1e-6)
        return 1;
    if (vx > 1e-7)
        return 2;
    return 3;
}

bool AddProfileColumns(CTableRenderer& table, std::span<const ProfileCurve> curves, double step,
                       std::int32_t fullScale, double vx, bool quiet) {
    // Nothing to show counts as success, and the table stays as it was, without even a distance
    // column. The check also protects the call to front() below.
    if (curves.empty())
        return true;
    // The distance column takes its row count from the first curve, whereas each intensity column
    // below uses its own curve's length.
    const auto n = static_cast<std::int32_t>(curves.front().values.size());
    auto distances = std::make_unique<CDiagramData>();
    (void)distances->SetImplicitValues(0.0, step, n);
    distances->SetValid(1);
    auto distanceAxis = std::make_unique<CDiagramAxisMicrometers>();
    (void)distanceAxis->SetTitle(FindResourceText(StringId::kProfileDistance));
    (void)distanceAxis->SetRange(0.0, n * step);
    // The scale's own decimals follow the range; the table shows the voxel size's.
    distanceAxis->LabelDecimals = ProfileDistanceDecimals(vx);
    if (!table.AddColumn(distances, std::move(distanceAxis), quiet))
        return false;
    // Columns follow the curves' order after the distance column. A failure here returns at once
    // without undoing the earlier ones, so the caller decides what happens to a partly filled
    // table.
    for (const ProfileCurve& curve : curves) {
        auto values = std::make_unique<CDiagramData>();
        if (!values->CopyInts(curve.values.data(), static_cast<std::int32_t>(curve.values.size()),
                              quiet))
            return false;
        values->SetValid(1);
        auto axis = std::make_unique<CDiagramAxisInteger>();
        (void)axis->SetTitle(IntensityTitle(curve.name).c_str());
        (void)axis->SetRange(0.0, fullScale);
        if (!table.AddColumn(values, std::move(axis), quiet))
            return false;
    }
    return true;
}

} // namespace ostra
