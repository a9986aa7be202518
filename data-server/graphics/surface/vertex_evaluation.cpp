// CStreamingSurfaceExtractor: the walk around a vertex of the linked mesh and the three
// evaluations that decide which vertex the thinning removes first.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/fan_geometry.h>

#include <cmath>
#include <limits>

namespace ostra {

namespace {

// A walk back to the first triangle of an open fan that goes on longer than this meets links
// that never end.
constexpr int kLongestWalkBack = 4096;

constexpr float kLargestError = std::numeric_limits<float>::max();

} // namespace

std::int32_t CStreamingSurfaceExtractor::walkRing(PoolIndex v, Ring& ring) {
    SurfaceVertex& vertex = Vertices()[v];
    TrianglePool& triangles = Triangles();
    ring.n = 0;
    ring.open = false;
    const PoolIndex first = vertex.tri;
    if (first == kNoRecord || IsScratchSlot(first))
        return kRingTooLarge;
    // Forward across the edges p(T) - V until the fan closes or ends.
    PoolIndex t = first;
    int count = 0;
    for (;;) {
        const SurfaceTriangle& r = triangles[t];
        const int k = CornerOf(r, v);
        if (k < 0)
            return kRingTooLarge;
        if (count == kLargestRing)
            return kRingTooLarge;
        const int before = PreviousCorner(k);
        __builtin_prefetch(&Vertices()[r.v[before]]); // read by the evaluations next
        ring.r[count++] = r.v[before];
        const PoolIndex next = r.n[before];
        if (next == first) {
            ring.n = count;
            return kLargestRing <= count ? kRingTooLarge : 0;
        }
        if (next == kNoRecord)
            break;
        t = next;
    }
    // Open: back across the edges V - f(T) to the first triangle, which becomes the vertex's.
    ring.open = true;
    int back = 0;
    for (t = first;;) {
        const SurfaceTriangle& r = triangles[t];
        const PoolIndex previous = r.n[CornerOf(r, v)];
        if (previous == kNoRecord)
            break;
        if (CornerOf(triangles[previous], v) < 0 || ++back > kLongestWalkBack)
            return kRingTooLarge;
        if (!m_smallFeatureCollapse && count + back + 1 >= kLargestRing)
            return kRingTooLarge; // the ordinary build stops here
        t = previous;
        vertex.tri = t;
    }
    // f(T_first), then p(T) from the first triangle to the last.
    ring.n = 0;
    const SurfaceTriangle& start = triangles[t];
    ring.r[ring.n++] = start.v[NextCorner(CornerOf(start, v))];
    for (;;) {
        const SurfaceTriangle& r = triangles[t];
        const int k = CornerOf(r, v);
        if (k < 0 || ring.n == kLargestRing)
            return kRingTooLarge;
        ring.r[ring.n++] = r.v[PreviousCorner(k)];
        t = r.n[PreviousCorner(k)];
        if (t == kNoRecord)
            break;
    }
    return ring.n >= kLargestRing ? kRingTooLarge : 0;
}

bool CStreamingSurfaceExtractor::passesTwice(const Ring& ring) {
    // Every pair compared without a branch: a ring that passes a vertex twice is rare.
    bool twice = false;
    for (int i = 0; i < ring.n; ++i)
        for (int j = i + 2; j < ring.n; ++j)
            twice |= ring.r[i] == ring.r[j];
    return twice;
}

std::int32_t CStreamingSurfaceExtractor::EvaluateInteriorVertex(float& error, PoolIndex v) {
    Ring ring;
    if (walkRing(v, ring) != 0)
        return kRingTooLarge;
    const VertexPool& vertices = Vertices();
    if (ring.open && ring.n < 3) {
        for (int i = 0; i < ring.n; ++i)
            if (vertices[ring.r[i]].state == -1)
                return kLoneTriangleWaits;
        error = 0.0f;
        return kEvaluated;
    }
    if (passesTwice(ring))
        return kPinched;
    const SurfaceVertex& centre = vertices[v];
    int n = ring.n;
    if (n < 1)
        return kRingTooLarge;
    // The ring's arms and ear volumes in ring order; a clipped corner leaves by moving those
    // after it down one place.
    EarArm arm[kLargestRing];
    float volume[kLargestRing];
    for (int i = 0; i < n; ++i)
        arm[i] = ArmOf(centre, vertices[ring.r[i]]);
    const auto after = [&n](int i) { return i + 1 == n ? 0 : i + 1; };
    const auto ear = [&](int i) {
        const int j = after(i);
        return EarVolume(arm[i], arm[j], arm[after(j)]);
    };
    for (int i = 0; i < n; ++i)
        volume[i] = ear(i);
    if (n <= 3) {
        error = volume[0] + (n > 1 ? volume[1] : 0.0f) + (n == 3 ? volume[2] : 0.0f);
        return kEvaluated;
    }
    float sum = 0.0f;
    int first = 0;
    while (n > 4) {
        // The least ear, the first in ring order from `first` on equal volumes.
        int least = first;
        for (int i = after(first), k = 1; k < n; i = after(i), ++k)
            if (volume[i] < volume[least])
                least = i;
        sum += volume[least];
        // r[least + 1] goes; the ring goes on from r[least + 2].
        const int gone = after(least);
        for (int i = gone; i + 1 < n; ++i) {
            arm[i] = arm[i + 1];
            volume[i] = volume[i + 1];
        }
        --n;
        if (gone < least)
            --least;
        const int before = least == 0 ? n - 1 : least - 1;
        volume[before] = ear(before); // r[least - 1], r[least], r[least + 2]
        volume[least] = ear(least);   // r[least], r[least + 2], r[least + 3]
        first = after(least);
    }
    const int e1 = after(first), e2 = after(e1), e3 = after(e2);
    const float one = volume[first] + volume[e2], other = volume[e1] + volume[e3];
    error = sum + (other < one ? other : one);
    return kEvaluated;
}

std::int32_t CStreamingSurfaceExtractor::EvaluateFaceVertex(float& error, PoolIndex v) {
    Ring ring;
    if (walkRing(v, ring) != 0)
        return kRingTooLarge;
    if (ring.n > 2 && passesTwice(ring))
        return kPinched;
    const VertexPool& vertices = Vertices();
    const std::uint32_t faces = vertices[v].flags & SurfaceFlags::kFaceMask;
    const bool oneFace = faces != 0 && (faces & (faces - 1)) == 0;
    if (!m_smallFeatureCollapse && !oneFace) {
        error = 0.0f; // the ordinary build: no face vertex has such bits
        return kEvaluated;
    }
    const FacePlane plane = FacePlaneOf(vertices[v].flags);
    const int n = ring.n;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const SurfaceVertex& a = vertices[ring.r[i]];
        const SurfaceVertex& b = vertices[ring.r[(i + 1) % n]];
        const SurfaceVertex& c = vertices[ring.r[(i + 2) % n]];
        const float s = FaceValue(plane, a, b, c);
        if (s > 0.0f) {
            error = kLargestError; // a reflex corner: removed last
            return kEvaluated;
        }
        sum += s;
    }
    error = static_cast<float>(-sum);
    return kEvaluated;
}

bool CStreamingSurfaceExtractor::IsSmallVertex(PoolIndex v, float distance) {
    if (!m_smallFeatureCollapse)
        return false;
    Ring ring;
    if (walkRing(v, ring) != 0 || (ring.open && ring.n < 3))
        return false;
    if (ring.n >= 3 && passesTwice(ring))
        return false;
    const SurfaceVertex& centre = Vertices()[v];
    const float limit = distance * distance;
    for (int i = 0; i < ring.n; ++i) {
        const SurfaceVertex& r = Vertices()[ring.r[i]];
        const float dx = r.x - centre.x, dy = r.y - centre.y, dz = r.z - centre.z;
        if (dx * dx + dy * dy + dz * dz > limit)
            return false;
    }
    return true;
}

} // namespace ostra
