// CTriangleStripBuilder: classes, normals, strips, fans and single triangles, and
// CSurfaceMesh::BuildFromPools over it.
#include <data-server/graphics/surface/triangle_strip_builder.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace ostra {

namespace {

// Row i belongs to the class bit kFaceXMin << i, which is how CapNormal indexes it, so the rows
// must keep the order of the face bits.
constexpr FaceNormal kCapNormals[6] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                       {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};

// Clearing the lowest set bit leaves zero only when exactly one bit was set: 4 & 3 is 0, but 6 & 5
// is 4, a corner on two faces.
bool isOneFace(std::uint32_t bits) {
    return bits != 0 && (bits & (bits - 1)) == 0;
}

// Walks that go on longer than the pool has triangles meet links that do not form a surface.
std::int64_t walkLimit(const RecordPool<SurfaceTriangle>& pool) {
    return static_cast<std::int64_t>(pool.records.GetCount()) + 1;
}

} // namespace

// Class 0, like any value that is not exactly one of the six face bits, gives null. EmitTriangle
// and build accept null for class 0 only, where the vertices' own normals are used, and fail on it
// for any other class.
const FaceNormal* CTriangleStripBuilder::CapNormal(std::int32_t faceClass) {
    for (int i = 0; i < 6; ++i)
        if (faceClass == static_cast<std::int32_t>(SurfaceFlags::kFaceXMin << i))
            return &kCapNormals[i];
    return nullptr;
}

// Writes into storage the caller has already reserved and returns the next slot, so calls can be
// chained over one appended block.
MeshVertex* CTriangleStripBuilder::EmitMeshVertex(MeshVertex* out, const FaceNormal* normal,
                                                  const SurfaceVertex& v) {
    *out = normal != nullptr ? MeshVertex{v.x, v.y, v.z, normal->x, normal->y, normal->z}
                             : MeshVertex{v.x, v.y, v.z, v.nx, v.ny, v.nz};
    return out + 1;
}

FaceNormal CTriangleStripBuilder::TriangleNormal(PoolIndex t) const {
    const SurfaceTriangle& r = tri(t);
    const SurfaceVertex& a = m_vertices[r.v[0]];
    const SurfaceVertex& b = m_vertices[r.v[1]];
    const SurfaceVertex& c = m_vertices[r.v[2]];
    // The coordinates are widened before subtracting so that small triangles keep their precision.
    // The product (a - b) x (a - c) points to the side from which the corners run
    // counterclockwise: (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
    const double ux = double(a.x) - b.x, uy = double(a.y) - b.y, uz = double(a.z) - b.z;
    const double wx = double(a.x) - c.x, wy = double(a.y) - c.y, wz = double(a.z) - c.z;
    double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A triangle with practically no area skips the division, so its normal stays close to zero
    // instead of becoming NaN.
    if (length > 1e-20) {
        nx /= length;
        ny /= length;
        nz /= length;
    }
    return {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
}

// The class is 0 as soon as one corner lies on no face. Otherwise the first corner on exactly one
// face names the class, and the direction of the triangle is consulted only when every corner lies
// on an edge or corner of the volume.
std::int32_t CTriangleStripBuilder::ClassifyTriangle(PoolIndex t) const {
    const SurfaceTriangle& r = tri(t);
    std::uint32_t faces[3];
    for (int i = 0; i < 3; ++i) {
        faces[i] = m_vertices[r.v[i]].flags & SurfaceFlags::kFaceMask;
        if (faces[i] == 0)
            return 0;
    }
    for (const std::uint32_t f : faces)
        if (isOneFace(f))
            return static_cast<std::int32_t>(f);
    const FaceNormal n = TriangleNormal(t);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The comparisons are strict, so a normal with no single largest component, such as a zero one
    // or one at 45 degrees between two axes, matches none of the three cases and the triangle gets
    // class 0.
    if (ax > ay && ax > az)
        return static_cast<std::int32_t>(n.x >= 0 ? SurfaceFlags::kFaceXMax
                                                  : SurfaceFlags::kFaceXMin);
    if (ay > ax && ay > az)
        return static_cast<std::int32_t>(n.y >= 0 ? SurfaceFlags::kFaceYMax
                                                  : SurfaceFlags::kFaceYMin);
    if (az > ax && az > ay)
        return static_cast<std::int32_t>(n.z >= 0 ? SurfaceFlags::kFaceZMax
                                                  : SurfaceFlags::kFaceZMin);
    return 0;
}

// Averages the unit normals of the triangles around the vertex, each with equal weight. The mean
// is not scaled back to length 1: (1,0,0) and (0,1,0) give (0.5,0.5,0). A vertex with no counted
// triangle gets the zero vector.
void CTriangleStripBuilder::ComputeVertexNormal(PoolIndex v) {
    SurfaceVertex& vertex = m_vertices[v];
    double sum[3] = {0, 0, 0};
    int counted = 0;
    const auto indexIn = [&](PoolIndex t) {
        for (int k = 0; k < 3; ++k)
            if (tri(t).v[k] == v)
                return k;
        return -1;
    };
    // A triangle with all three corners on faces is left out, so flat cap pieces do not bend the
    // normals of the surface where it meets them.
    const auto visit = [&](PoolIndex t) {
        const SurfaceTriangle& r = tri(t);
        bool surface = false;
        for (const PoolIndex corner : r.v)
            surface = surface || (m_vertices[corner].flags & SurfaceFlags::kFaceMask) == 0;
        if (!surface)
            return;
        const FaceNormal n = normalOf(t);
        sum[0] += n.x;
        sum[1] += n.y;
        sum[2] += n.z;
        ++counted;
    };
    const PoolIndex first = vertex.tri;
    if (exists(first) && indexIn(first) >= 0) {
        visit(first);
        // Forward around the vertex until the fan closes or opens; an open one is walked back
        // from the first triangle as well.
        bool open = false;
        PoolIndex t = first;
        for (std::int64_t steps = 0; steps < walkLimit(m_triangles); ++steps) {
            const int k = indexIn(t);
            // Side k joins corners k and k + 1, so this crosses the side that ends at the vertex,
            // while the walk back uses n[k], the side that starts there. Both stay within the fan.
            const PoolIndex next = tri(t).n[(k + 2) % 3];
            // A neighbour that does not hold the vertex ends the fan like a border does; this also
            // keeps indexIn from returning -1 on the next step.
            if (!exists(next) || indexIn(next) < 0) {
                open = true;
                break;
            }
            if (next == first)
                break;
            t = next;
            visit(t);
        }
        t = first;
        // Runs only for an open fan, since a closed one has been visited completely and would be
        // counted twice. The first triangle is not visited again.
        for (std::int64_t steps = 0; open && steps < walkLimit(m_triangles); ++steps) {
            const PoolIndex next = tri(t).n[indexIn(t)];
            if (!exists(next) || indexIn(next) < 0 || next == first)
                break;
            t = next;
            visit(t);
        }
    }
    vertex.nx = counted > 0 ? static_cast<float>(sum[0] / counted) : 0.0f;
    vertex.ny = counted > 0 ? static_cast<float>(sum[1] / counted) : 0.0f;
    vertex.nz = counted > 0 ? static_cast<float>(sum[2] / counted) : 0.0f;
}

// Finds the side of u that links back to the triangle the walk came from, or -1 when the link is
// not mutual; the searches and walkLength stop there.
int CTriangleStripBuilder::entryEdge(PoolIndex u, PoolIndex from) const {
    for (int e = 0; e < 3; ++e)
        if (tri(u).n[e] == from)
            return e;
    return -1;
}

// Side entry joins corners entry and entry + 1. A left turn leaves by the side that keeps corner
// entry, a right turn by the one that keeps corner entry + 1. Turning left every time therefore
// circles one vertex, which makes a fan; alternating makes a strip.
PoolIndex CTriangleStripBuilder::turn(PoolIndex u, int entry, Turn way) const {
    return tri(u).n[way == Turn::kLeft ? (entry + 2) % 3 : (entry + 1) % 3];
}

// Moves t and edge back along the strip that would leave t through edge. Forward walks turn left
// first, so the start may only move by whole pairs: from the new start, the left turn leads back
// to t and the right turn out through the original edge. With back = 5 it moves at most 4
// triangles. A pair that fails halfway leaves t and edge as they were.
void CTriangleStripBuilder::FindStripStart(PoolIndex& t, int& edge, std::int32_t back) {
    const PoolIndex origin = t;
    const std::int32_t faceClass = tri(t).faceClass;
    for (std::int64_t steps = 0; 2 * steps + 2 <= back && steps < walkLimit(m_triangles); ++steps) {
        const PoolIndex u = turn(t, edge, Turn::kLeft);
        if (!eligible(u, origin, faceClass))
            return;
        const int eu = entryEdge(u, t);
        if (eu < 0)
            return;
        const PoolIndex w = turn(u, eu, Turn::kRight);
        // The start moves back two triangles only onto one that may start the strip.
        if (!eligible(w, origin, faceClass))
            return;
        const int ew = entryEdge(w, u);
        if (ew < 0)
            return;
        t = w;
        edge = ew;
    }
}

// Undoes left turns by turning right, one triangle at a time, about the corner (edge + 1) % 3 of
// t. No parity has to be kept here, unlike in FindStripStart.
void CTriangleStripBuilder::FindFanStart(PoolIndex& t, int& edge, std::int32_t back) {
    const PoolIndex origin = t;
    const std::int32_t faceClass = tri(t).faceClass;
    for (std::int64_t steps = 0; steps < back && steps < walkLimit(m_triangles); ++steps) {
        const PoolIndex u = turn(t, edge, Turn::kRight);
        if (!eligible(u, origin, faceClass))
            return;
        const int eu = entryEdge(u, t);
        if (eu < 0)
            return;
        t = u;
        edge = eu;
    }
}

// Counts the triangles that follow the start, not the start itself, so 0 means it has no usable
// neighbour across edge. Although const, it changes the available marks while it runs, so every
// exit after the first mark must pass the loop that restores them.
std::int32_t CTriangleStripBuilder::walkLength(PoolIndex start, int edge, bool fan,
                                               std::int32_t limit) const {
    const std::int32_t faceClass = tri(start).faceClass;
    PoolIndex previous = start;
    PoolIndex current = tri(start).n[edge];
    if (!eligible(current, start, faceClass))
        return 0;
    // The triangles counted are held unavailable while the walk lasts, so that a run that comes
    // round to one of its own triangles ends there instead of drawing it twice.
    m_walked.clear();
    m_walked.push_back(current);
    tri(current).available = 0;
    std::int32_t count = 1;
    Turn next = Turn::kLeft;
    for (std::int64_t steps = 0; count < limit && steps < walkLimit(m_triangles); ++steps) {
        const int entry = entryEdge(current, previous);
        if (entry < 0)
            break;
        const PoolIndex following = turn(current, entry, next);
        if (!eligible(following, start, faceClass))
            break;
        ++count;
        previous = current;
        current = following;
        m_walked.push_back(current);
        tri(current).available = 0;
        if (!fan)
            next = next == Turn::kLeft ? Turn::kRight : Turn::kLeft;
    }
    // Setting 1 restores the earlier state, because only triangles that passed eligible were
    // marked.
    for (const PoolIndex t : m_walked)
        tri(t).available = 1;
    return count;
}

// Both arguments are copies, so the shifted start stays local; build repeats the same search to
// find it again.
std::int32_t CTriangleStripBuilder::StripLength(PoolIndex t, int edge, std::int32_t limit) {
    FindStripStart(t, edge, limit);
    return walkLength(t, edge, false, limit);
}

std::int32_t CTriangleStripBuilder::FanLength(PoolIndex t, int edge, std::int32_t limit) {
    FindFanStart(t, edge, limit);
    return walkLength(t, edge, true, limit);
}

// Writes three separate vertices to the group for single triangles. The triangle is marked as used
// only once its vertices are stored.
bool CTriangleStripBuilder::EmitTriangle(PoolIndex t) {
    SurfaceTriangle& r = tri(t);
    const bool cap = r.faceClass != 0;
    const FaceNormal* normal = CapNormal(r.faceClass);
    if (cap && normal == nullptr)
        return false;
    MeshVertex* out =
        m_mesh.Vertices(cap ? MeshGroup::kCapTriangles : MeshGroup::kSurfaceTriangles).Append(3);
    if (out == nullptr)
        return false;
    for (const PoolIndex corner : r.v)
        out = EmitMeshVertex(out, normal, m_vertices[corner]);
    r.available = 0;
    return true;
}

// The length must come from StripLength or FanLength for the same triangle, edge and limit, with
// no availability changed in between: the start is searched again and the links are then followed
// without checking them.
bool CTriangleStripBuilder::build(PoolIndex t, int edge, std::int32_t length, bool fan,
                                  std::int32_t limit) {
    if (length == 0)
        return EmitTriangle(t);
    const std::int32_t faceClass = tri(t).faceClass;
    const FaceNormal* normal = CapNormal(faceClass);
    if (faceClass != 0 && normal == nullptr)
        return false;
    const MeshGroup group = faceClass == 0
                                ? (fan ? MeshGroup::kSurfaceFans : MeshGroup::kSurfaceStrips)
                                : (fan ? MeshGroup::kCapFans : MeshGroup::kCapStrips);
    CPageArray<MeshVertex>& vertices = m_mesh.Vertices(group);
    const std::int32_t before = vertices.GetCount();
    // The first triangle needs three vertices and each further one adds one: length 3 is four
    // triangles in 6 vertices.
    MeshVertex* out = vertices.Append(length + 3);
    if (out == nullptr)
        return false;
    if (!m_mesh.Lengths(group)->PushValue(length + 3)) {
        // Taking the vertices back keeps the group's lengths adding up to its vertex count.
        vertices.Truncate(before);
        return false;
    }
    PoolIndex start = t;
    int startEdge = edge;
    if (fan)
        FindFanStart(start, startEdge, limit);
    else
        FindStripStart(start, startEdge, limit);
    // The start's three vertices: a strip's shared edge last, a fan's shared vertex first.
    SurfaceTriangle& s = tri(start);
    // With startEdge 0 a strip emits corners 2, 0, 1 and a fan 1, 2, 0. Corner 1 is the one that
    // left turns circle, so it has to lead the fan.
    const int first = fan ? (startEdge + 1) % 3 : (startEdge + 2) % 3;
    for (int k = 0; k < 3; ++k)
        out = EmitMeshVertex(out, normal, m_vertices[s.v[(first + k) % 3]]);
    s.available = 0;
    PoolIndex previous = start;
    PoolIndex current = s.n[startEdge];
    Turn next = Turn::kLeft;
    for (std::int32_t i = 0; i < length; ++i) {
        const int entry = entryEdge(current, previous);
        SurfaceTriangle& c = tri(current);
        // The entered side's two corners are already out; only the corner opposite it is new.
        out = EmitMeshVertex(out, normal, m_vertices[c.v[(entry + 2) % 3]]);
        c.available = 0;
        previous = current;
        // After the last triangle this may yield no record, which is harmless as the loop ends
        // before current is read.
        current = turn(current, entry, next);
        if (!fan)
            next = next == Turn::kLeft ? Turn::kRight : Turn::kLeft;
    }
    return true;
}

bool CTriangleStripBuilder::BuildStrip(PoolIndex t, int edge, std::int32_t length,
                                       std::int32_t limit) {
    return build(t, edge, length, false, limit);
}

bool CTriangleStripBuilder::BuildFan(PoolIndex t, int edge, std::int32_t length,
                                     std::int32_t limit) {
    return build(t, edge, length, true, limit);
}

namespace {
// For every available triangle in pool order: the longest run through its neighbours (the first
// of equal ones), clamped, built when long enough. A run's start is looked for at most `maximum`
// triangles back and its length counted up to `maximum`: a start farther back gives a run that
// ends before the triangle, and a longer run would be clamped (of several that reach the maximum
// the first is taken). So every walk is short, whatever the length of a chain.
template <class Length, class Build>
bool makeRuns(CSurfaceMesh& mesh, RecordPool<SurfaceTriangle>& triangles, std::int32_t minimum,
              std::int32_t maximum, Length length, Build build) {
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t) {
        if (!triangles.IsInUse(t) || triangles[t].available == 0)
            continue;
        int best = 0;
        // Starting below zero lets a triangle without any usable neighbour settle on length 0 and
        // edge 0.
        std::int32_t longest = -1;
        for (int e = 0; e < 3; ++e) {
            const std::int32_t n = length(t, e);
            if (n > longest) {
                longest = n;
                best = e;
            }
        }
        longest = std::min(longest, maximum);
        // A triangle whose runs are too short stays available for a later pass with a lower
        // minimum.
        if (longest < minimum)
            continue;
        if (!build(t, best, longest))
            return false;
        mesh.AddStripVertices(longest + 3);
    }
    return true;
}
} // namespace

// The same maximum goes to the length and the build callbacks, so that both search back to the
// same start.
bool CTriangleStripBuilder::MakeStrips(std::int32_t minimum, std::int32_t maximum) {
    return makeRuns(
        m_mesh, m_triangles, minimum, maximum,
        [this, maximum](PoolIndex t, int e) { return StripLength(t, e, maximum); },
        [this, maximum](PoolIndex t, int e, std::int32_t n) {
            return BuildStrip(t, e, n, maximum);
        });
}

bool CTriangleStripBuilder::MakeFans(std::int32_t minimum, std::int32_t maximum) {
    return makeRuns(
        m_mesh, m_triangles, minimum, maximum,
        [this, maximum](PoolIndex t, int e) { return FanLength(t, e, maximum); },
        [this, maximum](PoolIndex t, int e, std::int32_t n) { return BuildFan(t, e, n, maximum); });
}

bool CTriangleStripBuilder::Build() {
    const auto count = static_cast<PoolIndex>(m_triangles.records.GetCount());
    // Each triangle's normal once, for the three vertex normals it adds to (none kept when there
    // is no memory for them: each is then found where it is needed).
    try {
        m_normals.resize(count);
    } catch (const std::bad_alloc&) {
        m_normals.clear();
    }
    for (PoolIndex t = 0; t < count; ++t) {
        const bool inUse = m_triangles.IsInUse(t);
        // Unused records get class -1 and are unavailable, so neither the passes nor the walks
        // pick them up.
        m_triangles[t].faceClass = inUse ? ClassifyTriangle(t) : -1;
        m_triangles[t].available = inUse ? 1 : 0;
        if (inUse && !m_normals.empty())
            m_normals[t] = TriangleNormal(t);
    }
    // Needs the loop above to have finished, since a vertex reads the cached normals of its whole
    // fan.
    for (PoolIndex v = 0; v < static_cast<PoolIndex>(m_vertices.records.GetCount()); ++v)
        if (m_vertices.IsInUse(v))
            ComputeVertexNormal(v);
    m_normals = {};
    // Minimums count triangles after the start: first strips of four or more triangles, then fans
    // of three or more, then whatever is left. The last pass rejects no length, so pairs become
    // short strips and lone triangles go through EmitTriangle. A failure skips the remaining
    // passes.
    return MakeStrips(3, kMaximumRun) && MakeFans(2, kMaximumRun) && MakeStrips(0, kMaximumRun);
}

// Turns the pools into drawable groups and empties them on success. With no live vertices it
// succeeds with an empty mesh; a null pool fails, but only after the old mesh has been cleared.
bool CSurfaceMesh::BuildFromPools(RecordPool<SurfaceTriangle>* triangles,
                                  RecordPool<SurfaceVertex>* vertices) {
    Clear();
    if (triangles == nullptr || vertices == nullptr)
        return false;
    // Read before the pools are reset.
    m_triangleCount = triangles->live;
    if (vertices->live > 0) {
        CTriangleStripBuilder builder(*this, *triangles, *vertices);
        // A new call can start over from the same pools: Clear drops what was partly emitted, and
        // Build sets every class and available mark again.
        if (!builder.Build())
            return false; // the pools stay for another try
    }
    triangles->Reset();
    vertices->Reset();
    return true;
}

} // namespace ostra
