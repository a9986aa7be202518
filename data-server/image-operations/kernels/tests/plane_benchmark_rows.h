// The rows of image_operations_benchmark for the channel shift, the interpolated contrast and
// brightness, the slice extraction and the masked region copy.
#pragma once

namespace ostra {
class CProgressThread;
}

namespace ostra::benchmark {

// On 2048 x 2048 planes, 8-bit and 12-bit, each beside its baseline of the same run: the shift
// beside a memcpy of the plane, the interpolation beside a plain table loop, the slice extraction
// beside a memcpy of the planes taken and the region extraction beside a plain per-bit loop.
void PlaneOperationFigures(int rounds, ostra::CProgressThread& job);

} // namespace ostra::benchmark
