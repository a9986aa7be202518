// CPreciseSurfaceRenderer: the engine of render mode 1. It holds the scene of the surface engines
// (materials, light, camera) and no meshes: each drawing extracts every channel's iso-surface at
// full resolution with a temporary streamed iso-surface (streamed_iso_surface.h), whose
// triangles go straight to OpenGL or the Direct3D facade as they are found, so a person sees the
// surface grow plane by plane and nothing is kept afterwards.
//
// Not locked: one thread sets the scene up and draws at a time; the temporary surface belongs to
// the drawing that made it and is deleted on every way out of it.
#pragma once

#include <data-server/graphics/surface/surface_scene.h>

#include <cstdint>

namespace ostra {

class CPreciseSurfaceRenderer : public CSurfaceScene<IPreciseSurfaceEngine> {
public:
    // 1 when every channel was drawn, a stop was requested or the rectangle is empty (nothing
    // drawn); 0 without a volume, when no temporary surface can be made, the view or the frame
    // cannot be set up, or a channel's material or extraction fails (the channels drawn before it
    // stay, the triangle batch is closed).
    int DrawSurfacesOpenGl(const PreciseSurfaceTarget& target) override;
    int DrawSurfacesDirect3d(const PreciseSurfaceTarget& target) override;

private:
    template <class Device>
    int draw(Device* device, const PreciseSurfaceTarget& target);
};

} // namespace ostra
