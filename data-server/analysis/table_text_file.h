// The "Save Table" file of the analysis tables: the exported text in Windows-1252 followed by one
// zero byte, written through a file mapping into a new file beside the chosen one that then
// replaces it, so that a failure on the way leaves an existing file as it was.
#pragma once

#include <string>
#include <string_view>

namespace ostra {

// `utf8` is the table's text. False when the file could not be written; the mapping reports its
// own errors, a failed replacement reports that the file cannot be opened (with the system's
// reason), and the new file beside it is removed.
bool SaveTableTextFile(const std::string& path, std::string_view utf8);

} // namespace ostra
