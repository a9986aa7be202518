// The visible part of a time image scaled onto a copy or a page.
#include <data-server/views/visible_part_copy.h>

#include <cmath>

namespace ostra {

// Fits the visible part of an image into a target, then enlarges or shrinks the whole image
// rectangle around it and cuts the result into tiles. The scale found here is meant for
// ScaleAboutVisiblePart, whose rectangle DivideScaledTiles can take. The functions share no state.
double VisiblePartScale(const ClipRect& visible, const ClipRect& target) {
    const std::int64_t vw = RectWidth(visible);
    const std::int64_t vh = RectHeight(visible);
    const std::int64_t tw = RectWidth(target);
    const std::int64_t th = RectHeight(target);
    if (vw <= 0 || vh <= 0 || tw <= 0 || th <= 0)
        return 0.0;
    // Compares the proportions by cross-multiplying, which avoids rounding. For V 400 x 100 and a
    // target 200 x 100, 40000 >= 20000, so the width decides and the scale is 0.5.
    if (vw * th >= tw * vh)
        return static_cast<double>(tw) / static_cast<double>(vw);
    return static_cast<double>(th) / static_cast<double>(vh);
}

WideRect ScaleAboutVisiblePart(const ClipRect& image, const ClipRect& visible,
                               const ClipRect& target, double scale) {
    // One edge becomes a double before the addition, so the sum cannot overflow 32 bits.
    const double vx = (static_cast<double>(visible.left) + visible.right) / 2.0;
    const double vy = (static_cast<double>(visible.top) + visible.bottom) / 2.0;
    const double tx = (static_cast<double>(target.left) + target.right) / 2.0;
    const double ty = (static_cast<double>(target.top) + target.bottom) / 2.0;
    // Edges outside V land outside the target. With V's centre at 200, the target's at 100 and
    // scale 0.5, an edge at -100 goes to -50.
    const auto x = [&](double v) { return std::llround(tx + (v - vx) * scale); };
    const auto y = [&](double v) { return std::llround(ty + (v - vy) * scale); };
    return {x(image.left), y(image.top), x(image.right), y(image.bottom)};
}

std::vector<WideRect> DivideScaledTiles(const WideRect& scaled, std::uint32_t count,
                                        bool sideBySide, bool separators) {
    std::vector<WideRect> tiles;
    if (count == 0)
        return tiles;
    const std::int64_t n = count;
    const std::int64_t gaps = separators ? n + 1 : 0;
    tiles.reserve(count);
    if (sideBySide) {
        // The division drops any remainder. A width of 100 with 3 tiles and separators gives (100
        // - 4) / 3 = 32, with left edges at 0, 33 and 66.
        const std::int64_t width = (scaled.right - scaled.left - gaps) / n;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t left = scaled.left + i * (width + 1);
            tiles.push_back({left, scaled.top, left + width, scaled.bottom});
        }
    } else {
        const std::int64_t height = (scaled.bottom - scaled.top - gaps) / n;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t top = scaled.top + i * (height + 1);
            tiles.push_back({scaled.left, top, scaled.right, top + height});
        }
    }
    return tiles;
}

} // namespace ostra
