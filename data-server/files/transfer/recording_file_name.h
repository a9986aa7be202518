// Recording names that become image file names.
#pragma once

#include <data-server/core/error_code.h>

#include <cstddef>

namespace ostra {

// The longest recording name, in bytes, whose image file name (the name, a number up to four
// digits that makes it unique, ".kyr") the file system still takes.
inline constexpr std::size_t kLongestRecordingFileName = 247;

// Whether a recording's name may become the name of its image file: nothing that leaves the
// folder or hides in it (path separators, "..", a drive colon, control characters), not empty
// or blank, and not longer than kLongestRecordingFileName. A refused name is reported with
// `code`, its text followed by the reason.
bool CheckRecordingFileName(const char* name, ErrorCodeWord code);

} // namespace ostra
