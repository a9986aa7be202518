// CIsoSurface: the renderers' operations over the surface data and the drawers, the pools'
// allocator and the publication of a built mesh.
#include <data-server/graphics/surface/iso_surface.h>

#include <data-server/graphics/surface/d3d_surface_drawer.h>
#include <data-server/graphics/surface/gl_surface_drawer.h>
#include <data-server/graphics/surface/iso_surface_helpers.h>
#include <data-server/graphics/surface/surface_mesh.h>

#include <mutex>
#include <new>

namespace ostra {

using Lock = std::lock_guard<platform::CriticalSection>;

// The reciprocal table is borrowed: the object keeps only the pointer, and the destructor does not
// free it.
CIsoSurface::CIsoSurface() : m_reciprocals(ReciprocalTable()) {}

CIsoSurface::~CIsoSurface() {
    // Gives up the one reference held here; a thread that took its own through GetSurfaceData
    // keeps its mesh.
    CSurfaceMesh::Release(m_surface);
    m_surface = nullptr;
    m_vertices.Reset();
    m_triangles.Reset();
}

// Makes the drawer on first use and keeps it for the life of the surface. When there is no memory
// the result is null and the next call tries again, so each caller tests it.
CGlSurfaceDrawer* CIsoSurface::glDrawer() {
    if (!m_glDrawer)
        m_glDrawer.reset(new (std::nothrow) CGlSurfaceDrawer);
    return m_glDrawer.get();
}

CD3dSurfaceDrawer* CIsoSurface::d3dDrawer() {
    if (!m_d3dDrawer)
        m_d3dDrawer.reset(new (std::nothrow) CD3dSurfaceDrawer);
    return m_d3dDrawer.get();
}

std::int32_t CIsoSurface::DrawDirect3d(CDirect3dContext* d3d, CProgressThread*) {
    // Held for the whole draw, not just while the pointer is read: a build that finishes meanwhile
    // waits at its swap, so the mesh cannot be released under the drawer.
    Lock lock(m_lock);
    CD3dSurfaceDrawer* drawer = d3dDrawer();
    return drawer != nullptr ? drawer->DrawMesh(d3d, m_surface, m_surfaceClosed) : 0;
}

std::int32_t CIsoSurface::DrawOpenGl(const CGlLibrary* gl, CProgressThread* progress) {
    Lock lock(m_lock);
    CGlSurfaceDrawer* drawer = glDrawer();
    // The closed flag is passed as `cull`: back faces may be dropped only when caps close the
    // surface, since an open one shows its inside.
    return drawer != nullptr ? drawer->DrawMesh(gl, m_surface, m_surfaceClosed, progress) : 0;
}

float CIsoSurface::GetExtentX() {
    Lock lock(m_lock);
    // Without a mesh each extent is 1, so the caller still gets a box of non-zero size.
    return m_surface != nullptr ? m_surface->GetExtentX() : 1.0f;
}
float CIsoSurface::GetExtentY() {
    Lock lock(m_lock);
    return m_surface != nullptr ? m_surface->GetExtentY() : 1.0f;
}
float CIsoSurface::GetExtentZ() {
    Lock lock(m_lock);
    return m_surface != nullptr ? m_surface->GetExtentZ() : 1.0f;
}

std::int32_t CIsoSurface::ReleaseDisplayLists(const CGlLibrary* gl) {
    // No drawer means that no list was ever compiled, which counts as released.
    return m_glDrawer ? m_glDrawer->ReleaseLists(gl) : 1;
}

// Fills the part common to both interfaces; the caller then adds its own device, `target` for
// Direct3D or `binding` for OpenGL.
SurfaceViewParameters CIsoSurface::viewOf(const CSurfaceLight* light,
                                          const ViewProjection* projection, const ViewRect& rect,
                                          double ex, double ey, double ez,
                                          const CMatrix3D& view) const {
    SurfaceViewParameters parameters;
    parameters.light = light;
    parameters.projection = projection;
    parameters.viewport = rect;
    parameters.extentX = ex;
    parameters.extentY = ey;
    parameters.extentZ = ez;
    parameters.view = view;
    return parameters;
}

std::int32_t CIsoSurface::BeginDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light,
                                        const ViewProjection* projection, const ViewRect& rect,
                                        double ex, double ey, double ez, const CMatrix3D& view) {
    CD3dSurfaceDrawer* drawer = d3dDrawer();
    if (drawer == nullptr)
        return 0;
    SurfaceViewParameters parameters = viewOf(light, projection, rect, ex, ey, ez, view);
    parameters.target = d3d;
    return drawer->SetupView(parameters);
}

std::int32_t CIsoSurface::BeginOpenGl(const CGlLibrary* gl, const CSurfaceLight* light,
                                      const ViewProjection* projection, const ViewRect& rect,
                                      double ex, double ey, double ez, const CMatrix3D& view) {
    CGlSurfaceDrawer* drawer = glDrawer();
    if (drawer == nullptr)
        return 0;
    SurfaceViewParameters parameters = viewOf(light, projection, rect, ex, ey, ez, view);
    parameters.binding = gl;
    return drawer->SetupView(parameters);
}

std::int32_t CIsoSurface::DrawFrameDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light,
                                            double ex, double ey, double ez, float blend) {
    // Unlike the view and material operations this makes no drawer: until one of those or a draw
    // has made it, nothing is drawn and the result is 0.
    return m_d3dDrawer ? m_d3dDrawer->DrawFrame(d3d, light, ex, ey, ez, blend) : 0;
}

std::int32_t CIsoSurface::DrawFrameOpenGl(const CGlLibrary* gl, const CSurfaceLight* light,
                                          double ex, double ey, double ez, float blend) {
    return m_glDrawer ? m_glDrawer->DrawFrame(gl, light, ex, ey, ez, blend) : 0;
}

std::int32_t CIsoSurface::SetMaterialDirect3d(CDirect3dContext* d3d,
                                              const CSurfaceMaterial* material) {
    CD3dSurfaceDrawer* drawer = d3dDrawer();
    return drawer != nullptr ? drawer->SetMaterial(d3d, material) : 0;
}

std::int32_t CIsoSurface::SetMaterialOpenGl(const CGlLibrary* gl,
                                            const CSurfaceMaterial* material) {
    CGlSurfaceDrawer* drawer = glDrawer();
    return drawer != nullptr ? drawer->SetMaterial(gl, material) : 0;
}

CSurfaceMesh* CIsoSurface::GetSurfaceData() {
    Lock lock(m_lock);
    if (m_surface == nullptr)
        return new (std::nothrow) CSurfaceMesh; // the caller's, not kept
    // The reference is taken under the lock, as a swap between reading the pointer and counting it
    // could release the mesh first.
    m_surface->AddRef();
    return m_surface;
}

// Keeps a reference of its own, so the caller's stays the caller's to release. Null leaves no
// surface data held.
std::int32_t CIsoSurface::SetSurfaceData(CSurfaceMesh* data) {
    Lock lock(m_lock);
    if (data != nullptr)
        data->AddRef(); // first: the held one may be the same
    CSurfaceMesh::Release(m_surface);
    m_surface = data;
    return 1;
}

std::int32_t CIsoSurface::GetTriangleCount() {
    Lock lock(m_lock);
    return m_surface != nullptr ? m_surface->GetTriangleCount() : 0;
}

std::int32_t CIsoSurface::GetStripVertexCount() {
    Lock lock(m_lock);
    return m_surface != nullptr ? m_surface->GetStripVertexCount() : 0;
}

bool CIsoSurface::BuildSurfaceData(float ex, float ey, float ez) {
    CSurfaceMesh built; // on the builder's stack, seen by no other thread
    const bool ok = built.BuildFromPools(&m_triangles, &m_vertices);
    // Allocated before the lock is taken, so that drawing threads wait only for the swap.
    CSurfaceMesh* published = new (std::nothrow) CSurfaceMesh;
    {
        Lock lock(m_lock);
        // The old mesh goes even when the new one could not be allocated; m_surface is then null.
        CSurfaceMesh::Release(m_surface);
        m_surface = published;
        // The builder has no OpenGL context at hand, so the lists are only marked stale here.
        if (m_glDrawer)
            (void)m_glDrawer->ReleaseLists(nullptr); // compiled from the old mesh
        if (published != nullptr) {
            if (ok)
                published->MoveFrom(built);
            // Set after the move, and also on an empty mesh when the build failed.
            published->SetExtents(ex, ey, ez);
            // Copied at publication, so that changing Closed for the next extraction does not
            // alter the culling of the mesh now shown.
            m_surfaceClosed = Closed;
        }
    }
    built.DecrementRef();
    return ok && published != nullptr;
}

bool CIsoSurface::AllocVertices(PoolIndex* destination, std::int32_t n) {
    if (!AllocRecords(m_vertices, destination, n))
        return false;
    // Counted only on success and never lowered here: a record released and handed out again
    // counts twice, so this is the number made, not the number in use.
    m_allocatedVertices += n;
    return true;
}

bool CIsoSurface::AllocTriangles(PoolIndex* destination, std::int32_t n) {
    return AllocRecords(m_triangles, destination, n);
}

bool CIsoSurface::EmitCellRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                              std::int32_t count) {
    PoolIndex v[12];
    // `count` is in samples, and a cell lies between two of them: 5 samples give the cells 0 to 3,
    // 0 or 1 sample none.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const std::uint8_t index = indices[i];
        // All eight corners lie on the same side of the threshold, so no surface passes through
        // the cell.
        if (index == 0 || index == 255)
            continue;
        const CellCase& c = CubeCase(index);
        const int n = PolygonKindPoints(c.kind);
        // The case names edges, and the row of that edge holds the vertex of cell i: for point 5
        // and i = 3 this reads edges[5][3].
        for (int k = 0; k < n; ++k)
            v[k] = edges[c.points[k]][i];
        // This object is passed as the polygon emitter, so the polygons reach the derived class's
        // emitters.
        EmitPolygonKind(c.kind, v, m_vertices, *this);
    }
    return true;
}

bool CIsoSurface::EmitCapCells(const PoolIndex* const points[8], const std::uint8_t* a,
                               const std::uint8_t* a1, const std::uint8_t* b,
                               const std::uint8_t* b1, std::int32_t count) {
    PoolIndex v[6];
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        // One bit per corner, which needs flags of exactly 0 or 1. With A[i], B[i] and B[i + 1]
        // inside and A[i + 1] outside: 1 + 4 + 8 = 13.
        const int index = a[i] | a1[i] << 1 | b[i] << 2 | b1[i] << 3;
        // Only the empty square is skipped. Index 15, all four corners inside, still needs its
        // polygons, or the cap would have a hole where the volume box cuts through the interior.
        if (index == 0)
            continue;
        const CellCase& c = SquareCase(index);
        const int n = PolygonKindPoints(c.kind);
        for (int k = 0; k < n; ++k)
            v[k] = points[c.points[k]][i];
        EmitPolygonKind(c.kind, v, m_vertices, *this);
    }
    return true;
}

void CIsoSurface::SetPoolInitialCapacity(std::int32_t n) {
    m_vertices.SetInitialCapacity(n);
    m_triangles.SetInitialCapacity(n);
}

void CIsoSurface::SetVolumeGeometry(std::int32_t dx, std::int32_t dy, std::int32_t dz, float sx,
                                    float sy, float sz) {
    m_dimension[0] = dx;
    m_dimension[1] = dy;
    m_dimension[2] = dz;
    m_voxelSize[0] = sx;
    m_voxelSize[1] = sy;
    m_voxelSize[2] = sz;
}

} // namespace ostra
