// What the destination preparation works out before it changes anything: the result's
// dimensions, the working channels, how the destination is allocated and what it takes of the
// source's geometry.
#pragma once

#include <data-server/image-operations/image_operation_job.h>

namespace ostra {

struct CImageOperationJob::DestinationPlan {
    enum class Allocation {
        kNone,   // the destination stays as it is
        kResult, // the destination is allocated with `result`
        kGrow,   // the existing destination grows to `result.channels` channels
    };
    Allocation allocation = Allocation::kNone;
    ImageDimensions result;
    std::int32_t workingSource = 0;
    std::int32_t workingDestination = 0;
    std::uint32_t channelsAtEntry = 0;
    bool copiesGeometry = false;
    bool copiesTimeStamps = false;
};

} // namespace ostra
