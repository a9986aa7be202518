// CIsoSurface: the common part of the per-channel iso-surfaces: the 17 operations of the
// renderers' interface over the surface data it keeps and the two drawers it makes on first
// use, the extraction of a channel slab by slab (iso_surface_walk.h) with its row, sampling and
// case operations written once over the derived class's new-vertex hook and polygon emitters,
// the pools of vertex and triangle records an extraction fills, the one allocator of both, and
// the publication of the pools' triangles as a new surface mesh.
//
// The surface data is shared: drawing threads and the renderers' saves hold references of their
// own, and a build swaps a finished mesh in under the lock, so that a draw on another thread
// shows the old mesh or the new one whole, never a half-built one.
// Locking: m_lock guards m_surface, the drawers' use of it and m_surfaceClosed (DrawDirect3d,
// DrawOpenGl, the extents, Get/SetSurfaceData, the counts, the swap of BuildSurfaceData). The
// pools, the counters and the view, frame and material operations belong to the one thread that
// extracts or sets up a view at a time.
#pragma once

#include <data-server/graphics/surface/cell_cases.h>
#include <data-server/graphics/surface/iso_surface_base.h>
#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_records.h>

#include <platform/sync/critical_section.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CD3dSurfaceDrawer;
class CGlSurfaceDrawer;

using VertexPool = RecordPool<SurfaceVertex>;
using TrianglePool = RecordPool<SurfaceTriangle>;

class CIsoSurface : public CIsoSurfaceBase, public IPolygonEmitter {
public:
    CIsoSurface();
    ~CIsoSurface() override;

    // The iso-surface of channel `channel` of stack `stack` where the intensity crosses
    // `threshold` (a fraction of the full range: below 0 it acts as 0, above 1 as 1): 1 when
    // extracted or stopped, and for a volume of fewer than 2 samples, lines or planes (then no
    // derived operation runs); 0 for a channel of other than 1 or 2 bytes per sample, a line that
    // cannot be read, no memory, or a derived operation that failed.
    std::int32_t ExtractSurface(CImageContainer* container, std::int32_t stack,
                                std::int32_t channel, double threshold,
                                CProgressThread* progress) override;

    std::int32_t DrawDirect3d(CDirect3dContext* d3d, CProgressThread* progress) override;
    std::int32_t DrawOpenGl(const CGlLibrary* gl, CProgressThread* progress) override;
    float GetExtentX() override;
    float GetExtentY() override;
    float GetExtentZ() override;
    std::int32_t ReleaseDisplayLists(const CGlLibrary* gl) override;
    std::int32_t BeginDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light,
                               const ViewProjection* projection, const ViewRect& rect, double ex,
                               double ey, double ez, const CMatrix3D& view) override;
    std::int32_t BeginOpenGl(const CGlLibrary* gl, const CSurfaceLight* light,
                             const ViewProjection* projection, const ViewRect& rect, double ex,
                             double ey, double ez, const CMatrix3D& view) override;
    std::int32_t DrawFrameDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light, double ex,
                                   double ey, double ez, float blend) override;
    std::int32_t DrawFrameOpenGl(const CGlLibrary* gl, const CSurfaceLight* light, double ex,
                                 double ey, double ez, float blend) override;
    std::int32_t SetMaterialDirect3d(CDirect3dContext* d3d,
                                     const CSurfaceMaterial* material) override;
    std::int32_t SetMaterialOpenGl(const CGlLibrary* gl, const CSurfaceMaterial* material) override;
    CSurfaceMesh* GetSurfaceData() override;
    std::int32_t SetSurfaceData(CSurfaceMesh* data) override;
    std::int32_t GetTriangleCount() override;
    std::int32_t GetStripVertexCount() override;

    // The pools' triangles as the new surface data, of the given extents: built outside the lock
    // (the pools are then empty), swapped in under it. False when no mesh can be made (none is
    // then held) or the build fails (an empty one is then held, the pools kept).
    bool BuildSurfaceData(float ex, float ey, float ez);

    // n records now in use into `destination` (released ones first): false, the pool
    // unchanged, when it cannot grow. Vertices also count as made.
    bool AllocVertices(PoolIndex* destination, std::int32_t n);
    bool AllocTriangles(PoolIndex* destination, std::int32_t n);
    bool AllocateVertices(PoolIndex* destination, std::int32_t n) {
        return AllocVertices(destination, n);
    }
    bool AllocateTriangles(PoolIndex* destination, std::int32_t n) {
        return AllocTriangles(destination, n);
    }
    VertexPool& Vertices() { return m_vertices; }
    TrianglePool& Triangles() { return m_triangles; }
    // Tests: the first growth of every array of the pools.
    void SetPoolInitialCapacity(std::int32_t n);

    // The sampled volume: samples per line, lines, planes and the steps between them in the
    // container's physical units.
    void SetVolumeGeometry(std::int32_t dx, std::int32_t dy, std::int32_t dz, float sx, float sy,
                           float sz);
    std::int32_t GetDimension(int axis) const { return m_dimension[axis]; }
    float GetVoxelSize(int axis) const { return m_voxelSize[axis]; }

    std::int32_t GetAllocatedVertexCount() const { return m_allocatedVertices; }
    std::int32_t GetSpareTriangleCount() const { return m_spareTriangles; }
    const float* Reciprocals() const { return m_reciprocals; }

    // Build caps where the surface meets the faces of the volume box.
    std::int32_t Closed = 1;

    // ---- what the derived classes do during an extraction ----
    // A vertex at (x, y, z) with the flags, no triangle and in no heap; kNoRecord when none can
    // be had.
    virtual PoolIndex NewVertex(float x, float y, float z, std::uint32_t flags) = 0;
    PoolIndex MakeCornerVertex(float x, float y, float z, std::uint32_t flags) {
        return NewVertex(x, y, z, flags);
    }
    // The polygons of the cells i = 0 ... count - 2 of a row, whose indices are neither 0 nor
    // 255, the vertex of edge k at i in edges[k] (edges 5, 7, 9 and 11: rows 4, 6, 8 and 10 one
    // further on); false when the derived class cannot take them.
    virtual bool EmitCellRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                             std::int32_t count);
    // The cap polygons of the squares i = 0 ... count - 2 between face lines A and B, point k of
    // the ring at i in points[k], the inside flags of A[i], A[i + 1], B[i] and B[i + 1].
    virtual bool EmitCapCells(const PoolIndex* const points[8], const std::uint8_t* a,
                              const std::uint8_t* a1, const std::uint8_t* b, const std::uint8_t* b1,
                              std::int32_t count);
    bool PolygoniseCubeRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                           std::int32_t count) {
        return EmitCellRow(edges, indices, count);
    }
    bool PolygoniseSquareRow(const PoolIndex* const points[8], const std::uint8_t* a,
                             const std::uint8_t* a1, const std::uint8_t* b, const std::uint8_t* b1,
                             std::int32_t count) {
        return EmitCapCells(points, a, a1, b, b1, count);
    }
    virtual bool BeginExtraction() = 0;
    // The cells between planes z and z + 1 are complete (-1 after the first plane).
    virtual bool FinishSlab(std::int32_t z, CProgressThread* progress) = 0;
    virtual bool FinishExtraction(CProgressThread* progress) = 0;
    // Working storage released; always called at the end of an extraction.
    virtual void ResetExtraction() = 0;

protected:
    std::int32_t m_allocatedVertices = 0;
    std::int32_t m_spareTriangles = 0;
    std::int32_t m_trianglesEmitted = 0;

private:
    CGlSurfaceDrawer* glDrawer();
    CD3dSurfaceDrawer* d3dDrawer();
    SurfaceViewParameters viewOf(const CSurfaceLight* light, const ViewProjection* projection,
                                 const ViewRect& rect, double ex, double ey, double ez,
                                 const CMatrix3D& view) const;

    platform::CriticalSection m_lock;
    CSurfaceMesh* m_surface = nullptr; // one reference held; m_lock
    std::unique_ptr<CGlSurfaceDrawer> m_glDrawer;
    std::unique_ptr<CD3dSurfaceDrawer> m_d3dDrawer;
    std::int32_t m_surfaceClosed = 1; // m_lock
    VertexPool m_vertices;
    TrianglePool m_triangles;
    std::int32_t m_dimension[3] = {0, 0, 0};
    float m_voxelSize[3] = {1.0f, 1.0f, 1.0f};
    const float* m_reciprocals;
};

using CIsoSurfaceExtractor = CIsoSurface;

} // namespace ostra
