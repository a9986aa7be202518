// The software engines of the 3-D renderer made known to the render job and the view controller:
// the voxel surface engine (mode 2) becomes the maker of IVoxelSurfaceEngine and the voxel
// transparency engine (mode 4) that of IVoxelTransparencyEngine (render_engines.h). Called once
// when the data server starts, before the first 3-D window or render job; calling it again changes
// nothing.
#pragma once

namespace ostra {

void RegisterSoftwareVolumeEngines();

} // namespace ostra
