// The macro files: every "*.kvb" file of the macro folder.
#include <tools/backup/backup_categories.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/category_copy.h>
#include <tools/backup/job_messages.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <filesystem>

namespace resquire {

namespace {

// Saves, restores and measures macro files, which are picked by their ending instead of an ini
// list. The ini gives only the macro folder; macroFiles lists whichever folder is the source, the
// macro folder for Save and RequiredSpace and the backup folder for Restore. The names come from a
// directory listing and are therefore bare file names. A folder that cannot be found or listed
// gives macrosNotFound.
constexpr std::string_view kMacroFilesSection = "Macro Files";

// The "*.kvb" files of a folder by name, in name order; nothing when it cannot be listed.
std::optional<std::vector<std::string>> macroFiles(const std::string& folder) {
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    // A folder that cannot be opened gives nothing, while an empty one gives an empty list, which
    // the callers treat as success.
    if (failed) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(failed)) {
        const std::string name = it->path().filename().string();
        // "A.KVB" is taken as well; a subfolder called "x.kvb" is not.
        if (it->is_regular_file(failed) && platform::endsWithNoCase(name, ".kvb")) {
            names.push_back(name);
        }
        if (failed) {
            break;
        }
    }
    // A directory is listed in no particular order; sorting makes the copy lines come in the same
    // order each time. The comparison is by bytes, so "B.kvb" stands before "a.kvb".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::uint32_t CMacroFilesCategory::CategoryCode() const {
    return job_code::macrosNotFound;
}

bool CMacroFilesCategory::GetMacroDirectory(std::string& directory, bool create) {
    directory = iniFolder(
        Job(), iniText(IniFile(), kMacroFilesSection, "FilePath", "\\macro", kPathBuffer));
    std::error_code failed;
    if (!directory.empty() && std::filesystem::is_directory(directory, failed)) {
        return true;
    }
    std::string made = directory;
    return create && !directory.empty() && Job().CheckPath(made, true);
}

std::uint32_t CMacroFilesCategory::Save(std::uint32_t& errors) {
    errors = 0;
    std::string folder;
    // GetMacroDirectory fills folder before macroFiles reads it, and a failure of either ends in
    // the same empty result.
    const auto names = GetMacroDirectory(folder, false) ? macroFiles(folder) : std::nullopt;
    if (!names) {
        errors = 1;
        return job_code::macrosNotFound;
    }
    for (const std::string& name : *names) {
        (void)copyItem(Job(), inFolder(folder, name), inFolder(BackupDirectory(), name), errors);
    }
    return 0;
}

std::uint32_t CMacroFilesCategory::Restore(std::uint32_t& errors) {
    errors = 0;
    std::string folder;
    // The macro folder is the destination and is made, if need be, before the backup folder is
    // listed.
    const auto names =
        GetMacroDirectory(folder, true) ? macroFiles(BackupDirectory()) : std::nullopt;
    if (!names) {
        errors = 1;
        return job_code::macrosNotFound;
    }
    // Only files found in the backup are written; other macros already in the folder stay.
    for (const std::string& name : *names) {
        (void)copyItem(Job(), inFolder(BackupDirectory(), name), inFolder(folder, name), errors);
    }
    return 0;
}

std::uint32_t CMacroFilesCategory::RequiredSpace(std::uint64_t& bytes) {
    bytes = 0;
    std::string folder;
    const auto names = GetMacroDirectory(folder, false) ? macroFiles(folder) : std::nullopt;
    if (!names) {
        return job_code::macrosNotFound;
    }
    for (const std::string& name : *names) {
        // A file whose length cannot be read adds 0 and does not change the returned code.
        bytes += readableFileLength(inFolder(folder, name)).value_or(0);
    }
    return 0;
}

} // namespace resquire
