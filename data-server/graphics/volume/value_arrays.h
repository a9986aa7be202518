// The value arrays of the transparency renderers, each an instance of CDefaultValueArray: the
// 32-bit CIntArray (colour tables, flags per channel, tile sizes, reciprocal tables, accumulation
// rows) and the 16-bit CShortArray.
#pragma once

#include <data-server/graphics/volume/default_containers.h>

#include <cstdint>

namespace ostra {

using CIntArray = CDefaultValueArray<std::int32_t>;
using CShortArray = CDefaultValueArray<std::int16_t>;

} // namespace ostra
