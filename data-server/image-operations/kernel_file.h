// Kernel files: a user's filter kernel kept as text (extension ".krn", folder "FILTER").
//
// | line | written as                                      | read as                              |
// |------|-------------------------------------------------|--------------------------------------|
// | 1    | "name        %s\r\n" (KernelName)               | text after "name", blanks and tabs   |
// |      |                                                 | skipped, to the line end, <= 99 chars
// | | 2    | "comment     %s\r\n" (KernelComment)            | the same after "comment" | | 3    |
// "xsize       %ld\r\n" (KernelSizeX)             | number, clamped 1 .. 7; required     | | 4    |
// "ysize       %ld\r\n" (KernelSizeY)             | number, clamped 1 .. 7; required,    | |      |
// | equal to xsize                       | | 5    | "div         %ld\r\n" (Divisor) | clamped -1000
// .. 1000; else 1        | | 6    | "norm        %ld\r\n" (Factor)                  | clamped -1000
// .. 1000; else 1        | | 7    | "offset      %ld\r\n" (Offset)                  | clamped -1000
// .. 1000; else 0        | | 8    | "abs         %ld\r\n" (1 when Subtract, else 0) | clamped 0 ..
// 1; else 0               | | 9    | "coefficients"                                  | required |
// | 10.. | per row: "\r\n" + 12 blanks, then "%5ld " per   | one row per following non-empty line,|
// |      | coefficient of the row                          | xsize numbers each, clamped +-999    |
// | last | "\r\n", then one NUL byte                       |                                      |
//
// 8-bit text (Windows-1252), lines ended by CR LF. A keyword is found by a plain substring search
// over the whole text, the first occurrence counting wherever it stands, and its number is read
// right behind it. The rows lie centred in the 7 x 7 UserKernel; even or too small sizes are then
// raised to the next odd one from 3 (the coefficients stay where they were put). A file is
// outside input: one larger than kMostKernelFileBytes is refused as malformed, and every number,
// line and keyword is looked for inside the bytes read.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/image-operations/operation_parameters.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CSafeString;

inline constexpr std::size_t kMostKernelFileBytes = 64 * 1024;
inline constexpr const char* kKernelFolder = "FILTER";
inline constexpr const char* kKernelExtension = ".krn";

namespace KernelFileError {
inline constexpr ErrorCodeWord kCannotOpen = 0x0010700F;  // "%s\nCan not open file."
inline constexpr ErrorCodeWord kMalformed = 0x00007089;   // "Can not interprete ... file\n%s "
inline constexpr ErrorCodeWord kCannotRead = 0x0010708A;  // "%s\nUnable to read from ..."
inline constexpr ErrorCodeWord kCannotWrite = 0x0010708B; // "%s\nUnable to write to ..."
inline constexpr ErrorCodeWord kCannotWriteFilterData = 0x1300708C; // no new file name
inline constexpr ErrorCodeWord kInvalidName = 0x15000000; // shown with the fault of the name
// "The kernel file\n%s\nis left out of the filter list:\n%s."
inline constexpr ErrorCodeWord kLeftOutOfList = 0x150080DA;
} // namespace KernelFileError

// The kernel of a file's text (up to its first NUL) into the block, as ReadKernelFile reads it,
// KernelPath left empty: false when the text cannot be read whole (the block's window is then
// 3 x 3 and the rest as far as it got), with `why` (when given) saying where and what, as
// "line 5: the divisor \"div\" is 0".
bool ParseKernelText(FilterParameters& block, std::string_view text, std::string* why = nullptr);

// The text WriteKernelFile writes, the closing NUL included.
std::string KernelFileText(const FilterParameters& block);

// Every kernel file of the user's and the program's FILTER folder (a name in both counts once,
// the user's copy), in the order of their names.
std::vector<std::string> ListKernelFiles();

// Each kernel file read into a block that starts from the profile's values as the user kernel
// (kind 3); a file that cannot be read is left out, with one message naming the file, the line
// and what is wrong there (or that the file is too large or unreadable).
std::vector<FilterParameters> ReadKernelDirectory();

// A file name for a new kernel named `name` in the writable FILTER folder: the name with ".krn"
// when that is new, else with a number. False after a report: a name that is empty, holds a path
// separator, ".." or control characters, or when no new name can be made.
bool MakeKernelFileName(CSafeString& out, std::string_view name);

} // namespace ostra
