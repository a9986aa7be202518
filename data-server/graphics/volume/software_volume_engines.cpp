// The registration of the software engines' makers.
#include <data-server/graphics/volume/software_volume_engines.h>

#include <data-server/graphics/volume/render_engines.h>
#include <data-server/graphics/volume/surface/voxel_surface_renderer.h>
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

namespace ostra {

// Registers one maker per engine interface, each a lambda without captures that builds a new
// renderer on every call and hands its ownership to the caller, so no renderer is constructed by
// the registration itself.
void RegisterSoftwareVolumeEngines() {
    RegisterVolumeEngine<IVoxelTransparencyEngine>(
        []() -> std::unique_ptr<IVoxelTransparencyEngine> {
            return std::make_unique<CVoxelTransparencyRenderer>();
        });
    RegisterVolumeEngine<IVoxelSurfaceEngine>([]() -> std::unique_ptr<IVoxelSurfaceEngine> {
        return std::make_unique<CVoxelSurfaceRenderer>();
    });
}

} // namespace ostra
