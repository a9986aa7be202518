// The error code words the kernels report; their texts are in the
// data server's string table.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra {

namespace KernelError {
inline constexpr ErrorCodeWord kInvalidImageCopy = 0x1200707D; // "Invalid parameter for image copy"
inline constexpr ErrorCodeWord kInvalidImageDuplicate = 0x1200707E; // "... for image duplicate"
inline constexpr ErrorCodeWord kInvalidContrastBrightness = 0x12007082;
inline constexpr ErrorCodeWord kInvalidRatio = 0x1200706E;      // "Invalid parameter for ratio ..."
inline constexpr ErrorCodeWord kInvalidArithmetic = 0x12007070; // "... arithmetical calculation."
inline constexpr ErrorCodeWord kInvalidFilter = 0x12007088;     // "... for filter operation."
inline constexpr ErrorCodeWord kInvalidSubsetExtraction = 0x120070BA; // "... subset extraction."
inline constexpr ErrorCodeWord kInvalidInterpolation = 0x120070BB;    // "... for interpolation."
inline constexpr ErrorCodeWord kInvalidPlaneShift = 0x120070C0; // "... plane shift operation."
inline constexpr ErrorCodeWord kInvalidCutStack = 0x120070D5;   // "... cut stack operation."
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
} // namespace KernelError

} // namespace ostra
