// How the time-image windows copy and print what they show: the visible part V of the image
// rectangle (the client area's share of it), scaled about its centre onto a target, and the
// target's share of each tile when the tiles stand side by side or one above the other.
// 64-bit throughout: a long time image scaled onto a page leaves 32 bits.
#pragma once

#include <data-server/views/view_rect.h>

#include <cstdint>
#include <vector>

namespace ostra {

struct WideRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    friend bool operator==(const WideRect&, const WideRect&) = default;
};

// The scale that fits V into the target: target width / V width when V is at least as wide for
// the target's height (V width x target height >= target width x V height), else target height
// / V height; 0 for an empty V or target.
double VisiblePartScale(const ClipRect& visible, const ClipRect& target);

// The whole image rectangle scaled by `scale` about V's centre and put on the target's centre.
WideRect ScaleAboutVisiblePart(const ClipRect& image, const ClipRect& visible,
                               const ClipRect& target, double scale);

// The scaled rectangle divided into `count` tiles: side by side when the first two tiles' right
// edges differ, else one above the other; with separators each tile is one pixel less than its
// share of the rectangle less count + 1 pixels, and every tile starts one pixel after the last.
std::vector<WideRect> DivideScaledTiles(const WideRect& scaled, std::uint32_t count,
                                        bool sideBySide, bool separators);

} // namespace ostra
