// What the thinning of the decimated iso-surface measures around a vertex: the corner of a
// triangle that holds it, six times the volume of the tetrahedron of a vertex and an ear of its
// ring, and the signed value of an ear in the plane of a box face (negative for a corner of a
// convex hole, in the orientation of that face's caps).
#pragma once

#include <data-server/graphics/surface/surface_records.h>

#include <cmath>
#include <cstdint>

namespace ostra {

// 0, 1 or 2; -1 when t does not hold v.
inline int CornerOf(const SurfaceTriangle& t, PoolIndex v) {
    for (int k = 0; k < 3; ++k)
        if (t.v[k] == v)
            return k;
    return -1;
}

// |(V - a) . ((V - b) x (V - c))|.
inline float EarVolume(const SurfaceVertex& v, const SurfaceVertex& a, const SurfaceVertex& b,
                       const SurfaceVertex& c) {
    const double ax = double(v.x) - a.x, ay = double(v.y) - a.y, az = double(v.z) - a.z;
    const double bx = double(v.x) - b.x, by = double(v.y) - b.y, bz = double(v.z) - b.z;
    const double cx = double(v.x) - c.x, cy = double(v.y) - c.y, cz = double(v.z) - c.z;
    return static_cast<float>(
        std::fabs(ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx)));
}

// The two coordinates (0 x, 1 y, 2 z) of the face a vertex's face bits name: (y, z) for x-min,
// (z, y) x-max, (z, x) y-min, (x, z) y-max, (x, y) z-min, (y, x) z-max, (y, z) for any other bits.
struct FacePlane {
    int u, w;
};
inline FacePlane FacePlaneOf(std::uint32_t flags) {
    switch (flags & SurfaceFlags::kFaceMask) {
    case SurfaceFlags::kFaceXMax:
        return {2, 1};
    case SurfaceFlags::kFaceYMin:
        return {2, 0};
    case SurfaceFlags::kFaceYMax:
        return {0, 2};
    case SurfaceFlags::kFaceZMin:
        return {0, 1};
    case SurfaceFlags::kFaceZMax:
        return {1, 0};
    default:
        return {1, 2};
    }
}

// s(A, B, C) = (B.u - C.u)(B.w - A.w) - (B.w - C.w)(B.u - A.u).
inline float FaceValue(const FacePlane& plane, const SurfaceVertex& a, const SurfaceVertex& b,
                       const SurfaceVertex& c) {
    const auto at = [](const SurfaceVertex& p, int axis) {
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    const float bu = at(b, plane.u), bw = at(b, plane.w);
    return (bu - at(c, plane.u)) * (bw - at(a, plane.w)) -
           (bw - at(c, plane.w)) * (bu - at(a, plane.u));
}

} // namespace ostra
