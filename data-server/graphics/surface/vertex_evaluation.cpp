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
        const FanStep step = StepBefore(triangles[t], v);
        if (!step.holds)
            return kRingTooLarge;
        if (count == kLargestRing)
            return kRingTooLarge;
        __builtin_prefetch(&Vertices()[step.before]); // read by the evaluations next
        ring.r[count++] = step.before;
        const PoolIndex next = step.next;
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
    // A ring that passes a vertex twice is rare: the entries are first set in a 256-bit mask by
    // a hash of their index, and only a ring with two entries on one bit has its pairs compared
    // (every pair at least two apart).
    std::uint64_t seen[4] = {0, 0, 0, 0};
    std::uint64_t clash = 0;
    for (int i = 0; i < ring.n; ++i) {
        const std::uint32_t h = (ring.r[i] * 0x9E3779B1u) >> 24;
        const std::uint64_t bit = std::uint64_t{1} << (h & 63);
        clash |= seen[h >> 6] & bit;
        seen[h >> 6] |= bit;
    }
    if (clash == 0)
        return false;
    bool twice = false;
    for (int i = 0; i < ring.n; ++i)
        for (int j = i + 2; j < ring.n; ++j)
            twice |= ring.r[i] == ring.r[j];
    return twice;
}

namespace {

// The error of a ring of 4 to `Places` entries (a power of two) around `centre`: its ears clipped
// least volume first, the first in ring order from the place after the last clip on equal
// volumes, down to 4 entries, and the lesser of the two diagonals' volumes of those added.
//
// Every loop but the clipping's runs over all places whatever the ring's size, and the least ear
// is looked for at every place in ring order from `first` (places past the ring and clipped
// corners hold an infinite volume, which is never less than another): so that a ring costs no
// misjudged branch where its size changes a loop's length. A clipped corner keeps its place; lists
// of the next and the previous corner left skip it. The arms past the ring are those of its first
// two entries, so that each ear reads the two arms after its own without a wrap.
template <int Places>
float ClippedRingError(const SurfaceVertex& centre, const VertexPool& vertices,
                       const PoolIndex* ring, int n) {
    static_assert((Places & (Places - 1)) == 0);
    constexpr float kGone = std::numeric_limits<float>::infinity();
    EarArm arm[Places + 2];
    for (int i = 0; i < Places; ++i)
        arm[i] = ArmOf(centre, vertices[ring[i < n ? i : 0]]);
    arm[n] = arm[0];
    arm[n + 1] = arm[1];
    float volume[Places];
    for (int i = 0; i < Places; ++i) {
        const float ear = EarVolume(arm[i], arm[i + 1], arm[i + 2]);
        volume[i] = i < n ? ear : kGone;
    }
    std::int8_t next[Places], previous[Places];
    for (int i = 0; i < Places; ++i) {
        next[i] = static_cast<std::int8_t>(i + 1);
        previous[i] = static_cast<std::int8_t>(i - 1);
    }
    next[n - 1] = 0;
    previous[0] = static_cast<std::int8_t>(n - 1);
    float sum = 0.0f;
    int first = 0;
    for (int left = n; left > 4; --left) {
        int least = first;
        float smallest = volume[first];
        for (int k = 1; k < Places; ++k) {
            const int i = (first + k) & (Places - 1);
            const bool less = volume[i] < smallest;
            smallest = less ? volume[i] : smallest;
            least = less ? i : least;
        }
        sum += smallest;
        // r[least + 1] goes; the ring goes on from r[least + 2].
        const int gone = next[least];
        const int c = next[gone];
        volume[gone] = kGone;
        next[least] = static_cast<std::int8_t>(c);
        previous[c] = static_cast<std::int8_t>(least);
        const int before = previous[least];
        volume[before] =
            EarVolume(arm[before], arm[least], arm[c]); // r[least - 1], r[least], r[least + 2]
        volume[least] =
            EarVolume(arm[least], arm[c], arm[next[c]]); // r[least], r[least + 2], r[least + 3]
        first = c;
    }
    const int e1 = next[first], e2 = next[e1], e3 = next[e2];
    const float one = volume[first] + volume[e2], other = volume[e1] + volume[e3];
    return sum + (other < one ? other : one);
}

} // namespace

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
    const int n = ring.n;
    if (n < 1)
        return kRingTooLarge;
    if (n >= 4) {
        error = n <= 8    ? ClippedRingError<8>(centre, vertices, ring.r, n)
                : n <= 16 ? ClippedRingError<16>(centre, vertices, ring.r, n)
                          : ClippedRingError<32>(centre, vertices, ring.r, n);
        return kEvaluated;
    }
    // Up to three entries: the sum of their ears.
    EarArm arm[3];
    float volume[3];
    for (int i = 0; i < n; ++i)
        arm[i] = ArmOf(centre, vertices[ring.r[i]]);
    const auto after = [n](int i) { return i + 1 == n ? 0 : i + 1; };
    for (int i = 0; i < n; ++i)
        volume[i] = EarVolume(arm[i], arm[after(i)], arm[after(after(i))]);
    error = volume[0] + (n > 1 ? volume[1] : 0.0f) + (n == 3 ? volume[2] : 0.0f);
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
