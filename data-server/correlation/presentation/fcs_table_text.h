// The result table as text for the clipboard and for a ".txt" file: the first data set's measure
// task on a line of its own, then the exported table. A saved table is written to a temporary
// file and renamed over the old one, which therefore stays whole when writing fails.
#pragma once

#include <filesystem>
#include <string>

namespace ostra {

class CFcsDataContainer;
class CFcsResultTable;

// False (nothing to copy) when the export fails. No terminating NUL: the clipboard adds one.
bool MakeFcsTableText(CFcsDataContainer* data, CFcsResultTable& table, std::string& text);
// The words of the save dialog.
namespace FcsTableFile {
inline constexpr const char* kCaption = "Save As";
inline constexpr const char* kFilter = "Text - Files (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kDefaultSuffix = "txt";
} // namespace FcsTableFile

// The file name offered by the save dialog: the measure task with ".txt". A task is typed text:
// its slashes and control characters become '_', so the name stays in the dialog's folder.
std::string FcsTableFileName(CFcsDataContainer* data);
// False with a message for the user when the file could not be written.
bool SaveFcsTableText(const std::filesystem::path& file, const std::string& text,
                      std::string& error);

} // namespace ostra
