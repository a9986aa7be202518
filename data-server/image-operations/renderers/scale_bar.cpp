// The scale bar: the step search over wanted tick counts, the geometry, and the drawing.
#include <data-server/image-operations/renderers/scale_bar.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

// Chooses the tick step of a depth scale, lays the bar out below the image and draws it with ticks
// and labels into a one-channel canvas. ComputeScaleBarLayout calls FindScaleStep, which measures
// candidate labels with the text rasteriser, and DrawScaleBar then needs that layout with the same
// frame and font size. An accepted step gives evenly spaced ticks with centred labels; otherwise
// only the two ends are labelled. A range too small for a scale is no error: the functions return
// true and nothing is drawn.
std::string Formatted(const char* format, std::int32_t width, std::int32_t decimals, double value) {
    char text[96];
    // A negative width picks the call for formats with a single star; other widths need a format
    // with two stars, width first.
    const int n = width < 0 ? std::snprintf(text, sizeof text, format, decimals, value)
                            : std::snprintf(text, sizeof text, format, width, decimals, value);
    // snprintf returns the length the whole text would have had, so a longer text is cut to the 95
    // characters that fit beside the terminator.
    return n < 0 ? std::string() : std::string(text, std::min<std::size_t>(n, sizeof text - 1));
}

// The digits before the decimal point of `range`, at least 1.
std::int32_t IntegerDigits(double range) {
    std::int32_t digits = 1;
    // 250 becomes 25, then 2.5, which gives 3 digits. The limit of 300 ends the loop for an
    // infinite value, which division never reduces.
    for (double v = std::fabs(range); v >= 10.0 && digits < 300; v /= 10.0)
        ++digits;
    return digits;
}

bool WidthOf(CTextRasteriser& text, const std::string& s, std::int32_t fontSize,
             std::int32_t& width) {
    TextExtent e;
    if (!text.Measure(s, fontSize, e))
        return false;
    width = e.width;
    return true;
}

// `s` drawn white with its left edge at `left` and its bottom on the canvas's last line.
bool DrawLabel(ScaleBarCanvas& canvas, const std::string& s, std::int32_t left, bool leftIsCentre,
               std::int32_t fontSize, std::uint16_t white, CTextRasteriser& text) {
    TextMask mask;
    if (!text.Render(s, fontSize, mask))
        return false;
    if (leftIsCentre)
        left -= mask.extent.width / 2;
    // Labels of any height share the canvas's last line as their bottom. A label larger than the
    // canvas is clipped by Set.
    const std::int32_t top = canvas.firstLine + canvas.lines - mask.extent.height;
    for (std::int32_t y = 0; y < mask.extent.height; ++y)
        for (std::int32_t x = 0; x < mask.extent.width; ++x)
            if (mask.Covered(x, y))
                canvas.Set(left + x, top + y, white);
    return true;
}

void DrawTick(ScaleBarCanvas& canvas, std::int32_t column, std::int32_t from, std::int32_t length,
              std::uint16_t white) {
    for (std::int32_t y = from; y < from + length; ++y)
        canvas.Set(column, y, white);
}

} // namespace

std::int32_t ScaleBarFontSize(std::uint32_t samples) {
    // 1024 samples give 24; below 342 samples the minimum of 8 applies. The ull factors keep the
    // product from overflowing 32 bits.
    return std::max<std::int32_t>(8, static_cast<std::int32_t>(samples * 3ull / 128ull));
}

std::int32_t ScaleBarHeight(std::uint32_t samples) {
    // 1024 samples give 36; below 285 samples the minimum of 10 applies.
    return std::max<std::int32_t>(10, static_cast<std::int32_t>(samples * 9ull / 256ull));
}

std::string ScaleLabel(double value, std::int32_t decimals) {
    return Formatted("%0.*f", -1, decimals, value);
}

std::string ScaleLabelWithUnit(double value, std::int32_t decimals, std::int32_t width) {
    return Formatted("%*.*f \xC2\xB5m", width, decimals, value);
}

bool FindScaleStep(double range, std::int32_t width, std::int32_t fontSize, CTextRasteriser& text,
                   ScaleStep& step) {
    step = {};
    // Written as a negated comparison so that NaN ends here too. step.scale stays false and the
    // call still succeeds.
    if (!(std::fabs(range) >= 1e-10) || !std::isfinite(range))
        return true;
    step.scale = true;
    const std::int32_t digits = IntegerDigits(range);
    // Tries for ten intervals first and then fewer, down to three, so the finest step whose labels
    // fit wins.
    for (std::int32_t n = 10; n > 2; --n) {
        // g is ten times the raw step, brought into 1 to 10 while s collects the power of ten. The
        // step becomes 0.2, 0.5 or 1 times s, the next such value above the raw step. Range 30
        // with n = 10: g goes from 30 to 3, s is 10, the step is 5 and the ticks run from 0 to 30,
        // seven in all.
        double g = 10.0 * range / n;
        double s = 1.0;
        std::int32_t decimals = 0;
        for (; g >= 10.0; g /= 10.0, s *= 10.0, --decimals) {
        }
        for (; g < 1.0; g *= 10.0, s /= 10.0, ++decimals) {
        }
        if (g < 2.0) {
            s *= 0.2;
            ++decimals;
        } else if (g < 5.0) {
            s *= 0.5;
            ++decimals;
        }
        // Steps of 10 and more leave a negative count, which printf would take as no precision
        // given and print six decimals.
        decimals = std::max(decimals, 0);
        // The field leaves two blanks before the widest number. Labels are measured with these
        // blanks and the unit though they are drawn without either, which keeps neighbours apart.
        const std::int32_t labelWidth = decimals == 0 ? digits + 2 : digits + decimals + 3;
        std::int64_t total = 0;
        std::int32_t ticks = 0;
        // The tolerance keeps the last tick when rounding lifts it just above the range: for range
        // 0.6 and step 0.1, 6 * 0.1 is slightly more than 0.6 in doubles.
        for (; ticks * s <= range + 1e-10; ++ticks) {
            std::int32_t w = 0;
            if (!WidthOf(text, ScaleLabelWithUnit(ticks * s, decimals, labelWidth), fontSize, w))
                return false;
            total += w;
        }
        if (total < width) {
            step = {true, true, s, decimals, ticks};
            return true;
        }
    }
    // No step fitted: two ticks, one at 0 and one at the full range.
    step = {true, false, range, 2, 2};
    return true;
}

bool ComputeScaleBarLayout(const ScaleBarFrame& frame, CTextRasteriser& text,
                           ScaleBarLayout& layout) {
    layout = {};
    if (!FindScaleStep(frame.range, frame.width, frame.fontSize, text, layout.step))
        return false;
    const std::int32_t h = frame.barHeight;
    // The gap below the image is 0.3 of the bar height, rounded down: a height of 36 leaves 10
    // lines.
    layout.top = frame.imageLines + static_cast<std::int32_t>(0.3 * h);
    layout.bottom = layout.top + h;
    const ScaleStep& s = layout.step;
    if (!s.scale)
        return true;
    // The bar takes the full width here. As x1 is exclusive its last column is width - 2, where
    // DrawScaleBar puts the right tick.
    if (!s.accepted) {
        layout.x0 = 0;
        layout.x1 = frame.width - 1;
        return true;
    }
    std::int32_t zero = 0, last = 0, unit = 0;
    if (!WidthOf(text, ScaleLabel(0.0, s.decimals), frame.fontSize, zero) ||
        !WidthOf(text, ScaleLabel((s.ticks - 1) * s.step, s.decimals), frame.fontSize, last) ||
        !WidthOf(text, kScaleUnit, frame.fontSize, unit))
        return false;
    // Half the label of 0 hangs left of the first tick; starting the bar at m + 5 leaves that
    // label 5 pixels from the edge.
    const std::int32_t m = zero / 2;
    layout.margin = m;
    layout.x0 = m + 5;
    const double usable = frame.width - m - last / 2 - unit - 10;
    const double w = frame.width;
    // Here the last tick would come too close to the unit, so the spacing is derived from the
    // usable width. Width 500, range 50, step 10, 6 ticks, m = 5, last = 20, unit = 30: usable is
    // 445, 24500 >= 22250 holds, the spacing is 89 and x1 is 456. The last tick falls on column
    // 455 and its label ends at 465, where the unit begins.
    if ((w - 10.0) * (s.ticks - 1) * s.step >= frame.range * usable) {
        layout.spacing = usable / (s.ticks - 1);
        layout.x1 = static_cast<std::int32_t>(frame.range * layout.spacing / s.step + m + 6);
    } else {
        layout.x1 = frame.width - 5;
        // The bar from m + 5 to width - 5 stands for the whole range, so a step takes its
        // proportional share.
        layout.spacing = s.step * (w - m - 10.0) / frame.range;
    }
    return true;
}

ScaleBarCanvas::ScaleBarCanvas(std::int32_t w, std::int32_t first, std::int32_t count)
    : width(std::max(w, 0)), firstLine(first), lines(std::max(count, 0)),
      samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(lines), 0) {}

// Clipping here lets ticks, labels and bar be drawn without bounds checks of their own.
void ScaleBarCanvas::Set(std::int32_t x, std::int32_t y, std::uint16_t v) {
    const std::int32_t row = y - firstLine;
    if (x < 0 || x >= width || row < 0 || row >= lines)
        return;
    samples[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)] = v;
}

std::uint16_t ScaleBarCanvas::At(std::int32_t x, std::int32_t y) const {
    const std::int32_t row = y - firstLine;
    if (x < 0 || x >= width || row < 0 || row >= lines)
        return 0;
    return samples[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
}

bool DrawScaleBar(ScaleBarCanvas& canvas, const ScaleBarFrame& frame, const ScaleBarLayout& layout,
                  const std::vector<std::uint16_t>& colour, bool twelveBit, CTextRasteriser& text) {
    const ScaleStep& s = layout.step;
    if (!s.scale)
        return true;
    const std::uint16_t white = twelveBit ? 4095 : 4095 >> 4;
    const std::int32_t tick = static_cast<std::int32_t>(0.6 * frame.barHeight);
    bool drawn = true;
    if (s.accepted) {
        for (std::int32_t i = 0; i < s.ticks; ++i) {
            const auto column = static_cast<std::int32_t>(layout.x0 + i * layout.spacing);
            DrawTick(canvas, column, layout.bottom, tick, white);
            // The label is drawn before `drawn` is tested; the other order would skip all labels
            // after the first failure.
            drawn = DrawLabel(canvas, ScaleLabel(i * s.step, s.decimals), column, true,
                              frame.fontSize, white, text) &&
                    drawn;
        }
        std::int32_t unit = 0;
        drawn = WidthOf(text, kScaleUnit, frame.fontSize, unit) &&
                DrawLabel(canvas, kScaleUnit, frame.width - unit - 5, false, frame.fontSize, white,
                          text) &&
                drawn;
    } else {
        drawn = DrawLabel(canvas, "0", 0, false, frame.fontSize, white, text);
        const std::string all = ScaleLabel(frame.range, 2) + kScaleUnit;
        std::int32_t w = 0;
        drawn = WidthOf(text, all, frame.fontSize, w) &&
                DrawLabel(canvas, all, frame.width - w, false, frame.fontSize, white, text) &&
                drawn;
        DrawTick(canvas, 0, layout.bottom, tick, white);
        DrawTick(canvas, frame.width - 2, layout.bottom, tick, white);
    }
    // The bar: white edges, the colour scale from code 0 to the highest between them.
    const std::int32_t span = layout.x1 - layout.x0 - 1;
    const std::int64_t entries = twelveBit ? 4096 : 256;
    for (std::int32_t y = layout.top; y < layout.bottom; ++y) {
        const bool edge = y == layout.top || y == layout.bottom - 1;
        for (std::int32_t x = layout.x0; x < layout.x1; ++x) {
            // A bar without inner columns is all white, which also keeps span from being a zero
            // divisor below.
            if (edge || x == layout.x0 || x == layout.x1 - 1 || span <= 0) {
                canvas.Set(x, y, white);
                continue;
            }
            // With x0 = 10 and x1 = 456, span is 445 and column 454 gives 444 * 256 / 445 = 255.
            // The limit makes a shorter table repeat its last entry; the table must hold at least
            // one.
            const std::int64_t index = (std::int64_t{x - layout.x0} * entries) / span;
            canvas.Set(x, y,
                       colour[static_cast<std::size_t>(std::min<std::int64_t>(
                           index, static_cast<std::int64_t>(colour.size()) - 1))]);
        }
    }
    return drawn;
}

} // namespace ostra
