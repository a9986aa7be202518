// CIsoSurfaceBase: the interface through which the surface renderers use every per-channel
// iso-surface: the parameters they set and the 17 operations they call (extraction, drawing
// through OpenGL or Direct3D, the view, frame and material of the scene, the surface data kept
// and its statistics). CIsoSurface implements them.
#pragma once

#include <data-server/graphics/surface/surface_view_parameters.h>

#include <cstdint>

namespace ostra {

class CDirect3dContext;
class CGlLibrary;
class CImageContainer;
class CProgressThread;
class CSurfaceLight;
class CSurfaceMaterial;
class CSurfaceMesh;
class ViewProjection;

class CIsoSurfaceBase {
public:
    static constexpr std::int32_t kDefaultMaxTriangles = 50000;
    static constexpr std::int32_t kDefaultTargetTriangles = 25000;

    CIsoSurfaceBase() = default;
    virtual ~CIsoSurfaceBase() { resetParameters(); }
    CIsoSurfaceBase(const CIsoSurfaceBase&) = delete;
    CIsoSurfaceBase& operator=(const CIsoSurfaceBase&) = delete;

    // 1 when extracted or stopped, 0 on failure.
    virtual std::int32_t ExtractSurface(CImageContainer* container, std::int32_t stack,
                                        std::int32_t channel, double threshold,
                                        CProgressThread* progress) = 0;
    virtual std::int32_t DrawDirect3d(CDirect3dContext* d3d, CProgressThread* progress) = 0;
    virtual std::int32_t DrawOpenGl(const CGlLibrary* gl, CProgressThread* progress) = 0;
    virtual float GetExtentX() = 0;
    virtual float GetExtentY() = 0;
    virtual float GetExtentZ() = 0;
    virtual std::int32_t ReleaseDisplayLists(const CGlLibrary* gl) = 0;
    virtual std::int32_t BeginDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light,
                                       const ViewProjection* projection, const ViewRect& rect,
                                       double ex, double ey, double ez, const CMatrix3D& view) = 0;
    virtual std::int32_t BeginOpenGl(const CGlLibrary* gl, const CSurfaceLight* light,
                                     const ViewProjection* projection, const ViewRect& rect,
                                     double ex, double ey, double ez, const CMatrix3D& view) = 0;
    virtual std::int32_t DrawFrameDirect3d(CDirect3dContext* d3d, const CSurfaceLight* light,
                                           double ex, double ey, double ez, float blend) = 0;
    virtual std::int32_t DrawFrameOpenGl(const CGlLibrary* gl, const CSurfaceLight* light,
                                         double ex, double ey, double ez, float blend) = 0;
    virtual std::int32_t SetMaterialDirect3d(CDirect3dContext* d3d,
                                             const CSurfaceMaterial* material) = 0;
    virtual std::int32_t SetMaterialOpenGl(const CGlLibrary* gl,
                                           const CSurfaceMaterial* material) = 0;
    // The surface data with a reference for the caller (a new empty one when there is none).
    virtual CSurfaceMesh* GetSurfaceData() = 0;
    virtual std::int32_t SetSurfaceData(CSurfaceMesh* data) = 0;
    virtual std::int32_t GetTriangleCount() = 0;
    virtual std::int32_t GetStripVertexCount() = 0;

    // Set by the owner before an extraction.
    std::int32_t MaxTriangles = kDefaultMaxTriangles;
    std::int32_t TargetTriangles = kDefaultTargetTriangles;
    double CollapseDistance = 0.0;
    std::int32_t SampleStepXY = 1;
    std::int32_t SampleStepZ = 1;

private:
    void resetParameters() {
        MaxTriangles = kDefaultMaxTriangles;
        TargetTriangles = kDefaultTargetTriangles;
        CollapseDistance = 0.0;
        SampleStepXY = 1;
        SampleStepZ = 1;
    }
};

} // namespace ostra
