// The calls of one device on an iso-surface, so that the engines' OpenGL and Direct3D draws are
// written once: SurfaceCallsOf<CGlLibrary> and SurfaceCallsOf<CDirect3dContext>.
#pragma once

#include <data-server/graphics/surface/iso_surface_base.h>
#include <data-server/graphics/surface/surface_scene.h>

#include <type_traits>

namespace ostra::internal {

// Gives the two devices' mesh calls common names, so that a template can draw through either one.
// Each function only forwards to the matching member of CIsoSurfaceBase and returns its status
// code unchanged. The structs hold no state, and SurfaceCallsOf picks one of them at compile time
// from the device type.
struct OpenGlCalls {
    static std::int32_t Begin(CIsoSurfaceBase& mesh, CGlLibrary* gl, const CSurfaceLight* light,
                              const ViewProjection* projection, const ViewRect& rect, double ex,
                              double ey, double ez, const CMatrix3D& view) {
        return mesh.BeginOpenGl(gl, light, projection, rect, ex, ey, ez, view);
    }
    // The blend is fixed to kFrameBlend here and in the Direct3D counterpart, so callers cannot
    // give the two devices different frame blending.
    static std::int32_t Frame(CIsoSurfaceBase& mesh, CGlLibrary* gl, const CSurfaceLight* light,
                              double ex, double ey, double ez) {
        return mesh.DrawFrameOpenGl(gl, light, ex, ey, ez, kFrameBlend);
    }
    static std::int32_t Material(CIsoSurfaceBase& mesh, CGlLibrary* gl,
                                 const CSurfaceMaterial* material) {
        return mesh.SetMaterialOpenGl(gl, material);
    }
    static std::int32_t Draw(CIsoSurfaceBase& mesh, CGlLibrary* gl, CProgressThread* progress) {
        return mesh.DrawOpenGl(gl, progress);
    }
};

// Must keep the same function names and argument order as OpenGlCalls, with only the device
// pointer's type differing; a function added to one struct alone would stop shared code from
// compiling for the other device.
struct Direct3dCalls {
    static std::int32_t Begin(CIsoSurfaceBase& mesh, CDirect3dContext* d3d,
                              const CSurfaceLight* light, const ViewProjection* projection,
                              const ViewRect& rect, double ex, double ey, double ez,
                              const CMatrix3D& view) {
        return mesh.BeginDirect3d(d3d, light, projection, rect, ex, ey, ez, view);
    }
    static std::int32_t Frame(CIsoSurfaceBase& mesh, CDirect3dContext* d3d,
                              const CSurfaceLight* light, double ex, double ey, double ez) {
        return mesh.DrawFrameDirect3d(d3d, light, ex, ey, ez, kFrameBlend);
    }
    static std::int32_t Material(CIsoSurfaceBase& mesh, CDirect3dContext* d3d,
                                 const CSurfaceMaterial* material) {
        return mesh.SetMaterialDirect3d(d3d, material);
    }
    static std::int32_t Draw(CIsoSurfaceBase& mesh, CDirect3dContext* d3d,
                             CProgressThread* progress) {
        return mesh.DrawDirect3d(d3d, progress);
    }
};

// ForOpenGl for the OpenGL binding, ForDirect3d for the Direct3D facade.
template <class Device, class ForOpenGl, class ForDirect3d>
using ByDevice = std::conditional_t<std::is_same_v<Device, CGlLibrary>, ForOpenGl, ForDirect3d>;

// The test is for CGlLibrary alone, so every other type selects Direct3dCalls. A wrong device type
// is therefore not rejected here but at the first call, where its pointer does not convert to
// CDirect3dContext*.
template <class Device>
using SurfaceCallsOf = ByDevice<Device, OpenGlCalls, Direct3dCalls>;
} // namespace ostra::internal
