// The job's own kernel of the filter operation (type 12): the job's filter block and preview flag
// taken to the convolution filter. It fills the kernel table's entry of that type wherever
// nothing else was registered.
#pragma once

#include <data-server/image-operations/image_operation_types.h>

namespace ostra {

ImageOperationKernel FindFilterJobKernel();

} // namespace ostra
