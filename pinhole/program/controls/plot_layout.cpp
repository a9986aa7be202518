/*
 * Turns plot sizes, slider values and samples into whole pixels, and draws nothing itself.
 * BuildPlotLayout gives the fixed parts and the sliders with their scales; MoveSlider then writes
 * a marker's position through SliderPixel, which clamps first and maps second, and SliderRect and
 * LabelRect turn positions into rectangles. Real numbers become pixels through Truncated, whose
 * empty result stops a slider from moving and counts as zero in a curve. Nothing is kept between
 * calls.
 */
#include <pinhole/program/controls/plot_layout.h>

#include <pinhole/shared/utility.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace irisett {

namespace {

constexpr double kSliderTolerance = 0.0001;
constexpr std::int32_t kLabelLine = 12, kLabelLength = 60;

// Truncated toward zero; nothing for a NaN or a value beyond the 32-bit range.
std::optional<std::int32_t> Truncated(double value) {
    // Tested before the cast, since converting an out-of-range double to an integer is undefined.
    // The lower bound lies one below the smallest integer because -2147483648.5 still truncates
    // into range.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return std::nullopt;
    return static_cast<std::int32_t>(std::trunc(value));
}

// Counts line feeds plus one, so an empty text is one line and a text ending in a line feed has an
// empty last line.
std::int32_t LinesOf(std::string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

PlotLayout BuildPlotLayout(std::int32_t w, std::int32_t h, std::int32_t columns,
                           std::int32_t rows) {
    PlotLayout layout;
    // Multiplying before dividing keeps rounding from adding up: 200 pixels in 3 columns give 66
    // and 133, not 66 and 132.
    for (std::int32_t i = 1; i < columns; ++i)
        layout.columnLines.push_back(i * w / columns);
    for (std::int32_t i = 1; i < rows; ++i)
        layout.rowLines.push_back(i * h / rows);
    layout.boxes = {
        {{10, 10, 40, h - 90}, "Focus (\xC2\xB5m)", {12, h - 95}, true},
        {{50, 10, 80, h - 90}, "Y Coordinate", {52, h - 95}, true},
        {{90, h - 80, w - 10, h - 50}, "X Coordinate", {95, h - 78}, false},
        {{90, h - 40, w - 10, h - 10}, "Diameter(Airy)", {95, h - 38}, false},
        {{10, h - 80, 80, h - 50}, "Intensity", {15, h - 78}, false},
        {{10, h - 40, 80, h - 10}, "Channel", {15, h - 38}, false},
    };
    layout.tracks = {
        {{15, 15, 35, h - 200}, kPlotFocusTrack},
        {{200, h - 35, w - 15, h - 15}, kPlotFocusTrack},
        {{55, 15, 75, h - 200}, kPlotPositionTrack},
        {{200, h - 75, w - 15, h - 55}, kPlotPositionTrack},
    };
    // A quarter of the track's length, which runs from 15 to h - 200. For h = 415, q is 50 and the
    // middle half goes from 65 to 165; a remainder of the division falls to the middle.
    const std::int32_t q = (h - 215) / 4;
    layout.yMiddle = {55, 15 + q, 55 + 20, 15 + q + (h - 215 - 2 * q)};
    const std::int32_t r = (w - 215) / 4;
    layout.xMiddle = {200 + r, h - 75, 200 + r + (w - 215 - 2 * r), h - 75 + 20};
    layout.labels = {
        {25, h - 95, "-40.0", false}, {65, h - 95, "0", false}, {100, h - 65, "0", true},
        {100, h - 25, "0", true},     {20, h - 65, "0", true},  {20, h - 25, "???", true},
    };
    // Upright scales run from h - 200 up to 15, so a larger value stands higher. The upright
    // markers start at y = 100 whatever their value, until MoveSlider places them.
    layout.sliders = {
        {15, 100, 20, 20, h - 200, 15, -40.0, 40.0, true},
        {55, 100, 20, 20, h - 200, 15, 0.0, 250.0, true},
        {200, h - 75, 20, 20, 200, w - 15, 0.0, 250.0, false},
        {200, h - 35, 20, 20, 200, w - 15, 0.0, 12.0, false},
    };
    return layout;
}

std::string PlotValueText(double value, int decimals) {
    return pinhole::FormatDecimals(value, decimals);
}

PlotRect SliderRect(const PlotSlider& slider) {
    // The offset centres the marker on its value's pixel along the direction it moves in: an
    // upright one 20 high at y = 115 covers 105 to 125.
    const std::int32_t dx = slider.upright ? 0 : -slider.width / 2;
    const std::int32_t dy = slider.upright ? -slider.height / 2 : 0;
    return {slider.x + dx, slider.y + dy, slider.x + dx + slider.width,
            slider.y + dy + slider.height};
}

std::optional<double> ClampSliderValue(const PlotSlider& slider, double value) {
    // Written as a negation so that a NaN limit is refused too; it also keeps SliderPixel from
    // dividing by zero.
    if (std::isnan(value) || !(slider.maximum > slider.minimum))
        return std::nullopt;
    return std::clamp(value, slider.minimum, slider.maximum);
}

std::optional<std::int32_t> SliderPixel(const PlotSlider& slider, double value) {
    const std::optional<double> clamped = ClampSliderValue(slider, value);
    if (!clamped)
        return std::nullopt;
    // Focus with h = 415: value 0 gives 215 + (15 - 215) * 40 / 80 = 115.
    return Truncated(slider.pixelAtMinimum + (slider.pixelAtMaximum - slider.pixelAtMinimum) *
                                                 (*clamped - slider.minimum) /
                                                 (slider.maximum - slider.minimum));
}

bool SliderValueChanges(double current, double value) {
    // Negated so that a NaN on either side counts as a change.
    return !(std::abs(value - current) < kSliderTolerance);
}

bool MoveSlider(PlotSlider& slider, double value) {
    const std::optional<std::int32_t> pixel = SliderPixel(slider, value);
    if (!pixel)
        return false;
    (slider.upright ? slider.y : slider.x) = *pixel;
    return true;
}

PlotRect LabelRect(const PlotLabel& label, std::string_view text) {
    const std::int32_t span = kLabelLine * LinesOf(text);
    if (label.horizontal)
        return {label.x, label.y, label.x + kLabelLength, label.y + span};
    // A rising label grows upward from y, and its further lines go to the right: two lines at (25,
    // 305) cover 25 to 49 across and 245 to 305 down.
    return {label.x, label.y - kLabelLength, label.x + span, label.y};
}

PlotMessageBox MessageBoxFor(std::span<const std::int32_t> lineWidths, std::int32_t lineHeight,
                             std::int32_t clientWidth, std::int32_t clientHeight) {
    PlotMessageBox message;
    std::int32_t widest = 0;
    for (const std::int32_t width : lineWidths)
        widest = std::max(widest, width);
    message.lineHeight = lineHeight + 1;
    message.margin = message.lineHeight / 2;
    const std::int32_t width = widest + 2 * message.margin;
    const std::int32_t height =
        message.lineHeight * static_cast<std::int32_t>(lineWidths.size()) + 2 * message.margin;
    const std::int32_t left = (clientWidth - width) / 2, top = (clientHeight - height) / 2;
    message.box = {left, top, left + width, top + height};
    return message;
}

std::vector<PlotPoint> CurvePoints(std::int32_t width, std::int32_t height, std::int32_t minimum,
                                   std::int32_t maximum, std::int32_t count,
                                   std::span<const double> samples) {
    std::vector<PlotPoint> points;
    if (maximum <= minimum)
        return points;
    // Keeps the step's division from a zero, and a negative count from becoming a huge size below.
    count = std::max(count, 1);
    const double a = static_cast<double>(height) / (maximum - minimum);
    // The row of value 0, from which samples rise. For -50 to 50 on 200 pixels, a is 2 and the
    // base 100, so a sample of 50 lies at 0 and one of -50 at 200.
    const std::int32_t base = Truncated(maximum * a).value_or(0);
    // Taken from the full count, not from the samples present, so that a partly filled line
    // already has its final x positions.
    const double step = static_cast<double>(width) / count;
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(count));
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t x = Truncated(step * static_cast<double>(i)).value_or(0);
        const std::optional<std::int32_t> rise = Truncated(a * samples[i]);
        // Subtracted in 64 bits, as two values that each fit 32 bits can differ by more.
        const std::int64_t y = static_cast<std::int64_t>(base) - rise.value_or(0);
        const bool fits = y >= std::numeric_limits<std::int32_t>::min() &&
                          y <= std::numeric_limits<std::int32_t>::max();
        points.push_back({x, fits ? static_cast<std::int32_t>(y) : base});
    }
    return points;
}

} // namespace irisett
