// The SIM rows of image_operations_benchmark.
#pragma once

namespace ostra::benchmark {

// The SIM section and intensity of three 1280 x 1024 phases, each beside its plain loop, and what
// a grab does with its three frames (two stored, the third combined into an image) beside the
// plain section loop, same run.
void SimCombineFigures(int rounds);

} // namespace ostra::benchmark
