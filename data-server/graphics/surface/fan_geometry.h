// What the thinning of the decimated iso-surface measures around a vertex: the corner of a
// triangle that holds it, six times the volume of the tetrahedron of a vertex and an ear of its
// ring, and the signed value of an ear in the plane of a box face (negative for a corner of a
// convex hole, in the orientation of that face's caps).
#pragma once

#include <data-server/graphics/surface/surface_records.h>

#include <cmath>
#include <cstdint>

namespace ostra {

// 0, 1 or 2 (the first that holds v); -1 when t does not hold v. Looked up from the mask of the
// corners that hold v, without a branch: the corner is as likely one as another, and a walk
// around a fan asks for one at every triangle.
inline int CornerOf(const SurfaceTriangle& t, PoolIndex v) {
    static constexpr std::int8_t kFirst[8] = {-1, 0, 1, 0, 2, 0, 1, 0};
    const unsigned mask = static_cast<unsigned>(t.v[0] == v) |
                          static_cast<unsigned>(t.v[1] == v) << 1 |
                          static_cast<unsigned>(t.v[2] == v) << 2;
    return kFirst[mask];
}

// The corner after k and the corner before it (0 for no corner, -1), looked up: a choice between
// two values here is as often one as the other, and a walk makes one at every triangle.
inline int NextCorner(int k) {
    static constexpr std::int8_t kNext[4] = {0, 1, 2, 0};
    return kNext[k + 1];
}
inline int PreviousCorner(int k) {
    static constexpr std::int8_t kPrevious[4] = {0, 2, 0, 1};
    return kPrevious[k + 1];
}

// One step of a walk around v across the edges entering it: the corner before v in t and t's
// neighbour across that corner's edge to v (as t.v[PreviousCorner(k)] and t.n[PreviousCorner(k)]
// for k = CornerOf(t, v)), chosen by masks: the walk's next triangle waits for this choice, and
// a masked choice is ready sooner than a looked-up corner.
struct FanStep {
    PoolIndex before; // the corner before v
    PoolIndex next;   // the neighbour across the edge before -> v
    bool holds;       // false when t does not hold v (before and next are then 0)
};
inline FanStep StepBefore(const SurfaceTriangle& t, PoolIndex v) {
    const PoolIndex at0 = 0u - static_cast<PoolIndex>(t.v[0] == v);
    const PoolIndex at1 = ~at0 & (0u - static_cast<PoolIndex>(t.v[1] == v));
    const PoolIndex at2 = ~at0 & ~at1 & (0u - static_cast<PoolIndex>(t.v[2] == v));
    return {(t.v[2] & at0) | (t.v[0] & at1) | (t.v[1] & at2),
            (t.n[2] & at0) | (t.n[0] & at1) | (t.n[1] & at2), (at0 | at1 | at2) != 0};
}

// t's neighbour across the edge from v to the corner after it (t.n[k] for k = CornerOf(t, v)),
// chosen by masks as in StepBefore; 0 when t does not hold v.
inline PoolIndex NeighbourAfter(const SurfaceTriangle& t, PoolIndex v) {
    const PoolIndex at0 = 0u - static_cast<PoolIndex>(t.v[0] == v);
    const PoolIndex at1 = ~at0 & (0u - static_cast<PoolIndex>(t.v[1] == v));
    const PoolIndex at2 = ~at0 & ~at1 & (0u - static_cast<PoolIndex>(t.v[2] == v));
    return (t.n[0] & at0) | (t.n[1] & at1) | (t.n[2] & at2);
}

// V - a in double, the arm of an ear's tetrahedron from a ring vertex to the centre.
struct EarArm {
    double x, y, z;
};
inline EarArm ArmOf(const SurfaceVertex& v, const SurfaceVertex& a) {
    return {double(v.x) - a.x, double(v.y) - a.y, double(v.z) - a.z};
}

// b x c of two arms.
inline EarArm Cross(const EarArm& b, const EarArm& c) {
    return {b.y * c.z - b.z * c.y, b.z * c.x - b.x * c.z, b.x * c.y - b.y * c.x};
}

// |a . s| for s = b x c: the ear volume of a and the side (b, c), which several ears share.
inline float EarVolume(const EarArm& a, const EarArm& side) {
    return static_cast<float>(std::fabs(a.x * side.x + a.y * side.y + a.z * side.z));
}

// |a . (b x c)| of three arms.
inline float EarVolume(const EarArm& a, const EarArm& b, const EarArm& c) {
    return EarVolume(a, Cross(b, c));
}

// |(V - a) . ((V - b) x (V - c))|.
inline float EarVolume(const SurfaceVertex& v, const SurfaceVertex& a, const SurfaceVertex& b,
                       const SurfaceVertex& c) {
    return EarVolume(ArmOf(v, a), ArmOf(v, b), ArmOf(v, c));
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
