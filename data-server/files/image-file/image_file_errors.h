// The error code words of the own image file and the report routine that knows their texts.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>

namespace ostra {

namespace ImageFileError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kCannotOpenFile = 0x1310700F;
inline constexpr ErrorCodeWord kUnableToWrite = 0x1300704B;
inline constexpr ErrorCodeWord kOutOfDiskSpace = 0x1300704C;
inline constexpr ErrorCodeWord kUnableToReadThumbnail = 0x1300705D;
inline constexpr ErrorCodeWord kInvalidWriteParameter = 0x1200705F;
inline constexpr ErrorCodeWord kNotAValidFile = 0x15007062;
inline constexpr ErrorCodeWord kInvalidFileReadParameter = 0x120070BD;
inline constexpr ErrorCodeWord kInvalidReadParameter = 0x120070BE;
} // namespace ImageFileError

// The code, made quiet when `quiet` is set.
constexpr ErrorCodeWord QuietIf(ErrorCodeWord code, bool quiet) {
    return quiet ? code | ErrorCode::kQuiet : code;
}

// The text of a message of this folder, else of the recording folder or the data server's
// table; null when none has it.
const char* ImageFileText(std::uint32_t id);

// ReportError for the codes above (the file name fills "%s"); the same results (the button
// pressed, 1 when quiet). Always returns 0 through the second form, for failing routines.
int ReportImageFileError(ErrorCodeWord code, const char* fileName = nullptr);
inline int FailWith(ErrorCodeWord code, const char* fileName = nullptr) {
    ReportImageFileError(code, fileName);
    return 0;
}

} // namespace ostra
