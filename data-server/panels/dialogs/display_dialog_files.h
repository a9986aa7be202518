// The folders of the palette and shading-model files (PALETTE, GLRENDER) beside the program:
// new files go to the writable location; the lists hold the user folder's files, then the
// program folder's files of other names, each sorted by name.
#pragma once

#include <data-server/core/error_code.h>

#include <string>
#include <vector>

namespace ostra {

inline constexpr const char* kPaletteFolderName = "PALETTE";
inline constexpr const char* kRenderFolderName = "GLRENDER";

// The full paths of the folder's files with the extension (".lut"), as described above.
std::vector<std::string> ListDialogFolderFiles(const char* folder, const char* extension);

// A new file for a name the user typed: "<name><extension>" in the writable location of the
// folder, with a number appended when that file exists. A name that cannot become a file name
// (empty, a path, "..", control characters) is refused with a message naming the fault; a name
// for which no file name is found reports `failure`. False when refused (reported).
bool MakeNewDialogFileName(const char* folder, const char* extension, const std::string& name,
                           ErrorCodeWord failure, std::string& path);

} // namespace ostra
