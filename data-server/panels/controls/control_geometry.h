// Points, sizes and rectangles of the bar controls' headless layouts, in pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ostra {

struct ControlPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ControlPoint&, const ControlPoint&) = default;
};

struct ControlSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ControlSize&, const ControlSize&) = default;
};

// Right and bottom edges are exclusive, as in every window rectangle.
struct ControlRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const ControlRect&, const ControlRect&) = default;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(ControlPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    ControlRect Offset(std::int32_t dx, std::int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    static ControlRect FromSize(ControlPoint topLeft, ControlSize size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline ControlRect UnionRect(const ControlRect& a, const ControlRect& b) {
    if (a.IsEmpty())
        return b.IsEmpty() ? ControlRect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace ostra
