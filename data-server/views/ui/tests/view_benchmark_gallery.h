// The gallery window's figures of view_benchmark.
#pragma once

namespace ostra {

// Prints, for 100 planes of 512 x 512 in two 8-bit channels at zoom step -1: the first paint's
// time beside 200 ms plus one tile's draw (goal: within), and the tile worker's rate for the
// tiles that paint deferred beside drawing the same tiles into images in a loop on one thread
// (goal: at least 0.7), the best of 21 rounds in turn with worker and loop pinned to one
// processor (where the system allows); false when the image or its window cannot be had.
bool RunGalleryBenchmark();

} // namespace ostra
