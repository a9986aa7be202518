// The relief pane's scaling, menu, height ramp, axes and profile marks.
#include <data-server/analysis/topography/topography_relief_rules.h>

#include <data-server/display/channel_display_table.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

namespace Cmd = TopographyReliefCommand;

constexpr std::int32_t kScaleXyz = 1399;
constexpr std::int32_t kScaleXy = 1400;
constexpr std::int32_t kGrid = 1075;
constexpr std::int32_t kProfiles = 1077;
constexpr std::int32_t kShaded = 1343;

// Puts knot 0 at (from, 0) and knot 1 at (255, 255) of channel 0. A refused first knot leaves the
// second one untouched.
bool SetRamp(CChannelDisplayTable& table, std::int32_t from) {
    return table.SetKnot(0, 0, from, 0) && table.SetKnot(0, 1, 255, 255);
}

} // namespace

TopographyReliefScaling TopographyReliefScalingOf(std::int32_t choice) {
    switch (choice) {
    case kScaleXyz:
        return {true, true};
    case kScaleXy:
        return {true, false};
    default:
        return {};
    }
}

// Example: base 55 and dz 0.1 µm span 20 µm. With 0.5 µm pixels, 400 samples on the larger side
// and height 0.5 the divisor is 100 µm, so the ratio is 0.2.
double TopographyReliefMetricAspect(std::int32_t samples, std::int32_t lines, double dx, double dy,
                                    double dz, std::int32_t base, double height) {
    const double pixel = 0.5 * (dx + dy);
    const double side = std::max(samples, lines);
    // The limit of 254 keeps at least one level in the span, so a base of 255 does not make it
    // zero.
    const double span = (255 - std::clamp(base, 0, 254)) * dz;
    const double ratio = span / (pixel * side * height);
    // Zero sizes end here as infinity or NaN and negative ones as a ratio below 0; each falls back
    // to 1.
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

std::vector<TopographyReliefMenuItem> TopographyReliefMenu(std::int32_t displayChoice,
                                                           bool parametersShown) {
    std::vector<TopographyReliefMenuItem> items{
        {Cmd::kMetricEqualRatio, "Metric equal ratio", true}};
    if (displayChoice == kProfiles) {
        items.push_back({Cmd::kExportProfiles, "Export profiles", true});
        items.push_back({Cmd::kCopyProfiles, "Copy profiles to clipboard", true});
    }
    if (displayChoice == kGrid) {
        items.push_back({Cmd::kExportGrid, "Export grid", true});
        items.push_back({Cmd::kCopyGrid, "Copy grid to clipboard", true});
    }
    // The triples follow the two items that the same choice has just added above.
    if (displayChoice == kProfiles || displayChoice == kGrid) {
        items.push_back({Cmd::kExportTriples, "Export x,y,z - triples", true});
        items.push_back({Cmd::kCopyTriples, "Copy x,y,z - triples to clipboard", true});
    }
    if (parametersShown)
        items.push_back({Cmd::kCopyParameters, "Copy parameters to clipboard", true});
    if (displayChoice == kShaded)
        for (const Pseudo3dMenuItem& item : Pseudo3dOpenGlMenu())
            items.push_back(item);
    return items;
}

bool TopographyReliefLevels(CChannelDisplayTable& table, std::int32_t base,
                            std::array<std::uint8_t, 256>& levels) {
    // SetRamp addresses channel 0 and knots 0 and 1, so the table is brought to this shape before
    // it is called.
    if (!table.SetChannelCount(1) || !table.SetKnotCount(2))
        return false;
    table.SetCurveMode(CurveMode::kRamp);
    // With a base of at most 254 the two knots never share one input value.
    const bool read =
        SetRamp(table, std::clamp(base, 0, 254)) && table.GetOutputLut(0, levels.data(), true);
    // SetRamp stands left of && so that the knots are put back even when the read failed; the
    // other order would skip it. The channel count and the ramp mode stay as set here.
    return SetRamp(table, 0) && read;
}

TopographyReliefAxes TopographyReliefAxesOf(std::int32_t samples, std::int32_t lines, double dx,
                                            double dy, double dz, std::int32_t base) {
    // Base 51 gives share 0.8: the 204 levels above it fill 0 to 255, so one ramp level is worth
    // 0.8 dz and the axis ends at 204 dz.
    const double share = 1.0 - std::clamp(base, 0, 255) / 255.0;
    TopographyReliefAxes axes;
    axes.x = {samples * dx, dx / 100.0, dx};
    axes.y = {lines * dy, dy / 100.0, dy};
    axes.z = {255.0 * dz * share, share * dz, share * dz};
    return axes;
}

TopographyReliefMarks TopographyReliefMarksOf(bool horizontal, std::int32_t horizontalPosition,
                                              bool vertical, std::int32_t verticalPosition,
                                              std::int32_t lines) {
    TopographyReliefMarks marks;
    if (horizontal)
        marks.column = horizontalPosition - 1;
    // With 512 lines, position 1 marks row 511 and position 512 marks row 0.
    if (vertical)
        marks.row = lines - verticalPosition;
    return marks;
}

} // namespace ostra
