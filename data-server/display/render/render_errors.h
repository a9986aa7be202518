// The error code words that the renderer's own routines report.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::RenderError {
inline constexpr ErrorCodeWord kInvalidStretchParameter = 0x12007043;
inline constexpr ErrorCodeWord kLowMemoryWindow = 0x14007005;
inline constexpr ErrorCodeWord kInvalidPaintParameter = 0x1200701B;
inline constexpr ErrorCodeWord kInvalidPaintMode = 0x12007023;
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kInvalidTranslation = 0x1200703E;
inline constexpr ErrorCodeWord kInvalidOutputParameter = 0x1200701C;
// The system's text of the last error: an output device that refused to draw.
inline constexpr ErrorCodeWord kDeviceFailed = 0x14100000;
} // namespace ostra::RenderError
