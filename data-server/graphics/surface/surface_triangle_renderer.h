// CSurfaceTriangleRenderer: the engine of render mode 0. It keeps one thinned triangle mesh per
// channel of a recording (the decimated iso-surface, streaming_surface_extractor.h), builds them
// all once from the recording and draws them through OpenGL or the Direct3D facade as often as
// the view changes. Their surfaces can be saved into a CSurfaceDataArray and restored into
// another renderer (the render job draws a series from the meshes the 3-D window built).
//
// Invariants:
//   1. m_meshes holds one mesh per channel, index = channel; none is null.
//   2. Every mesh has TargetTriangles <= MaxTriangles after a build configured it.
// Locking: m_lock (re-entrant) guards m_meshes: a build takes it only to replace the meshes
// (SetChannelCount), both draws for their whole run, SaveMeshes and RestoreMeshes while they
// read or replace the meshes' surfaces. Each mesh guards its own surface, so a save during a
// build takes the surfaces as they stand and a draw shows each one whole. The setters and a
// build run on the owner's worker; a build or a draw must not run on two threads at once.
#pragma once

#include <data-server/graphics/surface/iso_surface_base.h>
#include <data-server/graphics/surface/surface_scene.h>

#include <platform/sync/critical_section.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CSurfaceTriangleRenderer : public CSurfaceScene<ISurfaceTriangleEngine> {
public:
    static constexpr double kDefaultCollapseDistance = 0.0;

    CSurfaceTriangleRenderer();
    ~CSurfaceTriangleRenderer() override;
    CSurfaceTriangleRenderer(const CSurfaceTriangleRenderer&) = delete;
    CSurfaceTriangleRenderer& operator=(const CSurfaceTriangleRenderer&) = delete;

    // Every mesh deleted, none left.
    void DeleteMeshes();
    // n new empty meshes (none for n <= 0); nothing happens when n is the current count. False
    // when memory runs out, the meshes made so far kept.
    bool SetChannelCount(std::int32_t n);

    // In units of the spacing of the sampled planes; negative acts as 0, 0 collapses nothing.
    void SetCollapseDistance(double distance) override { m_collapseDistance = distance; }
    void SetMaxTriangles(int count) override { m_maxTriangles = count; }
    void SetTargetTriangles(int count) override { m_targetTriangles = count; }
    // 0 acts as 1.
    void SetSampleStepXY(int step) override { m_sampleStepXY = step; }
    void SetSampleStepZ(int step) override { m_sampleStepZ = step; }

    // One mesh per channel of stack `stack`, each at its material's threshold (0.0 without
    // one): false for no volume, no memory, or the first channel that fails (the meshes before
    // it built). A volume of no channels leaves no meshes (true).
    bool BuildMeshes(CImageContainer* volume, int stack, CProgressThread* progress) override;
    // The view set up by mesh 0, the frame when asked for, then each mesh with its channel's
    // material: false without meshes or at the first failure.
    bool RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view,
                      CProgressThread* progress) override;
    bool RenderDirect3d(CDirect3dContext* d3d, const QRect& rect, CMatrix3D view,
                        CProgressThread* progress) override;
    // A new array with one reference to each channel's surface, or null (no memory).
    CSurfaceDataArray* SaveMeshes() override;
    // One mesh per slot, each with the slot's surface (an empty slot: no surface); false for no
    // array or the first mesh that cannot be made or take its surface.
    bool RestoreMeshes(const CSurfaceDataArray* meshes) override;
    // The meshes' display lists let go in the context current on this thread (null: only
    // marked stale).
    void ReleaseGlResources(CGlLibrary* gl) override;
    // The vertices the meshes' triangle strips send, summed.
    std::int64_t GetTotalStripVertexCount() const override;

    std::int32_t GetMeshCount() const;
    // Mesh i, or null outside 0 ... count - 1.
    CIsoSurfaceBase* GetMesh(std::int32_t i) const;

protected:
    // A new empty mesh: the processor-family-6 build (which collapses small features) when the
    // processor reports family 6, else the ordinary build; null when memory runs out.
    virtual std::unique_ptr<CIsoSurfaceBase> NewMesh();

private:
    // The build parameters into mesh i (see BuildMeshes).
    void configure(CIsoSurfaceBase& mesh) const;
    template <class Device>
    bool render(Device* device, const QRect& rect, const CMatrix3D& view,
                CProgressThread* progress);

    double m_collapseDistance = kDefaultCollapseDistance;
    std::int32_t m_maxTriangles = CIsoSurfaceBase::kDefaultMaxTriangles;
    std::int32_t m_targetTriangles = CIsoSurfaceBase::kDefaultTargetTriangles;
    std::int32_t m_sampleStepXY = 1;
    std::int32_t m_sampleStepZ = 1;
    mutable platform::CriticalSection m_lock;
    std::vector<std::unique_ptr<CIsoSurfaceBase>> m_meshes; // m_lock
};

} // namespace ostra
