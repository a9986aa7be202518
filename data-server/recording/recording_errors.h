// The error code words of image memory, the image container and line access; their texts are
// in the data server's string table.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>

namespace ostra {

namespace RecordingError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kNoDriveWithFreeSpace = 0x1310700A;
inline constexpr ErrorCodeWord kUnableToReadImageFile = 0x1310700D;
inline constexpr ErrorCodeWord kCannotOpenFile = 0x1310700F;
inline constexpr ErrorCodeWord kNoFixedDriveWithFreeSpace = 0x13107028;
inline constexpr ErrorCodeWord kInvalidImageParameter = 0x12007019;
inline constexpr ErrorCodeWord kVariableXDimensions = 0x15007014;
inline constexpr ErrorCodeWord kVariableYDimensions = 0x15007015;
inline constexpr ErrorCodeWord kEmptyImage = 0x0200702B;
inline constexpr ErrorCodeWord kInvalidClearPlane = 0x12007033;
inline constexpr ErrorCodeWord kInvalidPixelRead = 0x1200704D;
// A copy between images whose operands do not fit, and one whose job cannot start.
inline constexpr ErrorCodeWord kInvalidImageCopy = 0x1200707D;
inline constexpr ErrorCodeWord kCannotStartCopy = 0x1310707B;
// The memory questions: yes/no boxes.
inline constexpr ErrorCodeWord kMemoryExceedsHalfPhysical = 0x630001C0;
inline constexpr ErrorCodeWord kMemoryExceedsPhysical = 0x630001C1;
} // namespace RecordingError

} // namespace ostra
