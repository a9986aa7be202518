// The question an export asks before it writes over an existing file.
#pragma once

#include <string>

namespace ostra {

// Asks under the caption "Export" whether the file at `path` may be overwritten (yes/no, with
// the exclamation icon); true for yes. Without an application to ask, false.
bool AskExportOverwrite(const std::string& path);

} // namespace ostra
