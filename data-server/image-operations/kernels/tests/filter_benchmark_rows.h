// The convolution filter's rows of image_operations_benchmark.
#pragma once

namespace ostra {
class CProgressThread;
}

namespace ostra::benchmark {

// Prints each filter's milliseconds beside its plain loop and beside SciPy's, both of this run.
void FilterFigures(int rounds, ostra::CProgressThread& job);

} // namespace ostra::benchmark
