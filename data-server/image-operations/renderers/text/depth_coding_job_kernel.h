// The depth-coding operation as the image-operation job runs it: the result's size with the
// scale bar's labels measured, and the loop over the result's stacks that grows the result stack
// by stack.
#pragma once

#include <data-server/image-operations/image_operation_types.h>

namespace ostra {

ImageOperationKernel FindDepthCodingJobKernel();

// Fills the job's kernel table with it; called before the first depth coding runs (again does
// no harm).
void RegisterDepthCodingRenderer();

} // namespace ostra
