// The error words the projection, stereo and depth-coding renderers report.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::RendererError {

inline constexpr ErrorCodeWord kInvalidDepthCoding = 0x12007030;    // 28720
inline constexpr ErrorCodeWord kInvalidProjection = 0x12007031;     // 28721
inline constexpr ErrorCodeWord kProjectionMemoryFault = 0x1200702F; // 28719
inline constexpr ErrorCodeWord kInvalidStereo = 0x1200703A;         // 28730
inline constexpr ErrorCodeWord kStereoMemoryFault = 0x1200703B;     // 28731
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;

} // namespace ostra::RendererError
