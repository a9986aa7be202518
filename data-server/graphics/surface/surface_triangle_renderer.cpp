// CSurfaceTriangleRenderer: the meshes of every channel, built once and drawn per view.
#include <data-server/graphics/surface/surface_triangle_renderer.h>

#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/surface_data_array.h>
#include <data-server/graphics/surface/surface_device_calls_p.h>
#include <data-server/graphics/surface/surface_mesh.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {
using Lock = platform::CriticalSectionLock;
} // namespace

// Builds one surface mesh per channel from a recorded volume, then draws the kept meshes again for
// each new view through OpenGL or Direct3D. The mesh list is the shared state: a build or a
// restore first sizes it with SetChannelCount, then fills the meshes in channel order. A build
// extracts outside the lock, while a draw holds it from start to end. Surfaces leave and enter
// through a CSurfaceDataArray, so another renderer can draw them without extracting again.
CSurfaceTriangleRenderer::CSurfaceTriangleRenderer() = default;

CSurfaceTriangleRenderer::~CSurfaceTriangleRenderer() {
    DeleteMeshes();
}

// Takes the lock even though SetChannelCount calls it with the lock held; this relies on the lock
// being re-entrant.
void CSurfaceTriangleRenderer::DeleteMeshes() {
    Lock lock(m_lock);
    m_meshes.clear();
    m_meshes.shrink_to_fit();
}

std::unique_ptr<CIsoSurfaceBase> CSurfaceTriangleRenderer::NewMesh() {
    return std::unique_ptr<CIsoSurfaceBase>(
        new (std::nothrow) CStreamingSurfaceExtractor(IsProcessorFamily6() != 0));
}

bool CSurfaceTriangleRenderer::SetChannelCount(std::int32_t n) {
    Lock lock(m_lock);
    // Both sides are signed 64-bit, so a negative n is not converted to a huge unsigned count: -1
    // differs from 0 meshes and reaches the n <= 0 exit. An equal count keeps the mesh objects
    // together with their surfaces.
    if (static_cast<std::int64_t>(n) == static_cast<std::int64_t>(m_meshes.size()))
        return true;
    DeleteMeshes();
    if (n <= 0)
        return true;
    try {
        // With the room reserved here, the push_back calls below never reallocate.
        m_meshes.reserve(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CIsoSurfaceBase> mesh = NewMesh();
        // The list is now shorter than n, so a later call with the same n starts over instead of
        // returning early.
        if (!mesh)
            return false;
        m_meshes.push_back(std::move(mesh));
    }
    return true;
}

std::int32_t CSurfaceTriangleRenderer::GetMeshCount() const {
    Lock lock(m_lock);
    return static_cast<std::int32_t>(m_meshes.size());
}

// The renderer keeps ownership and the lock ends with the call, so the pointer holds only until
// the list is next replaced.
CIsoSurfaceBase* CSurfaceTriangleRenderer::GetMesh(std::int32_t i) const {
    Lock lock(m_lock);
    return i >= 0 && static_cast<std::size_t>(i) < m_meshes.size()
               ? m_meshes[static_cast<std::size_t>(i)].get()
               : nullptr;
}

void CSurfaceTriangleRenderer::configure(CIsoSurfaceBase& mesh) const {
    mesh.CollapseDistance = std::max(m_collapseDistance, 0.0);
    // The target wins a conflict: the maximum is raised to it.
    mesh.TargetTriangles = std::max(m_targetTriangles, 0);
    // Reads the target already clamped above, so that assignment must come first. A target of 5000
    // with a maximum of 2000 gives a maximum of 5000.
    mesh.MaxTriangles = std::max({m_maxTriangles, 0, mesh.TargetTriangles});
    mesh.SampleStepXY = m_sampleStepXY != 0 ? m_sampleStepXY : 1;
    mesh.SampleStepZ = m_sampleStepZ != 0 ? m_sampleStepZ : 1;
}

bool CSurfaceTriangleRenderer::BuildMeshes(CImageContainer* volume, int stack,
                                           CProgressThread* progress) {
    if (volume == nullptr)
        return false;
    const ImageDimensions d = volume->GetDimensions();
    const auto channels = static_cast<std::int32_t>(d.channels);
    {
        Lock lock(m_lock);
        if (!SetChannelCount(channels))
            return false;
    }
    if (progress != nullptr) {
        std::int64_t cells = 0;
        if (m_sampleStepXY != 0 && m_sampleStepZ != 0)
            cells = std::int64_t(d.lines / std::uint32_t(std::max(m_sampleStepXY, 1))) *
                    std::int64_t(d.planes / std::uint32_t(std::max(m_sampleStepZ, 1))) *
                    std::int64_t(d.samples / std::uint32_t(std::max(m_sampleStepXY, 1))) * channels;
        // One step is one sampled cell's share of the whole build. 100 lines, 10 planes and 100
        // samples at steps 2 (XY) and 1 (Z) with 2 channels give 50 * 10 * 50 * 2 = 50000 cells, a
        // step of 0.00002. A dimension smaller than its step divides to 0, hence the test before
        // the division.
        progress->SetStep(cells != 0 ? 1.0 / static_cast<double>(cells) : 1.0);
    }
    // Only this thread replaces the meshes, so they are read here without the lock.
    for (std::int32_t i = 0; i < channels; ++i) {
        CIsoSurfaceBase& mesh = *m_meshes[static_cast<std::size_t>(i)];
        configure(mesh);
        // After a failure, later channels keep whatever they held, which is the previous build's
        // surfaces if the channel count did not change.
        if (mesh.ExtractSurface(volume, stack, i, m_materials.GetThreshold(i), progress) == 0)
            return false;
    }
    return true;
}

// Shared by both draw methods; the device type selects the matching set of calls through
// SurfaceCallsOf.
template <class Device>
bool CSurfaceTriangleRenderer::render(Device* device, const QRect& rect, const CMatrix3D& view,
                                      CProgressThread* progress) {
    using Calls = internal::SurfaceCallsOf<Device>;
    Lock lock(m_lock);
    ResetTimingSamples();
    StartTimingSample(0);
    if (m_meshes.empty())
        return false;
    // Mesh 0 supplies the extents for the view and the frame, so all channels are drawn in one
    // common placement.
    CIsoSurfaceBase& first = *m_meshes.front();
    const double ex = first.GetExtentX(), ey = first.GetExtentY(), ez = first.GetExtentZ();
    if (Calls::Begin(first, device, &m_light, &m_projection, ViewRectOf(rect), ex, ey, ez, view) ==
        0)
        return false;
    if (m_drawFrame != 0 && Calls::Frame(first, device, &m_light, ex, ey, ez) == 0)
        return false;
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        CIsoSurfaceBase& mesh = *m_meshes[i];
        const CSurfaceMaterial* material = m_materials.GetChannel(static_cast<int>(i));
        // The material goes first because the draw that follows uses it; if it fails, the draw is
        // skipped.
        if (Calls::Material(mesh, device, material) == 0 ||
            Calls::Draw(mesh, device, progress) == 0)
            return false;
    }
    StopTimingSample(0);
    return true;
}

bool CSurfaceTriangleRenderer::RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view,
                                            CProgressThread* progress) {
    return render(gl, rect, view, progress);
}

bool CSurfaceTriangleRenderer::RenderDirect3d(CDirect3dContext* d3d, const QRect& rect,
                                              CMatrix3D view, CProgressThread* progress) {
    return render(d3d, rect, view, progress);
}

CSurfaceDataArray* CSurfaceTriangleRenderer::SaveMeshes() {
    auto saved = std::unique_ptr<CSurfaceDataArray>(new (std::nothrow) CSurfaceDataArray);
    if (!saved)
        return nullptr;
    Lock lock(m_lock);
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        CSurfaceMesh* surface = m_meshes[i]->GetSurfaceData();
        // A mesh without a surface fails the whole save, and the partly filled array is deleted on
        // return.
        const bool stored =
            surface != nullptr && saved->SetAt(static_cast<std::int32_t>(i), surface);
        // Runs before the result is tested, so the reference from GetSurfaceData is given back on
        // failure too.
        CSurfaceMesh::Release(surface);
        if (!stored)
            return nullptr;
    }
    // The caller owns the array; with no meshes it is empty, not null.
    return saved.release();
}

bool CSurfaceTriangleRenderer::RestoreMeshes(const CSurfaceDataArray* meshes) {
    if (meshes == nullptr)
        return false;
    // Under the lock, so that a draw on another thread never meets a mesh being replaced.
    Lock lock(m_lock);
    if (!SetChannelCount(meshes->GetSize()))
        return false;
    for (std::size_t i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i]->SetSurfaceData(meshes->GetAt(static_cast<std::int32_t>(i))) == 0)
            return false;
    return true;
}

void CSurfaceTriangleRenderer::ReleaseGlResources(CGlLibrary* gl) {
    Lock lock(m_lock);
    for (const std::unique_ptr<CIsoSurfaceBase>& mesh : m_meshes)
        (void)mesh->ReleaseDisplayLists(gl);
}

std::int64_t CSurfaceTriangleRenderer::GetTotalStripVertexCount() const {
    Lock lock(m_lock);
    std::int64_t total = 0;
    for (const std::unique_ptr<CIsoSurfaceBase>& mesh : m_meshes)
        total += mesh->GetStripVertexCount();
    return total;
}

} // namespace ostra
