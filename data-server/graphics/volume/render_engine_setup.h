// How the render parameters reach the engines, shared by the batch render job and the view
// controller: one call per channel of the volume, then the scene. A channel without a record gets
// a default one as it is read. Each function answers false at the first setter or colour query
// that fails, leaving the rest unset.
#pragma once

#include <data-server/graphics/volume/render_engines.h>

#include <cstdint>

namespace ostra {

class CImageContainer;
class CRender3dParameters;

// The colour of channel i: its display colour in `volume` while UseChannelColors is set, else
// the configured colour word `configured`.
bool ChannelColour(const CRender3dParameters& p, CImageContainer* volume, std::int32_t channel,
                   std::uint32_t configured, float& r, float& g, float& b);

// The materials of the triangle engines (modes 0 and 1); with `frameEachChannel` the draw-frame
// flag is set in every iteration.
bool ConfigureSurfaceChannels(ISurfaceScene& scene, CRender3dParameters& p, CImageContainer* volume,
                              std::int32_t channels, bool frameEachChannel, std::int32_t drawFrame);
// Their light, its colours and the background.
void ConfigureSurfaceLight(ISurfaceScene& scene, CRender3dParameters& p);
// The software surface engine's channels (mode 2): the light and material colours premultiplied
// by their strengths, the background, shininess x 4, the surface threshold.
bool ConfigureVoxelSurfaceChannels(IVoxelSurfaceEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels);
// The transparency engines' channels (modes 3 and 4): the ramp and the colour.
bool ConfigureTransparencyChannels(ITextureVolumeEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels);
bool ConfigureTransparencyChannels(IVoxelTransparencyEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels);

} // namespace ostra
