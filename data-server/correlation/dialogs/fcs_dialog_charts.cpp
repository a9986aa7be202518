// The adjustment and z-scan charts.
#include <data-server/correlation/dialogs/fcs_dialog_charts.h>

#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ostra {
namespace {

// Builds the pinhole adjustment and z-scan charts from value lists. Both builders first clear the
// chart, then return false if no finite value exists, and otherwise set the axes before adding
// curves. The Y range follows the finite data, while the X range follows the planned scan, so the
// X axis stays put as values arrive.
constexpr std::uint32_t kGridColour = 0xD0D0D0;
// Few enough position labels for the dialogs' chart areas.
constexpr std::int32_t kPositionTicks = 6;
constexpr std::int32_t kUnitMillimetresLong = 348;
constexpr std::int32_t kUnitMillimetresShort = 349;

// The extremes of the finite values of both lists; false when there is none.
bool FiniteRange(const std::vector<double>& a, const std::vector<double>& b, double& low,
                 double& high) {
    bool any = false;
    for (const auto* list : {&a, &b})
        for (const double v : *list) {
            // A NaN compares false with everything and would spoil the minimum and maximum.
            if (!std::isfinite(v))
                continue;
            // The first finite value seeds both limits, so the caller's starting values do not
            // count: {NaN, 5, 3} gives 3 to 5, not 0 to 5.
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    return any;
}

std::unique_ptr<CDiagramAxis> CountRateAxis(double low, double high) {
    auto axis = std::make_unique<CDiagramAxis>();
    (void)axis->SetTitleId(static_cast<std::int32_t>(StringId::kFcsCountRateAxisTitle));
    axis->SetUnitScale(0, 0.001);
    axis->SetUnitShortName(0, static_cast<std::int32_t>(StringId::kFcsKiloHertzUnit));
    axis->SetUnitLongName(0, static_cast<std::int32_t>(StringId::kFcsKiloHertzUnit));
    axis->LabelFontSize = 9;
    axis->TitleFontSize = 9;
    (void)axis->SetAutoTicks();
    (void)axis->SetMaxTicks(8);
    (void)axis->SetRange(low, high);
    return axis;
}

void AddCurve(CDiagram& chart, std::unique_ptr<CDiagramData> x, const std::vector<double>& y,
              std::uint32_t colour) {
    // The Y list is copied before the chart is touched, so a failed copy never leaves an X list
    // without its partner.
    auto values = std::make_unique<CDiagramData>();
    if (!values->CopyDoubles(y.data(), static_cast<std::int32_t>(y.size()), true))
        return;
    values->SetLineStyle(colour, 1, 0);
    values->SetValid(1);
    x->SetValid(1);
    (void)chart.AddXData(x, true);
    (void)chart.AddYData(values, true);
}

void PrepareChart(CDiagram& chart) {
    chart.Clear();
    chart.SetGrid(true, kGridColour, 1, 0);
    chart.FontSize = 9;
}

} // namespace

std::uint32_t FcsChannelCurveColour(std::int32_t channel, bool dark) {
    // With red in the lowest byte, the level itself is red and the level shifted by 16 is blue:
    // 255 << 16 is 0xFF0000.
    const std::uint32_t level = dark ? 127 : 255;
    if (channel == 0)
        return level;
    if (channel == 1)
        return level << 16;
    return 0;
}

bool BuildPinholeChart(CDiagram& chart, const PinholeScanPicture& scan) {
    PrepareChart(chart);
    double low = 0.0, high = 0.0;
    // The smoothed values take part in the range so that both curves fit the same Y axis.
    if (scan.measured.empty() || !FiniteRange(scan.measured, scan.smoothed, low, high))
        return false;
    auto x = std::make_unique<CDiagramAxisInteger>();
    (void)x->SetTitleId(static_cast<std::int32_t>(StringId::kFcsPinholePositionAxisTitle));
    x->SetUnitScale(0, 1.0);
    x->LabelFontSize = 9;
    x->TitleFontSize = 9;
    (void)x->SetAutoTicks();
    (void)x->SetMaxTicks(kPositionTicks);
    // At least 1, or an empty plan would put the end of the axis one step before its start.
    const std::int32_t count = std::max<std::int32_t>(scan.scanCount, 1);
    const double first = std::trunc(scan.scanStart);
    const double last = std::trunc(scan.scanStart + (count - 1) * scan.scanStep);
    (void)x->SetRange(first, last);
    chart.SetXAxis(std::move(x));
    chart.SetYAxis(CountRateAxis(low, high));

    std::vector<std::int32_t> positions;
    // Positions are truncated like the axis ends, so the points and the range agree. Start 10.6,
    // step 2.5 and four positions give 10, 13, 15 and 18 on an axis from 10 to 18.
    for (std::size_t i = 0; i < scan.measured.size(); ++i)
        positions.push_back(
            static_cast<std::int32_t>(std::trunc(scan.scanStart + double(i) * scan.scanStep)));
    auto measuredX = std::make_unique<CDiagramData>();
    if (measuredX->CopyInts(positions.data(), static_cast<std::int32_t>(positions.size()), true))
        AddCurve(chart, std::move(measuredX), scan.measured, 0);
    // A line needs two points. The smoothed profile has its own grid, one unit apart from
    // gridStart, independent of the scan's step.
    if (scan.smoothed.size() >= 2) {
        auto gridX = std::make_unique<CDiagramData>();
        (void)gridX->SetImplicitValues(scan.gridStart, 1.0,
                                       static_cast<std::int32_t>(scan.smoothed.size()));
        AddCurve(chart, std::move(gridX), scan.smoothed,
                 FcsChannelCurveColour(scan.channel, false));
    }
    return true;
}

bool BuildZScanChart(CDiagramWithText& chart, const std::vector<double>& values,
                     std::int32_t channel, double start, double end, std::int32_t count) {
    PrepareChart(chart);
    double low = 0.0, high = 0.0;
    const std::vector<double> none;
    if (values.empty() || !FiniteRange(values, none, low, high))
        return false;
    auto x = std::make_unique<CDiagramAxis>();
    (void)x->SetTitleId(static_cast<std::int32_t>(StringId::kFcsZScanPositionAxisTitle));
    x->SetUnitScale(0, 1000.0);
    x->SetUnitShortName(0, kUnitMillimetresShort);
    x->SetUnitLongName(0, kUnitMillimetresLong);
    x->LabelFontSize = 9;
    x->TitleFontSize = 9;
    x->MinimumSpan = 1e-7;
    (void)x->SetAutoTicks();
    (void)x->SetMaxTicks(kPositionTicks);
    (void)x->SetRange(start, end);
    chart.SetXAxis(std::move(x));
    chart.SetYAxis(CountRateAxis(low, high));
    // Count positions have count - 1 gaps: 0 to 0.004 over 5 positions gives 0.001. A single
    // position gets step 0, which avoids dividing by zero.
    const double step = count > 1 ? (end - start) / (count - 1) : 0.0;
    auto positions = std::make_unique<CDiagramData>();
    // More values than planned may have arrived; the larger of both counts gives every Y value an
    // X position.
    const auto shown = static_cast<std::int32_t>(values.size());
    (void)positions->SetImplicitValues(start, step, std::max(shown, count));
    AddCurve(chart, std::move(positions), values, FcsChannelCurveColour(channel, true));
    return true;
}

} // namespace ostra
