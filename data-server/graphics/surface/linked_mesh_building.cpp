// CStreamingSurfaceExtractor: the polygons of the cells and cap squares added to the linked
// mesh, through fan walks around their corners or through the corners' scratch lists.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/graphics/surface/cell_cases.h>

namespace ostra {

namespace {

// Longer walks than this around one vertex meet a mesh that is not a fan.
constexpr int kLongestWalk = 256;

// The largest polygon (12 corners) cut into 10 triangles.
constexpr int kMostTriangles = 10;

struct Cut {
    PoolIndex t[kMostTriangles][3];
    int count = 0;
    void add(PoolIndex a, PoolIndex b, PoolIndex c) {
        if (count < kMostTriangles) {
            t[count][0] = a;
            t[count][1] = b;
            t[count][2] = c;
            ++count;
        }
    }
};

} // namespace

bool CStreamingSurfaceExtractor::findEntering(PoolIndex start, PoolIndex a, PoolIndex b,
                                              PoolIndex& t, int& slot) {
    TrianglePool& triangles = Triangles();
    PoolIndex current = start;
    for (int step = 0; current != kNoRecord && step < kLongestWalk; ++step) {
        const SurfaceTriangle& r = triangles[current];
        int at = 0;
        while (at < 3 && r.v[at] != a)
            ++at;
        if (at == 3)
            return false;
        // The edge entering a: V2 -> V0, V0 -> V1 or V1 -> V2, in slot 2, 0 or 1.
        const int entering = (at + 2) % 3;
        const PoolIndex next = r.n[entering];
        if (next == kNoRecord) {
            if (r.v[entering] != b)
                return false;
            t = current;
            slot = entering;
            return true;
        }
        if (next == start)
            return false; // round a closed fan
        current = next;
    }
    return false;
}

bool CStreamingSurfaceExtractor::findOuter(PoolIndex a, PoolIndex b, PoolIndex& t, int& slot) {
    const PoolIndex tri = Vertices()[a].tri;
    if (!IsScratchSlot(tri))
        return findEntering(tri, a, b, t, slot);
    const IncidenceScratch& list = m_cornerScratch[tri & ~kScratchSlot];
    for (std::int32_t i = 0; i < list.count; ++i)
        if (findEntering(list.triangles[i], a, b, t, slot))
            return true;
    return false;
}

PoolIndex CStreamingSurfaceExtractor::newTriangle(PoolIndex a, PoolIndex b, PoolIndex c) {
    const PoolIndex t = PopSpareTriangle();
    if (t != kNoRecord)
        Triangles()[t] = SurfaceTriangle{{a, b, c}, {kNoRecord, kNoRecord, kNoRecord}, 0, 0};
    return t;
}

void CStreamingSurfaceExtractor::link(PoolIndex t, int slot, PoolIndex outer, int outerSlot) {
    Triangles()[t].n[slot] = outer;
    Triangles()[outer].n[outerSlot] = t;
}

void CStreamingSurfaceExtractor::linkOuter(PoolIndex t, int slot) {
    const SurfaceTriangle& r = Triangles()[t];
    PoolIndex outer = kNoRecord;
    int outerSlot = 0;
    if (findOuter(r.v[slot], r.v[(slot + 1) % 3], outer, outerSlot))
        link(t, slot, outer, outerSlot);
}

void CStreamingSurfaceExtractor::attach(PoolIndex vertex, PoolIndex t) {
    SurfaceVertex& v = Vertices()[vertex];
    if (!IsScratchSlot(v.tri)) {
        v.tri = t;
        return;
    }
    IncidenceScratch& list = m_cornerScratch[v.tri & ~kScratchSlot];
    if (list.count < IncidenceScratch::kCapacity)
        list.triangles[list.count++] = t;
}

void CStreamingSurfaceExtractor::AddTriangleFan(PoolIndex a, PoolIndex b, PoolIndex c) {
    const PoolIndex t = newTriangle(a, b, c);
    if (t == kNoRecord)
        return;
    for (int slot = 0; slot < 3; ++slot)
        linkOuter(t, slot);
    for (const PoolIndex v : {a, b, c})
        attach(v, t);
}

void CStreamingSurfaceExtractor::AddQuadFan(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) {
    Cut cut;
    SplitQuadrilateral(a, b, c, d, Vertices(),
                       [&cut](PoolIndex p, PoolIndex q, PoolIndex r) { cut.add(p, q, r); });
    const bool alongAC = cut.t[0][2] == c;
    const PoolIndex p = newTriangle(cut.t[0][0], cut.t[0][1], cut.t[0][2]);
    const PoolIndex q = newTriangle(cut.t[1][0], cut.t[1][1], cut.t[1][2]);
    if (p == kNoRecord || q == kNoRecord)
        return;
    if (alongAC) { // P = (a, b, c), Q = (a, c, d)
        link(p, 2, q, 0);
        linkOuter(p, 0);
        linkOuter(p, 1);
        linkOuter(q, 1);
        linkOuter(q, 2);
        attach(b, p);
        attach(a, q);
    } else { // P = (a, b, d), Q = (b, c, d)
        link(p, 1, q, 2);
        linkOuter(p, 0);
        linkOuter(p, 2);
        linkOuter(q, 0);
        linkOuter(q, 1);
        attach(a, p);
        attach(b, q);
    }
    attach(c, q);
    attach(d, q);
}

void CStreamingSurfaceExtractor::AddPentagonFan(const PoolIndex* v) {
    const PoolIndex t1 = newTriangle(v[0], v[1], v[2]);
    const PoolIndex t2 = newTriangle(v[2], v[3], v[0]);
    const PoolIndex t3 = newTriangle(v[3], v[4], v[0]);
    if (t1 == kNoRecord || t2 == kNoRecord || t3 == kNoRecord)
        return;
    link(t1, 2, t2, 2);
    link(t2, 1, t3, 2);
    linkOuter(t1, 0);
    linkOuter(t1, 1);
    linkOuter(t2, 0);
    linkOuter(t3, 0);
    linkOuter(t3, 1);
    attach(v[1], t1);
    attach(v[0], t2);
    attach(v[2], t2);
    attach(v[3], t2);
    attach(v[4], t3);
}

void CStreamingSurfaceExtractor::BeginListed(const PoolIndex* corners, int count) {
    VertexPool& vertices = Vertices();
    for (int k = 0; k < count && k < kCornerScratch; ++k) {
        SurfaceVertex& v = vertices[corners[k]];
        IncidenceScratch& list = m_cornerScratch[static_cast<std::size_t>(k)];
        list.count = 0;
        if (IsScratchSlot(v.tri))
            continue; // named twice: its first slot holds it
        if (v.tri != kNoRecord)
            list.triangles[list.count++] = v.tri;
        v.tri = kScratchSlot | static_cast<PoolIndex>(k);
    }
}

void CStreamingSurfaceExtractor::EndListed(const PoolIndex* corners, int count) {
    VertexPool& vertices = Vertices();
    for (int k = 0; k < count && k < kCornerScratch; ++k) {
        SurfaceVertex& v = vertices[corners[k]];
        if (v.tri != (kScratchSlot | static_cast<PoolIndex>(k)))
            continue;
        const IncidenceScratch& list = m_cornerScratch[static_cast<std::size_t>(k)];
        v.tri = list.count > 0 ? list.triangles[list.count - 1] : kNoRecord;
    }
}

namespace {

// A directed side of the polygon being cut and where its outer neighbour waits: the open slot
// of a triangle running the side the other way.
struct PolygonSide {
    PoolIndex from, to;
    PoolIndex outer;
    int slot;
};

} // namespace

void CStreamingSurfaceExtractor::AddTriangleListed(PoolIndex a, PoolIndex b, PoolIndex c) {
    const PoolIndex v[3] = {a, b, c};
    AddPolygonListed(3, v);
}

void CStreamingSurfaceExtractor::AddQuadListed(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) {
    const PoolIndex v[4] = {a, b, c, d};
    AddPolygonListed(4, v);
}

void CStreamingSurfaceExtractor::AddPolygonListed(int n, const PoolIndex* v) {
    if (n < 3 || n > 12)
        return;
    Cut cut;
    const auto add = [&cut](PoolIndex p, PoolIndex q, PoolIndex r) { cut.add(p, q, r); };
    if (n == 3)
        cut.add(v[0], v[1], v[2]);
    else if (n == 4)
        SplitQuadrilateral(v[0], v[1], v[2], v[3], Vertices(), add);
    else
        TriangulatePolygon(n, v, Vertices(), add);
    // Every side's outer neighbour first, before the new triangles join the lists; then each
    // triangle takes its sides from the polygon and gives its diagonal back to it.
    PolygonSide sides[2 * 12];
    int sideCount = 0;
    for (int i = 0; i < n; ++i) {
        PolygonSide& s = sides[sideCount++];
        s = {v[i], v[(i + 1) % n], kNoRecord, 0};
        (void)findOuter(s.from, s.to, s.outer, s.slot);
    }
    for (int k = 0; k < cut.count; ++k) {
        const PoolIndex t = newTriangle(cut.t[k][0], cut.t[k][1], cut.t[k][2]);
        if (t == kNoRecord)
            return;
        for (int slot = 0; slot < 3; ++slot) {
            const PoolIndex from = cut.t[k][slot], to = cut.t[k][(slot + 1) % 3];
            int found = -1;
            for (int i = 0; i < sideCount && found < 0; ++i)
                if (sides[i].from == from && sides[i].to == to)
                    found = i;
            if (found >= 0) {
                if (sides[found].outer != kNoRecord)
                    link(t, slot, sides[found].outer, sides[found].slot);
                sides[found] = sides[--sideCount];
            } else if (sideCount < 2 * 12) {
                // A diagonal: the rest of the polygon runs it the other way.
                sides[sideCount++] = {to, from, t, slot};
            }
        }
        for (int j = 0; j < 3; ++j)
            attach(cut.t[k][j], t);
    }
}

} // namespace ostra
