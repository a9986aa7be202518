// The mean-of-line display's request rectangle.
#include <data-server/analysis/mean_of_line_request.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Turns the overlay's corner knots into a half-open rectangle inside the image, and converts
// between those knots and the bar's 1-based ranges. The rectangle and the bar share one truncation
// toward zero, so they round alike. No state is kept.
constexpr std::int32_t kXt = 2;
constexpr std::int32_t kTx = 9;

std::int32_t MeanOfLineRequestTruncated(double v) {
    return static_cast<std::int32_t>(std::trunc(v));
}

} // namespace

std::optional<MeanOfLineRect> MeanOfLineRequestRect(std::int32_t formatWord,
                                                    const std::optional<MeanOfLineKnots>& knots,
                                                    std::int32_t samples, std::int32_t times) {
    const std::int32_t kind = formatWord & 0xF;
    if (kind != kXt && kind != kTx)
        return std::nullopt;
    const MeanOfLineRect whole{0, 0, samples, times};
    if (!knots)
        return whole;
    double x0 = knots->x0, y0 = knots->y0, x1 = knots->x1, y1 = knots->y1;
    if (kind == kTx) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Knots (10.7, 3.2) and (10.2, 8.9) give left 10, top 3, right 10, bottom 8; right then grows
    // to 11, so a thin region still covers one sample.
    MeanOfLineRect rect{
        MeanOfLineRequestTruncated(std::min(x0, x1)), MeanOfLineRequestTruncated(std::min(y0, y1)),
        MeanOfLineRequestTruncated(std::max(x0, x1)), MeanOfLineRequestTruncated(std::max(y0, y1))};
    if (rect.right == rect.left)
        ++rect.right;
    if (rect.bottom == rect.top)
        ++rect.bottom;
    // Clipping can empty the rectangle again: x from -20 to -5 becomes 0 to -5, which the test
    // below catches.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, samples);
    rect.bottom = std::min(rect.bottom, times);
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return whole;
    return rect;
}

MeanOfLineBarRange MeanOfLineBarRangeOfKnots(const MeanOfLineKnots& knots) {
    return {MeanOfLineRequestTruncated(std::min(knots.x0, knots.x1)) + 1,
            MeanOfLineRequestTruncated(std::max(knots.x0, knots.x1)),
            MeanOfLineRequestTruncated(std::min(knots.y0, knots.y1)) + 1,
            MeanOfLineRequestTruncated(std::max(knots.y0, knots.y1))};
}

MeanOfLineKnots MeanOfLineKnotsOfBar(const MeanOfLineBarRange& range) {
    return {double(range.lineStart - 1), double(range.firstTime - 1), double(range.lineEnd),
            double(range.lastTime)};
}

} // namespace ostra
