// The arithmetic of the line and range selection windows.
#include <data-server/views/selection_lines.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

double SelectionRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::int32_t InitialSelectedLine(const LineSelectionGeometry& g) {
    // A negative line count is taken as 0; 7 lines give boundary 3.
    return std::max(g.lines, 0) / 2;
}

SelectionPoint LineToPosition(const LineSelectionGeometry& g, std::int32_t line) {
    // The signed distance from the centre line: with 512 lines, boundary 0 lies 256 voxels before
    // the origin and boundary 256 on it. At rotation 0 the distance goes wholly into y, at 90
    // degrees into x.
    const double a = line * g.voxelY - g.voxelY * g.lines / 2.0;
    const double r = SelectionRadians(g.rotationDegrees);
    return {g.originX + std::sin(r) * a, g.originY + std::cos(r) * a};
}

bool PositionToLine(const LineSelectionGeometry& g, SelectionPoint position, std::int32_t& line) {
    if (g.voxelY == 0.0 || !std::isfinite(g.voxelY) || !std::isfinite(position.x) ||
        !std::isfinite(position.y))
        return false;
    const double r = SelectionRadians(g.rotationDegrees);
    const double s = std::sin(r);
    const double c = std::cos(r);
    // Inverts LineToPosition: the offset from the origin is projected on the direction (sin, cos),
    // half the image height is added, and the sum is divided by the voxel size. A result of 3.9
    // gives boundary 3.
    const double at = (g.voxelY * g.lines / 2.0 + c * position.y + s * position.x - g.originX * s -
                       g.originY * c) /
                      g.voxelY;
    // Also catches a rotation or origin that is not finite, which the first test does not look at.
    // NaN would pass through the clamp, and its conversion to an integer is undefined.
    if (!std::isfinite(at))
        return false;
    // Clamped while still a double, so a huge value never overflows the integer.
    const double top = std::max(g.lines, 0);
    line = static_cast<std::int32_t>(std::trunc(std::clamp(at, 0.0, top)));
    return true;
}

double SelectionAxis::End() const {
    // The position of the last plane or line, hence count - 1: origin 0, voxel 2 and count 11 end
    // at 20.
    return origin + voxel * (count - 1);
}

SelectionRange InitialRange(const SelectionAxis& axis) {
    const double length = axis.voxel * (axis.count - 1);
    // The members go in the order start, end, middle: a length of 20 from origin 0 gives 5, 15 and
    // 10.
    return {axis.origin + length * 0.25, axis.origin + length * 0.75, axis.origin + length * 0.5};
}

double ClampToAxis(const SelectionAxis& axis, double value) {
    if (value < 0.0)
        value = 0.0;
    // The upper limit is applied last, so an axis that ends below 0 yields its end.
    return std::min(value, axis.End());
}

bool SetSelectionValue(SelectionRange& range, const SelectionAxis& axis, RangeLine which,
                       double value) {
    if (!std::isfinite(value))
        return false;
    // Clamped before the comparison, so a line taken along also gets a position inside the limits.
    // In a range of 5 to 15, setting the end to 3 moves the start to 3 as well; the middle stays.
    value = ClampToAxis(axis, value);
    switch (which) {
    case RangeLine::kEnd:
        range.end = value;
        if (value < range.start)
            range.start = value;
        return true;
    case RangeLine::kStart:
        range.start = value;
        if (value > range.end)
            range.end = value;
        return true;
    case RangeLine::kMiddle:
        range.middle = value;
        return true;
    case RangeLine::kNone:
        break;
    }
    return false;
}

bool DragRangeLine(SelectionRange& range, const SelectionAxis& axis, RangeLine which,
                   double value) {
    if (!std::isfinite(value))
        return false;
    // The other line is pushed for good: in a range of 5 to 15, a start dragged to 18 takes the
    // end to 18, and dragging the start back leaves the end there.
    value = ClampToAxis(axis, value);
    switch (which) {
    case RangeLine::kStart:
        range.start = value;
        if (range.end < range.start)
            range.end = range.start;
        return true;
    case RangeLine::kEnd:
        range.end = value;
        if (range.end < range.start)
            range.start = range.end;
        return true;
    case RangeLine::kMiddle:
        range.middle = value;
        return true;
    case RangeLine::kNone:
        break;
    }
    return false;
}

RangeLine PickRangeLine(const std::int32_t (&lineY)[3], std::int32_t y, std::int32_t reach) {
    RangeLine picked = RangeLine::kNone;
    // In 64 bits, so that neither the largest reach plus one nor the difference of two coordinates
    // can overflow.
    std::int64_t nearest = std::int64_t{reach} + 1;
    // Matches the order of lineY and decides ties: lines at 100 and 110 with a press at 105 are
    // both 5 away, and the start is taken.
    constexpr RangeLine kOrder[3] = {RangeLine::kStart, RangeLine::kEnd, RangeLine::kMiddle};
    for (int i = 0; i < 3; ++i) {
        const std::int64_t distance = std::llabs(std::int64_t{lineY[i]} - y);
        // The first within reach, then only a strictly nearer one.
        if (distance <= reach && distance < nearest) {
            picked = kOrder[i];
            nearest = distance;
        }
    }
    return picked;
}

double RangeStretchFactor(std::int64_t width, std::int64_t height) {
    if (width <= 0)
        return 1.0;
    const double w = static_cast<double>(width);
    const double h = static_cast<double>(height);
    // 300 x 200 stays at 1.0, since 300 is not above 320; 1000 x 100 is stretched by 10. A height
    // of 0 fails this test and is stopped by the next one, before the division.
    if (w * 1.6 >= h && w <= h * 1.6)
        return 1.0;
    if (h <= 0.0)
        return 1.0;
    return w / h;
}

} // namespace ostra
