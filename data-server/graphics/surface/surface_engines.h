// The triangle engines of the 3-D renderer made known to the render job and the view controller:
// CSurfaceTriangleRenderer (mode 0) becomes the maker of ISurfaceTriangleEngine,
// CPreciseSurfaceRenderer (mode 1) that of IPreciseSurfaceEngine (render_engines.h), and the render
// orders' object lists are made, filled and deleted as CSurfaceDataArray. Called once when the data
// server starts, before the first 3-D window or render job; calling it again changes nothing.
#pragma once

namespace ostra {

void RegisterSurfaceEngines();

} // namespace ostra
