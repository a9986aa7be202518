/*
 * Turns the entries of the save and export dialogs into stored method texts, file names and
 * profile values. The functions keep no state of their own: what lasts is in the method object or
 * the profile. CheckFcsTaskName belongs before FcsSaveFileName, which appends the task unchecked.
 * The recent directories are read, reordered in memory by WithFcsRecentDirectory and stored only
 * by the write.
 */
#include <data-server/correlation/dialogs/fcs_save_rules.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_method_settings.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr const char* kRecentSection = "FcsAutoSave";
constexpr const char* kSaveSection = "SaveFcs";
constexpr const char* kExportSection = "ExportFcs";

// The result is a view into the caller's text and must not outlive it; text of blanks alone
// becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Finds the table index by comparing member pointers, so no position is fixed here; a member
// absent from the table gives the table's size.
std::size_t settingOf(CSafeString FcsMethodValues::*text) {
    for (std::size_t i = 0; i < kFcsMethodSettings.size(); ++i)
        if (kFcsMethodSettings[i].text == text)
            return i;
    return kFcsMethodSettings.size();
}

} // namespace

bool ApplySaveMethodTexts(CFcsMeasureParameters& method, std::string_view name,
                          std::string_view comment, std::string_view category) {
    const std::string_view methodName = trimmed(name);
    method.PutText(settingOf(&FcsMethodValues::methodName), methodName);
    method.PutText(settingOf(&FcsMethodValues::methodComment), comment);
    method.PutText(settingOf(&FcsMethodValues::methodCategory), category);
    if (methodName.empty())
        return ReportUserInputError(StringId::kFcsNoMethodName);
    return true;
}

// "C:\data" with "run1" gives "C:/data/run1.fcs", "D:" gives "D:run1.fcs", and an empty directory
// gives just "run1.fcs".
std::string FcsSaveFileName(std::string_view directory, std::string_view task) {
    std::string name(directory);
    if (!name.empty() && name.back() != '\\' && name.back() != '/' && name.back() != ':')
        name += '/';
    // Stored paths may carry either separator; the file name uses the system's own.
    std::replace(name.begin(), name.end(), '\\', '/');
    // Appended after the replacement, so a backslash in the task would stay as it is.
    name += task;
    name += ".fcs";
    return name;
}

bool CheckFcsTaskName(std::string_view task) {
    // Two dots are refused anywhere, also in "a..b". Without the unsigned cast, UTF-8 bytes above
    // 0x7F would count as negative where char is signed and be refused as control characters.
    const bool refused = task.empty() || task.find_first_of("/\\") != std::string_view::npos ||
                         task.find("..") != std::string_view::npos ||
                         std::any_of(task.begin(), task.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (refused) {
        const std::string shown(task);
        return ReportUserInputError(StringId::kFcsInvalidTaskName, shown.c_str());
    }
    return true;
}

std::vector<std::string> ReadFcsRecentDirectories() {
    std::vector<std::string> list;
    // Reading ends at the first missing or empty entry, so whatever is stored behind a gap is not
    // returned.
    for (std::size_t n = 1; n <= kFcsRecentDirectories; ++n) {
        CSafeString value;
        const std::string key = platform::formatC("Directory%ld", long(n));
        if (!GetProfileStringValue(value, kRecentSection, key.c_str()) || value.IsEmpty())
            break;
        list.emplace_back(value.View());
    }
    return list;
}

std::vector<std::string> WithFcsRecentDirectory(const std::vector<std::string>& list,
                                                const std::string& chosen) {
    // Choosing b from {a, b, c} gives {b, a, c}; a new directory added to ten drops the last.
    // Names are compared exactly, so a different case or separator makes another entry.
    std::vector<std::string> result{chosen};
    for (const std::string& entry : list) {
        if (result.size() == kFcsRecentDirectories)
            break;
        if (entry != chosen)
            result.push_back(entry);
    }
    return result;
}

void WriteFcsRecentDirectories(const std::vector<std::string>& list) {
    for (std::size_t n = 1; n <= kFcsRecentDirectories && n <= list.size(); ++n) {
        const std::string key = platform::formatC("Directory%ld", long(n));
        (void)WriteProfileStringValue(kRecentSection, key.c_str(), list[n - 1].c_str());
    }
}

bool ReadFcsTextFormChoice() {
    return GetProfileLong(kSaveSection, "ANSI", 0, 0, 1) != 0;
}

void WriteFcsTextFormChoice(bool text) {
    (void)WriteProfileLong(kSaveSection, "ANSI", text ? 1 : 0);
}

std::int32_t FcsExportRows::CheckedButton() const {
    // Both flags can be set when they come from the profile; the selected rows then win.
    return selected ? kSelectedRows : current ? kCurrentRow : kAll;
}

void FcsExportRows::Choose(std::int32_t button) {
    // Any button other than these two clears both flags, which CheckedButton shows as kAll.
    selected = button == kSelectedRows;
    current = button == kCurrentRow;
}

FcsExportRows ReadFcsExportRows() {
    FcsExportRows rows;
    rows.selected = GetProfileLong(kExportSection, "Selected", 0, 0, 1) != 0;
    rows.current = GetProfileLong(kExportSection, "Current", 0, 0, 1) != 0;
    return rows;
}

void WriteFcsExportRows(const FcsExportRows& rows) {
    (void)WriteProfileLong(kExportSection, "Selected", rows.selected ? 1 : 0);
    (void)WriteProfileLong(kExportSection, "Current", rows.current ? 1 : 0);
}

} // namespace ostra
