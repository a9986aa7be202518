// The job's own kernels of the ratio and the four arithmetic operations (types 3-7): each takes
// the job's target and the operation's parameter block to the two-channel kernels. They fill the
// kernel table's entries of those types wherever nothing else was registered.
#pragma once

#include <data-server/image-operations/image_operation_types.h>

#include <cstdint>

namespace ostra {

// The entry of a type 3-7; empty for another type.
ImageOperationKernel FindTwoChannelJobKernel(std::int32_t type);

} // namespace ostra
