// Recording names that become image file names.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra {

// Whether a recording's name may become the name of its image file: nothing that leaves the
// folder or hides in it (path separators, "..", a drive colon, control characters) and not
// empty or blank. A refused name is reported with `code`, its text followed by the reason.
bool CheckRecordingFileName(const char* name, ErrorCodeWord code);

} // namespace ostra
