// CSurfaceMesh: the renderable surface of one channel, ready to be sent to OpenGL or Direct3D as
// it stands: triangle strips, triangle fans and independent triangles, each vertex with its own
// normal, in two kinds of groups: the surface proper (smoothed normals) and the caps where the
// surface is cut by a face of the volume box (the face's constant outward normal).
//
// A mesh lives on the heap and is shared by reference count: its extractor holds the current
// one, drawing threads hold theirs while they draw. It is filled once (built on a temporary,
// then moved into the published one) and only read afterwards; the reference count is the only
// field that changes after publication, always atomically, so it has no lock of its own.
//
// Invariants: the sum of a lengths array equals the count of its vertex array; the triangle
// arrays hold a multiple of three vertices; the groups are drawn in the order of MeshGroup.
#pragma once

#include <data-server/graphics/surface/page_array.h>

#include <atomic>
#include <cstdint>

namespace ostra {

template <class T>
struct RecordPool;
struct SurfaceTriangle;
struct SurfaceVertex;

// One vertex of a mesh: position in the volume's physical units, then a normal (not always of
// unit length).
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
};
static_assert(sizeof(MeshVertex) == 24);

// The six groups, in drawing order.
enum class MeshGroup : int {
    kSurfaceStrips,
    kCapStrips,
    kSurfaceFans,
    kCapFans,
    kSurfaceTriangles,
    kCapTriangles,
};
inline constexpr int kMeshGroupCount = 6;

class CSurfaceMesh {
public:
    // The count and reference of the creator: 1.
    CSurfaceMesh();
    virtual ~CSurfaceMesh();
    CSurfaceMesh(const CSurfaceMesh&) = delete;
    CSurfaceMesh& operator=(const CSurfaceMesh&) = delete;

    // The new count.
    std::int32_t AddRef();
    // The new count; never deletes (a mesh its builder keeps on the stack).
    std::int32_t DecrementRef();
    // Drops one reference; the last one deletes the mesh.
    void Release();
    // The same for a mesh that may be null.
    static void Release(CSurfaceMesh* mesh) {
        if (mesh != nullptr)
            mesh->Release();
    }
    std::int32_t GetReferenceCount() const { return m_references.load(); }

    // Every array emptied and its range released; both counts 0; extents kept.
    void Clear();
    // Clears this mesh, then takes over every array of `source` (elements, counts, ranges; each
    // keeps its own initial capacity) and both counts, without copying; the source is left with
    // empty arrays and zero counts.
    void MoveFrom(CSurfaceMesh& source);
    // This mesh made anew from the triangles and vertices in use of an extractor's pools
    // (triangle_strip_builder.h): strips and fans of triangles of one face class, the rest as
    // single triangles; the pools are emptied. False for a null pool, and when memory runs out
    // (the pools then stay as they were; the mesh holds a part).
    bool BuildFromPools(RecordPool<SurfaceTriangle>* triangles,
                        RecordPool<SurfaceVertex>* vertices);

    // The vertices of a group, and the vertex count of each strip or fan (null for the two
    // triangle groups).
    CPageArray<MeshVertex>& Vertices(MeshGroup group);
    const CPageArray<MeshVertex>& Vertices(MeshGroup group) const;
    CPageArray<std::int32_t>* Lengths(MeshGroup group);
    const CPageArray<std::int32_t>* Lengths(MeshGroup group) const;

    float GetExtentX() const { return m_extent[0]; }
    float GetExtentY() const { return m_extent[1]; }
    float GetExtentZ() const { return m_extent[2]; }
    void SetExtents(float x, float y, float z) {
        m_extent[0] = x;
        m_extent[1] = y;
        m_extent[2] = z;
    }
    // The live triangles of the pool the mesh was built from.
    std::int32_t GetTriangleCount() const { return m_triangleCount; }
    void SetTriangleCount(std::int32_t n) { m_triangleCount = n; }
    // The vertices the last build emitted: triangles + 2 for every strip, fan and triangle.
    std::int32_t GetStripVertexCount() const { return m_stripVertexTotal; }
    void SetStripVertexCount(std::int32_t n) { m_stripVertexTotal = n; }
    void AddStripVertices(std::int32_t n) { m_stripVertexTotal += n; }

private:
    std::atomic<std::int32_t> m_references{1};
    CPageArray<std::int32_t> m_lengths[4]; // surface strips, cap strips, surface fans, cap fans
    CPageArray<MeshVertex> m_vertices[kMeshGroupCount]; // by MeshGroup
    float m_extent[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t m_stripVertexTotal = 0;
    std::int32_t m_triangleCount = 0;
};

using CSurfaceData = CSurfaceMesh;

} // namespace ostra
