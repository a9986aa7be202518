// What the two workbook forms (the wheel configurations and the filter sheet import) share: the
// value names under which they remember their last workbook, and the open dialog they need of
// their window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace filterdb {

// Below HKEY_CURRENT_USER "...\Filter\Files" (kFilesKey), written through the sub key below.
inline constexpr std::string_view kFilesSubKey = "\\Filter\\Files";
inline constexpr std::string_view kBrowseValue = "Browse";
inline constexpr std::string_view kBrowseImportValue = "BrowseImport";

class WorkbookChooser {
public:
    virtual ~WorkbookChooser() = default;
    // The open dialog for an existing "*.xls" file starting at `current`; none when cancelled.
    virtual std::optional<std::string> ChooseWorkbook(const std::string& current) = 0;
};

// Writes the chosen path under `valueName`, creating the key when it is missing; a failure
// leaves it unwritten.
void RememberWorkbook(std::string_view valueName, const std::string& path);

// The workbook a form opens at load: the path remembered under `valueName` into `path`, exactly
// as stored; false when none is remembered.
bool TakeRememberedWorkbook(std::string_view valueName, std::string& path);
// Browse: the workbook chosen in the open dialog (starting at `path`) into `path`, remembered
// before it is opened; false when the dialog was cancelled.
bool TakeChosenWorkbook(WorkbookChooser& chooser, std::string_view valueName, std::string& path);

} // namespace filterdb
