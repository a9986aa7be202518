// ChartRect: a rectangle by its four edges, right and bottom exclusive, as the chart engine's
// layout arithmetic works with them (a layout moves single edges and may enlarge a rectangle
// to the right and downward).
#pragma once

#include <QRect>

#include <cstdint>

namespace ostra {

struct ChartRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    ChartRect Moved(std::int32_t dx, std::int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static ChartRect FromQRect(const QRect& r) {
        return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    }
    friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

} // namespace ostra
