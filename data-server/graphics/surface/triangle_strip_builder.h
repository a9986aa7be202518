// CTriangleStripBuilder: turns the triangle soup of an extractor's pools into a CSurfaceMesh that
// draws fast. Every triangle gets a face class (0 the surface proper, or the one box face of a
// cap), every vertex the mean normal of the surface triangles around it, and triangles of one
// class are gathered into strips (at most 101 triangles), then fans, the rest single triangles.
//
// Walks go from triangle to neighbour: a triangle entered across the edge it shares with the one
// before leaves by a left turn across the edge before that one (V0V1 -> V2V0 -> V1V2 -> V0V1) or
// a right turn across the edge after it, and adds the vertex opposite its entry edge. A triangle
// is eligible for the strip or fan of a start when it is in use, available, of the start's class
// and not the one the walk began at. Strips alternate left and right turns from the start's
// successor on and find their start walking back two triangles at a time (keeping the winding);
// fans turn left only and find their start turning right. Within a pass, no walk goes further
// than the longest run the pass builds.
// Runs on the extraction thread, on a mesh no other thread sees.
#pragma once

#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/surface_records.h>

#include <cstdint>
#include <vector>

namespace ostra {

struct FaceNormal {
    float x, y, z;
};

class CTriangleStripBuilder {
public:
    static constexpr std::int32_t kMaximumRun = 100;
    static constexpr std::int32_t kUnlimited = 0x7FFFFFFF;

    CTriangleStripBuilder(CSurfaceMesh& mesh, RecordPool<SurfaceTriangle>& triangles,
                          RecordPool<SurfaceVertex>& vertices)
        : m_mesh(mesh), m_triangles(triangles), m_vertices(vertices) {}

    // Classes and normals, then strips of at least 3 more triangles, fans of at least 2, and
    // everything left; false when memory runs out (the pass stops there).
    bool Build();

    // 0, or the one face bit of the first vertex on exactly one box face, or, for a triangle
    // whose vertices all lie on box edges, the face of its dominant normal axis (0 on a tie).
    std::int32_t ClassifyTriangle(PoolIndex t) const;
    // (V0 - V1) x (V0 - V2), of unit length unless it is not above 1e-20.
    FaceNormal TriangleNormal(PoolIndex t) const;
    // The mean of the normals of the surface triangles around the vertex, each counted once (0
    // without any), into the vertex.
    void ComputeVertexNormal(PoolIndex v);
    bool MakeStrips(std::int32_t minimum, std::int32_t maximum);
    bool MakeFans(std::int32_t minimum, std::int32_t maximum);
    // The triangles a strip (fan) through the neighbour across `edge` has after its start (found
    // at most `limit` triangles back), counted up to `limit`.
    std::int32_t StripLength(PoolIndex t, int edge, std::int32_t limit = kUnlimited);
    std::int32_t FanLength(PoolIndex t, int edge, std::int32_t limit = kUnlimited);
    // (t, edge to its successor) moved back, at most `back` triangles, to the first triangle of
    // the strip (fan) and its edge.
    void FindStripStart(PoolIndex& t, int& edge, std::int32_t back = kUnlimited);
    void FindFanStart(PoolIndex& t, int& edge, std::int32_t back = kUnlimited);
    // The strip (fan) of `length` triangles after the start found as StripLength found it.
    bool BuildStrip(PoolIndex t, int edge, std::int32_t length, std::int32_t limit = kUnlimited);
    bool BuildFan(PoolIndex t, int edge, std::int32_t length, std::int32_t limit = kUnlimited);
    bool EmitTriangle(PoolIndex t);
    // One MeshVertex: the vertex's position and the given normal, or its own; the next place.
    static MeshVertex* EmitMeshVertex(MeshVertex* out, const FaceNormal* normal,
                                      const SurfaceVertex& v);
    // The constant outward normal of a cap class, null for another class.
    static const FaceNormal* CapNormal(std::int32_t faceClass);

private:
    enum class Turn { kLeft, kRight };
    SurfaceTriangle& tri(PoolIndex t) const { return m_triangles[t]; }
    bool exists(PoolIndex t) const { return t != kNoRecord && m_triangles.IsInUse(t); }
    // Only records in use are available once the classes are set (Build).
    bool eligible(PoolIndex u, PoolIndex origin, std::int32_t faceClass) const {
        return u != origin && u < static_cast<PoolIndex>(m_triangles.records.GetCount()) &&
               tri(u).available != 0 && tri(u).faceClass == faceClass;
    }
    // The edge of u shared with `from`, -1 when they are not linked.
    int entryEdge(PoolIndex u, PoolIndex from) const;
    // u entered across `entry`, left by `turn`: the next triangle and the edge it was left by.
    PoolIndex turn(PoolIndex u, int entry, Turn way) const;
    // t's normal: kept from Build's first pass while the vertex normals are found, else found.
    FaceNormal normalOf(PoolIndex t) const {
        return t < m_normals.size() ? m_normals[t] : TriangleNormal(t);
    }
    // The walk from `start` (successor across `edge`): its length, or its triangles emitted.
    std::int32_t walkLength(PoolIndex start, int edge, bool fan, std::int32_t limit) const;
    bool build(PoolIndex t, int edge, std::int32_t length, bool fan, std::int32_t limit);

    CSurfaceMesh& m_mesh;
    RecordPool<SurfaceTriangle>& m_triangles;
    mutable std::vector<PoolIndex> m_walked; // the triangles of the walk being counted
    std::vector<FaceNormal> m_normals;       // by triangle, while Build finds the vertex normals
    RecordPool<SurfaceVertex>& m_vertices;
};

} // namespace ostra
