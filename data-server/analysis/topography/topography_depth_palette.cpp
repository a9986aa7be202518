// The depth palette's knots, the fill-level shift and the legend's tick rule.
#include <data-server/analysis/topography/topography_depth_palette.h>

#include <data-server/display/channel_display_table.h>
#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Colours heights by depth and works out the legend that goes with the colours. A display table
// gets three curves through six shared knots, a finished palette can be shifted to a fill level,
// and the legend turns the height of one level into ticks, labels and palette entries. Entry 0 is
// black and stands apart from the heights, which is why the legend starts at entry 1.
constexpr std::int32_t kDepthKnotX[6] = {0, 1, 64, 128, 192, 255};
// Red, green and blue at the knots: black, blue, cyan, green, yellow, red.
constexpr std::int32_t kDepthKnotY[3][6] = {
    {0, 0, 0, 0, 255, 255},
    {0, 0, 255, 255, 255, 0},
    {0, 255, 255, 0, 0, 0},
};

// A tolerance for ranges that come out a rounding error below a whole number of steps.
constexpr double kStepSlack = 1e-9;

} // namespace

bool ApplyTopographyDepthPalette(CChannelDisplayTable& table) {
    // The counts come first because the loops address channels up to 2 and knots up to 5. A
    // failure on the way leaves the table partly set.
    if (!table.SetChannelCount(3) || !table.SetKnotCount(6))
        return false;
    table.SetCurveMode(CurveMode::kPolyline);
    for (std::int32_t c = 0; c < 3; ++c)
        for (std::int32_t k = 0; k < 6; ++k)
            if (!table.SetKnot(c, k, kDepthKnotX[k], kDepthKnotY[c][k]))
                return false;
    return true;
}

TopographyPalette ShiftTopographyPalette(const TopographyPalette& palette, double fraction,
                                         bool volume) {
    // A fraction that is not finite counts as no shift, and the clamp before the cast keeps the
    // conversion in range.
    const double shift = std::isfinite(fraction) ? std::trunc(fraction * 255.0) : 0.0;
    const std::int32_t p = static_cast<std::int32_t>(std::clamp(shift, 0.0, 255.0));
    TopographyPalette out;
    for (std::int32_t h = 0; h < 256; ++h) {
        const std::size_t to = std::size_t(h);
        if (h < p && volume) {
            out.red[to] = 0;
            out.green[to] = 0;
            out.blue[to] = 255;
            continue;
        }
        // Adding 256 keeps the remainder from going negative: h = 0 with p = 63 reads entry 193.
        const std::size_t from = std::size_t((h - p + 256) % 256);
        out.red[to] = palette.red[from];
        out.green[to] = palette.green[from];
        out.blue[to] = palette.blue[from];
    }
    return out;
}

std::int32_t TopographyLegend::PaletteIndex(double tick) const {
    if (!(dz > 0))
        return 1;
    // The tick is in micrometres and dz in metres. In a range of 10, tick 1 gives 25.5 + 1, so
    // entry 26.
    const double index = std::trunc(tick * 1e-6 / dz + 1.0 + kStepSlack);
    return static_cast<std::int32_t>(std::clamp(index, 1.0, 255.0));
}

std::string TopographyLegend::Label(double tick) const {
    return platform::formatC("%*.*lf \xC2\xB5m", int(width), int(decimals), tick);
}

TopographyLegend MakeTopographyLegend(double dz) {
    TopographyLegend legend;
    legend.dz = dz;
    // Written as a negation so that NaN is caught too; the legend then has no ticks.
    if (!(dz > 0) || !std::isfinite(dz))
        return legend;
    const double range = 255.0 * dz * 1e6;
    legend.range = range;
    const double m = range / 1.2;
    const double k = std::floor(std::log10(m) + kStepSlack);
    const double decade = std::pow(10.0, k);
    const double e = m / decade;
    const std::int32_t kk = static_cast<std::int32_t>(k);
    // Here e lies between 1 and 10. A range of 2 gives m = 1.67, a step of 0.2, one decimal and 11
    // ticks.
    if (e < 2) {
        legend.step = 0.2 * decade;
        legend.decimals = std::max(0, 1 - kk);
    } else if (e < 5) {
        legend.step = 0.5 * decade;
        legend.decimals = std::max(0, 1 - kk);
    } else {
        legend.step = decade;
        legend.decimals = std::max(0, -kk);
    }
    const double integerPart = std::floor(range + kStepSlack);
    // A range below 1 still prints one digit, and the test keeps log10 away from 0.
    const std::int32_t digits =
        integerPart < 1 ? 1 : static_cast<std::int32_t>(std::floor(std::log10(integerPart))) + 1;
    legend.width = legend.decimals > 0 ? digits + legend.decimals + 1 : digits;
    const std::int32_t count =
        static_cast<std::int32_t>(std::floor(range / legend.step + kStepSlack)) + 1;
    legend.ticks.reserve(std::size_t(count));
    // Multiplying instead of summing keeps rounding errors from building up along the ticks.
    for (std::int32_t i = 0; i < count; ++i)
        legend.ticks.push_back(i * legend.step);
    return legend;
}

} // namespace ostra
