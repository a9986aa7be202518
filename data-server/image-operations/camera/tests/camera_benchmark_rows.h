// The camera rows of image_operations_benchmark.
#pragma once

namespace ostra::benchmark {

// A 2048 x 2048 12-bit frame of the simulated grabber: CopyFrame by pixel copy beside a memcpy
// of the frame, and a live delivery by line-table redirection beside that copy, same run.
void CameraFigures(int rounds);
// A 2048 x 2048 frame of the video board's driver over its fake library: CopyFrame by the
// centred copy beside a memcpy of the frame, and live by row tables beside that copy.
void GrabberMFigures(int rounds);

} // namespace ostra::benchmark
