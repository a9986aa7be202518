// CLine2d: a straight line on the screen as a x + b y + c = 0 with (a, b) of unit length, so
// that a x + b y + c is the signed distance of a point from it. Two points closer than 1e-5
// make a degenerate line: distances are then measured from their midpoint and (a, b) stays the
// tiny difference of the points.
#pragma once

#include <data-server/graphics/relief/relief_projection.h>

namespace ostra {

class CLine2d {
public:
    CLine2d(double x1, double y1, double x2, double y2);

    // Signed; for a degenerate line the distance from its centre.
    double Distance(double x, double y) const;
    // The largest absolute distance of the rectangle's four corners, at least 0.
    double MaxDistance(const ReliefRect& rect) const;
    // The largest minus the smallest distance of its corners.
    double Extent(const ReliefRect& rect) const;
    // (length a, length b).
    void Normal(double length, double* x, double* y) const;

    bool IsDegenerate() const { return m_degenerate; }

private:
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    bool m_degenerate = false;
};

} // namespace ostra
