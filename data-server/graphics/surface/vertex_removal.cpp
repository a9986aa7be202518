// CStreamingSurfaceExtractor: the removal of one vertex from the linked mesh, its fan deleted and
// its hole filled ear by ear with every link and vertex triangle kept consistent, and the
// neighbours re-queued.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/fan_geometry.h>

#include <cmath>

namespace ostra {

namespace {

struct RingEntry {
    PoolIndex r;     // the ring vertex: f(T), the vertex after V in T
    PoolIndex fan;   // T (kNoRecord for the closing entry of an open fan)
    float measure;   // of the ear r_i, r_i+1, r_i+2
    PoolIndex outer; // the neighbour across r_i - r_i+1 (kNoRecord on the border)
    PoolIndex* back; // the outer triangle's word naming T, or the scratch word
};

// The one neighbour of F left (its links to the fan are cleared): neighbour[2], replaced by
// neighbour[0] when that is set, replaced by neighbour[1] when that is set.
PoolIndex remainingNeighbour(const SurfaceTriangle& f) {
    PoolIndex g = f.n[2];
    if (f.n[0] != kNoRecord)
        g = f.n[0];
    if (f.n[1] != kNoRecord)
        g = f.n[1];
    return g;
}

} // namespace

bool CStreamingSurfaceExtractor::joinedOutside(PoolIndex a, PoolIndex b) {
    // a's fan as the removal has left it: open at the hole, walked both ways from a's triangle.
    TrianglePool& triangles = Triangles();
    const PoolIndex first = Vertices()[a].tri;
    if (first == kNoRecord)
        return false;
    const auto holds = [&](const SurfaceTriangle& t) {
        return t.v[0] == b || t.v[1] == b || t.v[2] == b;
    };
    for (const bool forward : {true, false}) {
        PoolIndex t = first;
        for (int step = 0; t != kNoRecord && step < 64; ++step) {
            const SurfaceTriangle& r = triangles[t];
            const FanStep before = StepBefore(r, a);
            if (!before.holds)
                break;
            if (holds(r))
                return true;
            t = forward ? before.next : NeighbourAfter(r, a);
            if (t == first)
                return false; // round a closed fan
        }
    }
    return false;
}

PoolIndex* CStreamingSurfaceExtractor::linkTo(PoolIndex from, PoolIndex to) {
    if (from == kNoRecord)
        return &m_scratchLink;
    SurfaceTriangle& t = Triangles()[from];
    for (PoolIndex& n : t.n)
        if (n == to)
            return &n;
    return &m_scratchLink;
}

bool CStreamingSurfaceExtractor::removeVertex(PoolIndex v, Removal how) {
    VertexPool& vertices = Vertices();
    TrianglePool& triangles = Triangles();
    if (v == kNoRecord || !vertices.IsInUse(v))
        return false;
    const PoolIndex first = vertices[v].tri;
    if (first == kNoRecord)
        return true;
    // The fan walked and counted first, so that a refusal leaves the mesh as it was.
    PoolIndex fan[kLargestRing];
    int corner[kLargestRing];
    int count = 0;
    bool open = false;
    for (PoolIndex t = first;;) {
        const SurfaceTriangle& r = triangles[t];
        const int k = CornerOf(r, v);
        if (k < 0 || count == kLargestRing - 1)
            return false;
        fan[count] = t;
        corner[count++] = k;
        // What the removal and the neighbours' evaluations read next, asked for while the walk
        // goes on: the ring vertex and the outer triangle across the fan.
        __builtin_prefetch(&vertices[r.v[NextCorner(k)]]);
        if (r.n[NextCorner(k)] != kNoRecord)
            __builtin_prefetch(&triangles[r.n[NextCorner(k)]]);
        const PoolIndex next = StepBefore(r, v).next; // sooner than through k
        if (next == first)
            break;
        if (next == kNoRecord) {
            open = true;
            break;
        }
        t = next;
    }
    RingEntry ring[kLargestRing + 1];
    for (int i = 0; i < count; ++i) {
        SurfaceTriangle& r = triangles[fan[i]];
        const int k = corner[i];
        RingEntry& e = ring[i];
        e.r = r.v[NextCorner(k)];
        e.fan = fan[i];
        e.measure = 0;
        e.outer = r.n[NextCorner(k)];
        e.back = linkTo(e.outer, fan[i]);
        *e.back = kNoRecord; // detached
        if (e.outer != kNoRecord) {
            // The triangles beyond it, which the ring vertices' fans pass through, and its
            // corners, which their evaluations measure.
            const SurfaceTriangle& outer = triangles[e.outer];
            for (int c = 0; c < 3; ++c) {
                __builtin_prefetch(&vertices[outer.v[c]]);
                if (outer.n[c] != kNoRecord)
                    __builtin_prefetch(&triangles[outer.n[c]]);
            }
        }
        if (i + 1 == count && open)
            ring[i + 1] = {r.v[PreviousCorner(k)], kNoRecord, 0, kNoRecord, &m_scratchLink};
    }
    const int fanCount = count;
    const bool glued = open && fanCount == 2 && ring[0].outer == fan[1];
    int n = open && !glued ? count + 1 : count; // with the closing entry
    // Every ring vertex, closing entry included, for the re-queuing at the end.
    PoolIndex neighbours[kLargestRing + 1];
    const int neighbourCount = n;
    for (int i = 0; i < n; ++i)
        neighbours[i] = ring[i].r;
    PoolIndex covered[kLargestRing + 1];
    int coveredCount = 0;
    int reused = 0;
    const auto tri = [&vertices](PoolIndex vertex) -> PoolIndex& { return vertices[vertex].tri; };
    // i mod n for 0 <= i < 2n, without a division.
    const auto wrap = [&n](int i) { return i < n ? i : i - n; };

    if (open && !glued && n == 2) {
        // One triangle: its corners move to its outer triangle (or lose their triangle).
        for (int i = 0; i < 2; ++i)
            if (tri(ring[i].r) == fan[0])
                tri(ring[i].r) = ring[0].outer;
    } else {
        // Away from the fan: to the outer triangle of the entry before, else of its own.
        for (int i = 0; i < n; ++i) {
            const int before = wrap(i + n - 1);
            PoolIndex& t = tri(ring[i].r);
            if (t == kNoRecord || t == ring[i].fan || t == ring[before].fan)
                t = ring[before].outer != kNoRecord ? ring[before].outer : ring[i].outer;
        }
        if (n == 2) {
            if (ring[0].outer == ring[1].fan) {
                tri(ring[0].r) = kNoRecord;
                tri(ring[1].r) = kNoRecord;
            }
            *ring[1].back = ring[0].outer;
            *ring[0].back = ring[1].outer;
        } else {
            // The ring from here on: a list linked in ring order from `head`, an entry that
            // leaves unlinked (nothing moves); each entry's arm (V - r, for the volumes) or its
            // two coordinates in the face's plane, taken once.
            int next[kLargestRing + 1], previous[kLargestRing + 1];
            for (int i = 0; i < n; ++i) {
                next[i] = wrap(i + 1);
                previous[i] = wrap(i + n - 1);
            }
            int head = 0;
            const bool face = how == Removal::kFace;
            EarArm arm[kLargestRing + 1];
            float u[kLargestRing + 1], w[kLargestRing + 1];
            {
                const SurfaceVertex& centre = vertices[v];
                const FacePlane plane = FacePlaneOf(centre.flags);
                for (int i = 0; i < n; ++i) {
                    const SurfaceVertex& r = vertices[ring[i].r];
                    if (face) {
                        const float at[3] = {r.x, r.y, r.z};
                        u[i] = at[plane.u];
                        w[i] = at[plane.w];
                    } else {
                        arm[i] = ArmOf(centre, r);
                    }
                }
            }
            // s(A, B, C) = (B.u - C.u)(B.w - A.w) - (B.w - C.w)(B.u - A.u), as FaceValue.
            const auto measure = [&](int a) {
                const int b = next[a], c = next[b];
                if (face)
                    return (u[b] - u[c]) * (w[b] - w[a]) - (w[b] - w[c]) * (u[b] - u[a]);
                return EarVolume(arm[a], arm[b], arm[c]);
            };
            for (int i = 0; i < n; ++i)
                ring[i].measure = measure(i);
            bool firstPass = true;
            while (n > 3) {
                if (!firstPass) {
                    // The two ears that wrap around the ring's end.
                    const int last = previous[head];
                    ring[previous[last]].measure = measure(previous[last]);
                    ring[last].measure = measure(last);
                }
                firstPass = false;
                int best = head;
                int coveredAt = -1;
                for (int i = head, k = 0; k < n; i = next[i], ++k) {
                    if (ring[i].outer != kNoRecord && ring[i].outer == ring[next[i]].outer) {
                        coveredAt = i;
                        break;
                    }
                    if (ring[i].measure < ring[best].measure)
                        best = i;
                }
                if (coveredAt < 0 && joinedOutside(ring[best].r, ring[next[next[best]]].r)) {
                    // Its diagonal is a side of the mesh already: the least ear whose diagonal
                    // is not, else the least as it came.
                    int other = -1;
                    for (int i = head, k = 0; k < n; i = next[i], ++k)
                        if (i != best && (other < 0 || ring[i].measure < ring[other].measure) &&
                            !joinedOutside(ring[i].r, ring[next[next[i]]].r))
                            other = i;
                    if (other >= 0)
                        best = other;
                }
                // The entry i whose successor leaves; the ring goes on from the one after that.
                const auto unlinkAfter = [&](int i) {
                    const int gone = next[i];
                    const int after = next[gone];
                    next[i] = after;
                    previous[after] = i;
                    head = after;
                    --n;
                };
                if (coveredAt >= 0) {
                    // The outer triangle F already covers the ear: it goes, its remaining
                    // neighbour G borders the new edge.
                    const int i = coveredAt, i1 = next[i], i2 = next[i1];
                    const PoolIndex f = ring[i].outer;
                    const PoolIndex g = remainingNeighbour(triangles[f]);
                    PoolIndex* gLink = linkTo(g, f);
                    *gLink = kNoRecord;
                    const PoolIndex beforeOuter = ring[previous[i]].outer;
                    const PoolIndex afterOuter = ring[i2].outer;
                    ring[i].outer = g;
                    ring[i].back = g != kNoRecord ? gLink : &m_scratchLink;
                    PoolIndex& ti = tri(ring[i].r);
                    if (ti == f)
                        ti = g;
                    if (ti == kNoRecord)
                        ti = beforeOuter;
                    tri(ring[i1].r) = kNoRecord;
                    PoolIndex& t2 = tri(ring[i2].r);
                    if (t2 == f)
                        t2 = g;
                    if (t2 == kNoRecord)
                        t2 = afterOuter;
                    covered[coveredCount++] = f;
                    unlinkAfter(i); // r_i+1 leaves: the ring goes on from r_i+2 with r_i last
                    continue;
                }
                const int b = best, b1 = next[b], b2 = next[b1];
                const PoolIndex made = fan[reused++];
                SurfaceTriangle& t = triangles[made];
                t.v[0] = ring[b].r;
                t.v[1] = ring[b1].r;
                t.v[2] = ring[b2].r;
                t.n[0] = ring[b].outer;
                t.n[1] = ring[b1].outer;
                t.n[2] = kNoRecord;
                for (const int e : {b, b1, b2})
                    tri(ring[e].r) = made;
                *ring[b].back = made;
                *ring[b1].back = made;
                ring[b].outer = made;
                ring[b].back = &t.n[2];
                unlinkAfter(b);
            }
            // Three entries a, b, c with outer triangles A (a-b), B (b-c), C (c-a).
            const int entry[3] = {head, next[head], next[next[head]]};
            const PoolIndex outer[3] = {ring[entry[0]].outer, ring[entry[1]].outer,
                                        ring[entry[2]].outer};
            if (outer[0] != kNoRecord && outer[0] == outer[1] && outer[1] == outer[2]) {
                for (int i = 0; i < 3; ++i)
                    tri(ring[entry[i]].r) = kNoRecord;
                covered[coveredCount++] = outer[0];
            } else {
                int shared = -1; // x = entry shared, y = shared + 1, z = shared + 2
                for (int i = 0; i < 3 && shared < 0; ++i)
                    if (outer[i] != kNoRecord && outer[i] == outer[(i + 1) % 3])
                        shared = i;
                if (shared >= 0) {
                    const int x = shared, y = (x + 1) % 3, z = (x + 2) % 3;
                    const PoolIndex f = outer[x], w3 = outer[z];
                    const PoolIndex g = remainingNeighbour(triangles[f]);
                    *linkTo(g, f) = w3;
                    for (const int e : {x, z}) {
                        PoolIndex& t = tri(ring[entry[e]].r);
                        if (t == f)
                            t = g;
                        if (t == kNoRecord)
                            t = w3;
                    }
                    *ring[entry[z]].back = g;
                    tri(ring[entry[y]].r) = kNoRecord;
                    covered[coveredCount++] = f;
                } else {
                    const PoolIndex made = fan[reused++];
                    SurfaceTriangle& t = triangles[made];
                    for (int i = 0; i < 3; ++i) {
                        t.v[i] = ring[entry[i]].r;
                        t.n[i] = outer[i];
                        tri(ring[entry[i]].r) = made;
                        *ring[entry[i]].back = made;
                    }
                }
            }
        }
    }
    // The vertex and the triangles not reused go back to the pools.
    vertices[v].tri = kNoRecord;
    vertices.Free(v);
    for (int i = reused; i < fanCount; ++i)
        triangles.Free(fan[i]);
    for (int i = 0; i < coveredCount; ++i)
        triangles.Free(covered[i]);
    m_scratchLink = kNoRecord;
    if (how == Removal::kCollapse) {
        for (int i = 0; i < neighbourCount; ++i)
            if (vertices[neighbours[i]].tri == kNoRecord)
                vertices.Free(neighbours[i]);
        return true;
    }
    for (int i = 0; i < neighbourCount; ++i) {
        const PoolIndex r = neighbours[i];
        if (!Vertices().IsInUse(r))
            continue; // named twice in the ring and freed already
        const std::int32_t state = Vertices()[r].state;
        const std::uint32_t kind = Vertices()[r].flags & SurfaceFlags::kKindMask;
        CVertexQueue* queue = kind == 1 ? SurfaceQueue() : kind == 2 ? CapQueue() : nullptr;
        if (state < 0 || queue == nullptr) {
            if (Vertices()[r].tri == kNoRecord)
                Vertices().Free(r);
            continue;
        }
        if (Vertices()[r].tri == kNoRecord) {
            (void)queue->RemoveAt(state);
            Vertices()[r].state = -1;
            Vertices().Free(r);
            continue;
        }
        // Evaluated again where it stands; a key that changes moves it up or down.
        float error = 0.0f;
        const std::int32_t result =
            kind == 1 ? EvaluateInteriorVertex(error, r) : EvaluateFaceVertex(error, r);
        if (result >= 0) {
            (void)queue->UpdateKey(state, error);
            continue;
        }
        (void)queue->RemoveAt(state);
        Vertices()[r].state = result;
        if (result == kPinched && !SplitNonManifoldVertex(r))
            return false;
    }
    return true;
}

bool CStreamingSurfaceExtractor::RemoveInteriorVertex(PoolIndex v) {
    return removeVertex(v, Removal::kInterior);
}

bool CStreamingSurfaceExtractor::RemoveFaceVertex(PoolIndex v) {
    return removeVertex(v, Removal::kFace);
}

bool CStreamingSurfaceExtractor::CollapseSmallVertex(PoolIndex v, float distance) {
    if (!m_smallFeatureCollapse || !IsSmallVertex(v, distance))
        return true;
    return removeVertex(v, Removal::kCollapse);
}

} // namespace ostra
