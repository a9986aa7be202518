// The projection and stereo operations as the image-operation job runs them: the result's size
// from the job's block, and the loop over the result's stacks and views that grows the result
// view by view, so that its window fills while the job runs.
#pragma once

#include <data-server/image-operations/image_operation_types.h>

namespace ostra {

ImageOperationKernel FindProjectionJobKernel();
ImageOperationKernel FindStereoJobKernel();

// Fills the job's kernel table with both; called once before the first job of either runs
// (again does no harm).
void RegisterImageRenderers();

} // namespace ostra
