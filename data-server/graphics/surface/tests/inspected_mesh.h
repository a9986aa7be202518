// The decimated iso-surface of the tests, its linked mesh checked as it is built (after every
// cell its corners name triangles of their own, after every slab every link runs both ways) and
// its triangles kept just before the mesh is published; simplified only when asked.
#pragma once

#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/tests/mesh_read_back.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// What is wrong with the linked mesh of `s` (empty when nothing): a link that does not run back
// across the same edge, a triangle naming a freed vertex, a vertex whose tri is not a live
// triangle holding it, a queued vertex whose state is not its queue position.
inline std::string MeshFaults(CStreamingSurfaceExtractor& s) {
    std::set<PoolIndex> spare(s.GetStack(), s.GetStack() + s.GetStackCount());
    TrianglePool& triangles = s.Triangles();
    VertexPool& vertices = s.Vertices();
    const auto live = [&](PoolIndex t) {
        return t < static_cast<PoolIndex>(triangles.records.GetCount()) && triangles.IsInUse(t) &&
               spare.count(t) == 0;
    };
    std::ostringstream out;
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t) {
        if (!live(t))
            continue;
        const SurfaceTriangle& r = triangles[t];
        for (int k = 0; k < 3; ++k) {
            if (!vertices.IsInUse(r.v[k]))
                out << "triangle " << t << " names the freed vertex " << r.v[k] << "; ";
            const PoolIndex n = r.n[k];
            if (n == kNoRecord)
                continue;
            bool back = false;
            if (live(n))
                for (int j = 0; j < 3; ++j)
                    back =
                        back || (triangles[n].n[j] == t && triangles[n].v[j] == r.v[(k + 1) % 3] &&
                                 triangles[n].v[(j + 1) % 3] == r.v[k]);
            if (!back)
                out << "triangle " << t << " side " << k << " is not linked back; ";
        }
    }
    // No side runs the same way in two triangles.
    std::set<std::pair<PoolIndex, PoolIndex>> sides;
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t)
        if (live(t))
            for (int k = 0; k < 3; ++k)
                if (!sides.insert({triangles[t].v[k], triangles[t].v[(k + 1) % 3]}).second)
                    out << "the side " << triangles[t].v[k] << "-" << triangles[t].v[(k + 1) % 3]
                        << " runs the same way twice (triangle " << t << "); ";
    // The vertices of the mesh (records in stock are not yet made).
    std::set<PoolIndex> used;
    for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t)
        if (live(t))
            used.insert(triangles[t].v, triangles[t].v + 3);
    for (const PoolIndex v : used) {
        const PoolIndex t = vertices[v].tri;
        if (IsScratchSlot(t))
            continue;
        if (t == kNoRecord || !live(t) ||
            (triangles[t].v[0] != v && triangles[t].v[1] != v && triangles[t].v[2] != v))
            out << "vertex " << v << " names a triangle not its own; ";
    }
    for (CVertexQueue* queue : {s.SurfaceQueue(), s.CapQueue()}) {
        if (queue == nullptr)
            continue;
        for (std::int32_t i = 0; i < queue->GetCount(); ++i) {
            const PoolIndex v = queue->GetEntries()[i].vertex;
            if (!vertices.IsInUse(v) || vertices[v].state != i)
                out << "queued vertex " << v << " at " << i << " has state " << vertices[v].state
                    << "; ";
        }
    }
    std::string said = out.str();
    if (said.size() > 400)
        said.resize(400);
    return said;
}

class InspectedMesh final : public CStreamingSurfaceExtractor {
public:
    // After every cell its corners name live triangles holding them.
    void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) override {
        CStreamingSurfaceExtractor::AddTriangleDirect(a, b, c);
        checkCorners({a, b, c});
    }
    void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        CStreamingSurfaceExtractor::AddQuadDirect(a, b, c, d);
        checkCorners({a, b, c, d});
    }
    void AddPentagonDirect(const PoolIndex* five) override {
        CStreamingSurfaceExtractor::AddPentagonDirect(five);
        checkCorners({five, five + 5});
    }
    void EndListed(const PoolIndex* corners, int count) override {
        CStreamingSurfaceExtractor::EndListed(corners, count);
        checkCorners({corners, corners + count});
    }
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override {
        check("slab " + std::to_string(z));
        return decimate ? CStreamingSurfaceExtractor::FinishSlab(z, progress) : AdvanceRing();
    }
    bool FinishExtraction(CProgressThread* progress) override {
        check("end");
        stackAtEnd = GetStackCount();
        const auto pos = [this](PoolIndex v) {
            const SurfaceVertex& r = Vertices()[v];
            return Position{r.x, r.y, r.z};
        };
        for (const PoolIndex t : meshTriangles()) {
            const SurfaceTriangle& r = Triangles()[t];
            triangles.insert(oriented(pos(r.v[0]), pos(r.v[1]), pos(r.v[2])));
        }
        return decimate ? CStreamingSurfaceExtractor::FinishExtraction(progress) : PublishMesh();
    }

    // Simplified as the extraction goes (else the mesh as built, published whole).
    bool decimate = false;
    std::string fault;     // the first broken link or vertex triangle found
    std::int64_t open = 0; // open slots at the end
    std::int32_t stackAtEnd = 0;
    std::multiset<Oriented> triangles;

private:
    void checkCorners(const std::vector<PoolIndex>& corners) {
        for (const PoolIndex v : corners) {
            const PoolIndex t = Vertices()[v].tri;
            const bool holds =
                t != kNoRecord && !IsScratchSlot(t) && Triangles().IsInUse(t) &&
                (Triangles()[t].v[0] == v || Triangles()[t].v[1] == v || Triangles()[t].v[2] == v);
            if (!holds && fault.empty())
                fault =
                    "after a cell: vertex " + std::to_string(v) + " names no triangle of its own";
        }
    }
    std::set<PoolIndex> meshTriangles() {
        std::set<PoolIndex> spare(GetStack(), GetStack() + GetStackCount());
        std::set<PoolIndex> out;
        for (PoolIndex t = 0; t < static_cast<PoolIndex>(Triangles().records.GetCount()); ++t)
            if (Triangles().IsInUse(t) && spare.count(t) == 0)
                out.insert(t);
        return out;
    }
    void check(const std::string& when) {
        const std::set<PoolIndex> mesh = meshTriangles();
        open = 0;
        std::ostringstream out;
        for (const PoolIndex t : mesh) {
            const SurfaceTriangle& r = Triangles()[t];
            for (int k = 0; k < 3 && out.tellp() == 0; ++k) {
                const PoolIndex v = r.v[k], tri = Vertices()[v].tri;
                if (mesh.count(tri) == 0)
                    out << when << ": vertex " << v << " names no live triangle";
                else if (Triangles()[tri].v[0] != v && Triangles()[tri].v[1] != v &&
                         Triangles()[tri].v[2] != v)
                    out << when << ": vertex " << v << " names a triangle without it";
                const PoolIndex n = r.n[k];
                if (n == kNoRecord) {
                    ++open;
                    continue;
                }
                const SurfaceTriangle& o = Triangles()[n];
                bool back = false;
                for (int j = 0; j < 3; ++j)
                    back = back || (o.n[j] == t && o.v[j] == r.v[(k + 1) % 3] &&
                                    o.v[(j + 1) % 3] == r.v[k]);
                if (mesh.count(n) == 0 || !back)
                    out << when << ": triangle " << t << " side " << k << " not linked back";
            }
        }
        if (fault.empty())
            fault = out.str();
    }
};

} // namespace ostra::testing
