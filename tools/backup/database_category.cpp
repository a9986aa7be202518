// The hardware configuration database: the file the registry value names.
#include <tools/backup/backup_categories.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/category_copy.h>
#include <tools/backup/job_messages.h>
#include <tools/backup/registry.h>

#include <platform/base/paths.h>

namespace resquire {

namespace {

// Finds the hardware database through the registry, then saves, restores or measures that one
// file. Each operation starts with GetDatabasePath, which takes the key and value names from the
// ini, reads the stored path and checks its folder; when that fails, the operation returns
// databaseNotFound. Save and Restore pass the same two paths to copyItem in opposite directions.
constexpr std::string_view kDatabaseSection = "Hardware Database";

std::string fileNameOf(const std::string& path) {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::uint32_t CDatabaseCategory::CategoryCode() const {
    return job_code::databaseNotFound;
}

bool CDatabaseCategory::GetDatabasePath(std::string& path, bool create) {
    path.clear();
    // Each look-up has a default, so the ini may leave out the whole section.
    const auto root = rootKeyFromShortName(
        iniText(IniFile(), kDatabaseSection, "RegistryKey", "LOCAL_MACHINE", kPathBuffer));
    const std::string subKey =
        iniText(IniFile(), kDatabaseSection, "RegistrySubKey",
                "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", kPathBuffer);
    const std::string valueName =
        iniText(IniFile(), kDatabaseSection, "DatabaseName", "Path", kPathBuffer);
    if (!root) {
        return false;
    }
    CRegistry registry;
    std::string stored;
    // The order matters: the key is opened under the connected root and the value read from the
    // open key, and the first failure skips the rest.
    const bool read = registry.ConnectRoot(*root) && registry.OpenKey(subKey, KEY_READ) &&
                      registry.ReadString(valueName, stored);
    // The key is closed and the root disconnected before the result is tested, so both exits below
    // leave nothing open.
    registry.CloseKey();
    (void)registry.Disconnect();
    if (!read) {
        return false;
    }
    // Either separator; a drive letter is no part of a path here.
    path = platform::pathToStored(platform::pathFromStored(stored));
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return false;
    }
    // For "/cfg.db" the cut is 0 and substr would give an empty folder, so the root is named
    // outright.
    std::string folder = cut == 0 ? std::string("/") : path.substr(0, cut);
    std::error_code failed;
    if (std::filesystem::is_directory(folder, failed)) {
        return true;
    }
    // Only Restore passes create as true; Save and RequiredSpace do not have a missing folder
    // made.
    return create && Job().CheckPath(folder, true);
}

std::uint32_t CDatabaseCategory::Save(std::uint32_t& errors) {
    errors = 0;
    std::string path;
    if (!GetDatabasePath(path, false)) {
        errors = 1;
        return job_code::databaseNotFound;
    }
    (void)copyItem(Job(), path, inFolder(BackupDirectory(), fileNameOf(path)), errors);
    // A failed copy shows in errors alone; the 0 returned means that the path was found.
    return 0;
}

std::uint32_t CDatabaseCategory::Restore(std::uint32_t& errors) {
    errors = 0;
    std::string path;
    // The file name comes from the registry here too, so the backup must hold the database under
    // the name registered now.
    if (!GetDatabasePath(path, true)) {
        errors = 1;
        return job_code::databaseNotFound;
    }
    (void)copyItem(Job(), inFolder(BackupDirectory(), fileNameOf(path)), path, errors);
    return 0;
}

std::uint32_t CDatabaseCategory::RequiredSpace(std::uint64_t& bytes) {
    bytes = 0;
    std::string path;
    if (!GetDatabasePath(path, false)) {
        return job_code::databaseNotFound;
    }
    const auto length = readableFileLength(path);
    if (!length) {
        return job_code::databaseNotFound;
    }
    bytes = *length;
    return 0;
}

} // namespace resquire
