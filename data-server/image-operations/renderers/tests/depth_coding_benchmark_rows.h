// The depth-coding and height-map rows of image_operations_benchmark.
#pragma once

namespace ostra {
class CProgressThread;
}

namespace ostra::benchmark {

// On 2048 x 2048 x 32 planes (8-bit), each beside its baseline of the same run: depth coding and
// the peak method beside a plain loop of the per-pixel maximum and its plane, the phase method
// beside a plain loop of its three sums.
void DepthCodingFigures(int rounds, ostra::CProgressThread& job);

} // namespace ostra::benchmark
