// The projection renderer's rows of image_operations_benchmark.
#pragma once

namespace ostra {
class CProgressThread;
}

namespace ostra::benchmark {

// On 2048 x 2048 x 64 planes, 8-bit and 12-bit, each beside its baseline of the same run: the
// maximum view at 0 degrees beside a plain per-pixel maximum over the planes, a 30-degree view
// beside the 0-degree one, transparency beside maximum, 'X' beside 'Y', and the view of a paged
// stack beside the same stack in memory.
void ProjectionFigures(int rounds, ostra::CProgressThread& job);

} // namespace ostra::benchmark
