// The error code words of image memory, the image container and line access, and the report
// routine that knows their texts.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>

namespace ostra {

namespace RecordingStringId {
#define OSTRA_RECORDING_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/recording/recording_strings.def>
#undef OSTRA_RECORDING_STRING
} // namespace RecordingStringId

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
// The memory questions: yes/no boxes.
inline constexpr ErrorCodeWord kMemoryExceedsHalfPhysical = 0x630001C0;
inline constexpr ErrorCodeWord kMemoryExceedsPhysical = 0x630001C1;
} // namespace RecordingError

// The text of a message of this folder, else of the data server's string table; null when
// neither has it.
const char* RecordingText(std::uint32_t id);

// ReportError for codes whose texts live here as well as in the data server's table; the same
// results (the button pressed, 1 when quiet).
int ReportRecordingError(ErrorCodeWord code, ...);

} // namespace ostra
