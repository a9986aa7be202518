// The acquisition parameters of an imported foreign file.
#pragma once

#include <cstdint>

namespace ostra {

class IContainerRecording;
struct ImageDimensions;

// The container's recording (when it has one) describes the imported file: its counts, its
// scan field from the voxel sizes (metres), "Imported file" as scan type, mode and processing
// summary, and `nowMs` (milliseconds since 1970 UTC) as its acquisition date.
void DescribeImportedFile(IContainerRecording* parameters, const ImageDimensions& file,
                          double voxelX, double voxelY, double voxelZ, std::int64_t nowMs);

} // namespace ostra
