// The error code words that the display settings report.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::DisplayError {
inline constexpr ErrorCodeWord kInvalidLookupTable = 0x1200707F;
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kLowMemoryWindow = 0x14007005;
} // namespace ostra::DisplayError
