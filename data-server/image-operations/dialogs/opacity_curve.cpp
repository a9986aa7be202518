// The opacity curve's polyline and its mouse editing.
#include <data-server/image-operations/dialogs/opacity_curve.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A width or height of no pixels counts as one, so that a squeezed button divides by nothing.
double Extent(int extent) {
    return std::max(extent, 1);
}

} // namespace

std::vector<COpacityCurve::Point> COpacityCurve::Polyline(const TransparencyParameters& p, int w,
                                                          int h) {
    const double bottom = h - 1;
    const double level = (1 - p.MaximumLevel) * (h - 1);
    std::vector<Point> points{
        {0, bottom}, {w * p.Treshold, bottom}, {(p.Treshold + p.Ramp) * w, level}};
    if (p.Treshold + p.Ramp < 1)
        points.push_back({double(w), level});
    return points;
}

COpacityCurve::Drag COpacityCurve::ChooseDrag(const TransparencyParameters& p, const Area& area,
                                              int x, int y) {
    const double width = Extent(area.Width()), height = Extent(area.Height());
    const double thresholdX = area.left + p.Treshold * width;
    const double rampEndX = area.left + (p.Treshold + p.Ramp) * width;
    const double levelY = area.bottom - p.MaximumLevel * height;
    const double zero = DistanceToSegment(x, y, area.left, area.bottom, thresholdX, area.bottom);
    const double level =
        DistanceToSegment(x, y, rampEndX, levelY, std::max<double>(area.right, rampEndX), levelY);
    const double toRightEdge = std::abs(area.right - x);
    const double toThreshold = std::hypot(x - thresholdX, y - area.bottom);
    return level <= zero || toRightEdge < toThreshold ? Drag::Level : Drag::Threshold;
}

void COpacityCurve::DragThreshold(TransparencyParameters& p, const Area& area, int x) {
    p.Treshold = std::clamp((x - area.left) / Extent(area.Width()), 0.0, 1.0);
}

void COpacityCurve::DragLevel(TransparencyParameters& p, const Area& area, int x, int y) {
    p.MaximumLevel = std::clamp((area.bottom - y) / Extent(area.Height()), 0.0, 1.0);
    p.Ramp = std::min((x - area.left) / Extent(area.Width()) - p.Treshold, 1.0);
    if (p.Ramp < 0) {
        p.Treshold = std::max(p.Treshold + p.Ramp, 0.0);
        p.Ramp = 0;
    }
}

} // namespace ostra
