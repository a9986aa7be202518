// The rules of the correlation save, method-save and export dialogs, apart from their windows:
// the method name's check, the file name a Save builds from directory and measurement task,
// the list of recent directories, the text-form and export choices kept in the profile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CFcsMeasureParameters;

// "Save Method": the name is trimmed; name, comment and category are stored (in this order) in
// any case; a blank name is then refused with "No method name specified!" (false).
bool ApplySaveMethodTexts(CFcsMeasureParameters& method, std::string_view name,
                          std::string_view comment, std::string_view category);

// Directory, a separator unless it ends in one or in a drive's colon, the task, ".fcs".
std::string FcsSaveFileName(std::string_view directory, std::string_view task);
// A measurement task that would become a file name: separators, "..", control characters and
// an empty task are refused with "\"<task>\" is not a valid file name." (false).
bool CheckFcsTaskName(std::string_view task);

// The most recent directories, newest first ("FcsAutoSave", "Directory1" .. "Directory10").
inline constexpr std::size_t kFcsRecentDirectories = 10;
std::vector<std::string> ReadFcsRecentDirectories();
// `chosen` first, then the others in their order without it, at most ten.
std::vector<std::string> WithFcsRecentDirectory(const std::vector<std::string>& list,
                                                const std::string& chosen);
void WriteFcsRecentDirectories(const std::vector<std::string>& list);

// "SaveFcs"/"ANSI": the last choice of the text form.
bool ReadFcsTextFormChoice();
void WriteFcsTextFormChoice(bool text);

// The rows an export writes ("ExportFcs": "Selected", "Current"); kept also after Cancel.
struct FcsExportRows {
    bool selected = false;
    bool current = false;
    // The radio buttons: 1920 "Selected Rows", 1921 "Current Row", 1919 "All".
    static constexpr std::int32_t kSelectedRows = 1920;
    static constexpr std::int32_t kCurrentRow = 1921;
    static constexpr std::int32_t kAll = 1919;
    std::int32_t CheckedButton() const;
    void Choose(std::int32_t button);
};
FcsExportRows ReadFcsExportRows();
void WriteFcsExportRows(const FcsExportRows& rows);

} // namespace ostra
