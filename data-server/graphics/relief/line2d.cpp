// The screen line of an axis: signed distances of points and rectangles, and its normal.
#include <data-server/graphics/relief/line2d.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ostra {

namespace {

// Supplies the four corners over which MaxDistance and Extent take their extremes; their order
// does not affect either result.
std::array<std::array<double, 2>, 4> Corners(const ReliefRect& r) {
    return {{{double(r.left), double(r.top)},
             {double(r.right), double(r.top)},
             {double(r.right), double(r.bottom)},
             {double(r.left), double(r.bottom)}}};
}

} // namespace

// Both end points satisfy a x + b y + c = 0 before scaling, and dividing all three by the length
// keeps that. From (0, 0) to (10, 0) this gives a = 0, b = -1, c = 0, so the point (3, 4) is at
// -4; swapping the ends flips the sign.
CLine2d::CLine2d(double x1, double y1, double x2, double y2)
    : m_a(y2 - y1), m_b(x1 - x2), m_c(y1 * (x2 - x1) + x1 * (y1 - y2)) {
    const double squared = m_a * m_a + m_b * m_b;
    if (squared > 1e-10) {
        const double length = std::sqrt(squared);
        m_a /= length;
        m_b /= length;
        m_c /= length;
        return;
    }
    m_degenerate = true;
    m_centreX = (x1 + x2) / 2;
    m_centreY = (y1 + y2) / 2;
}

double CLine2d::Distance(double x, double y) const {
    if (m_degenerate)
        return std::hypot(x - m_centreX, y - m_centreY);
    return m_a * x + m_b * y + m_c;
}

double CLine2d::MaxDistance(const ReliefRect& rect) const {
    double largest = 0.0;
    for (const auto& corner : Corners(rect))
        largest = std::max(largest, std::fabs(Distance(corner[0], corner[1])));
    return largest;
}

// For a proper line c cancels out, so only the rectangle's size and the line's direction matter:
// 40 x 10 against a horizontal line gives 10.
double CLine2d::Extent(const ReliefRect& rect) const {
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (const auto& corner : Corners(rect)) {
        const double d = Distance(corner[0], corner[1]);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    return high - low;
}

// Either pointer may be null.
void CLine2d::Normal(double length, double* x, double* y) const {
    if (x)
        *x = length * m_a;
    if (y)
        *y = length * m_b;
}

} // namespace ostra
