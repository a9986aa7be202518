// Writing the compiled-in empty databases, and the check that never overwrites a file it
// could not open.
#include <data-server/database/image-database/empty_databases.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <platform/database/database.h>
#include <platform/database/jet_errors.h>
#include <platform/database/schema_registry.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ostra {

namespace {

constexpr ErrorCodeWord kResourceError =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kErrorLoadingDatabaseResource;
constexpr ErrorCodeWord kCannotOpenNewDatabase =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kUnableToOpenDatabase;
constexpr ErrorCodeWord kRoutineModeDatabaseRenewed =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kRoutineModeDatabaseRenewed;
// Names tried for a damaged file's copy before giving up.
constexpr int kMostAsideNames = 1000;

// Reports and returns false in one step, so every resource failure in CreateFromResource ends with
// the same message.
bool ResourceFailure() {
    ReportError(kResourceError);
    return false;
}

// Unusable covers whatever occupies the path without being a readable regular file; the callers
// must not treat it as Missing, since Missing leads to a write.
enum class FileState { Missing, Usable, Unusable };

FileState StateOf(const char* path) {
    struct stat info {};
    // Only ENOENT proves that nothing is there. Other errors, such as a folder that may not be
    // searched, leave the question open and count as Unusable, so nothing is created over a file
    // that was merely out of sight.
    if (::stat(path, &info) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unusable;
    if (!S_ISREG(info.st_mode))
        return FileState::Unusable;
    // Read permission is enough: a write-protected database still counts as Usable.
    return ::access(path, R_OK) == 0 ? FileState::Usable : FileState::Unusable;
}

} // namespace

// Configuration 3 gives "GuidedModeDatabase3". The number is not checked against
// kGuidedModeConfigurations here; a name without a schema fails later, in CreateFromResource.
bool GuidedModeDatabaseName(CSafeString& out, std::int32_t configuration) {
    return out.Assign(std::string_view("GuidedModeDatabase" + std::to_string(configuration)));
}

bool CreateFromResource(const char* path, const char* resourceName) {
    if (!path || !*path || !resourceName)
        return ResourceFailure();
    // The schema is looked up before any folder is made, so an unknown name leaves no new folders
    // behind.
    if (!platform::embeddedSchema(resourceName).ok())
        return ResourceFailure();
    if (!CreateDirectoryForPath(path, false))
        return false;
    if (!platform::createDatabaseFromSchema(path, resourceName).ok())
        return ResourceFailure();
    return true;
}

bool CreateEmptyUserDatabase(const char* path) {
    return CreateFromResource(path, kEmptyUserDatabase);
}

bool EnsureDatabaseFile(const char* path, const char* resourceName) {
    // Wraps the name in a callback, so both overloads share one set of rules and the string is
    // built only for a missing file.
    return EnsureDatabaseFile(path, [resourceName] { return std::string(resourceName); });
}

bool EnsureDatabaseFile(const char* path, const std::function<std::string()>& resourceName) {
    if (!path || !*path)
        return false;
    // Only the file's state is examined, not its contents: a readable file that is no database
    // passes here. CheckImageDatabaseFile is the one that looks inside.
    switch (StateOf(path)) {
    case FileState::Usable:
        return true;
    case FileState::Missing:
        return CreateFromResource(path, resourceName().c_str());
    case FileState::Unusable:
        ReportError(kCannotOpenNewDatabase, path);
        return false;
    }
    return false;
}

ImageDatabaseFile CheckImageDatabaseFile(const char* path) {
    if (!path || !*path)
        return ImageDatabaseFile::Unreadable;
    switch (StateOf(path)) {
    case FileState::Missing:
        return ImageDatabaseFile::Missing;
    case FileState::Unusable:
        return ImageDatabaseFile::Unreadable;
    case FileState::Usable:
        break;
    }
    auto database = platform::Database::open(path, platform::OpenMode::ReadOnly);
    // Damaged makes EnsureRoutineModeDatabase move the file away, so only the specific "not a
    // database" code may give it. Any other error, a lock for instance, may pass and stays
    // Unreadable.
    if (!database)
        return database.error().code == platform::kJetNotADatabase ? ImageDatabaseFile::Damaged
                                                                   : ImageDatabaseFile::Unreadable;
    // A file can open and still fail when its table list is read, so the error is sorted by the
    // same rule as above.
    const auto recordings = database->hasTable("Recordings");
    if (!recordings)
        return recordings.error().code == platform::kJetNotADatabase
                   ? ImageDatabaseFile::Damaged
                   : ImageDatabaseFile::Unreadable;
    return *recordings ? ImageDatabaseFile::Usable : ImageDatabaseFile::Damaged;
}

std::string SetFileAside(const char* path) {
    if (!path || !*path)
        return {};
    const std::filesystem::path file(path);
    // For /data/routine.mdb the stem is /data/routine and the first candidate
    // /data/routine.damaged-1.mdb; if that name is taken, /data/routine.damaged-2.mdb follows.
    const std::string stem = (file.parent_path() / file.stem()).string();
    const std::string extension = file.extension().string();
    for (int n = 1; n <= kMostAsideNames; ++n) {
        std::string aside = stem;
        aside.append(".damaged-").append(std::to_string(n)).append(extension);
        // link() never replaces a file that is there, so an earlier copy is kept.
        if (::link(path, aside.c_str()) == 0) {
            // For a moment the file has both names, so its data is reachable throughout. If the
            // old name cannot be removed, the new one is taken back and the caller gets an empty
            // string with the file where it was.
            if (::unlink(path) == 0)
                return aside;
            (void)::unlink(aside.c_str());
            return {};
        }
        // Only a taken name is worth another number; any other error would meet the next name too.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool EnsureRoutineModeDatabase(const char* path, const std::function<std::string()>& resourceName) {
    switch (CheckImageDatabaseFile(path)) {
    case ImageDatabaseFile::Usable:
        return true;
    case ImageDatabaseFile::Missing:
        return CreateFromResource(path, resourceName().c_str());
    case ImageDatabaseFile::Unreadable:
        ReportError(kCannotOpenNewDatabase, path ? path : "");
        return false;
    case ImageDatabaseFile::Damaged:
        break;
    }
    // Only Damaged gets this far. A null path was classed as Unreadable and has already returned,
    // so path can be used below without a check.
    const std::string aside = SetFileAside(path);
    if (aside.empty()) {
        ReportError(kCannotOpenNewDatabase, path);
        return false;
    }
    // When this fails, the damaged file stays under its new name and is not moved back.
    if (!CreateFromResource(path, resourceName().c_str()))
        return false;
    // Told only after the new database exists, with both names, so the user can find the old file.
    // This is a notice: the result is still true.
    ReportError(kRoutineModeDatabaseRenewed, path, aside.c_str());
    return true;
}

bool EnsureExistingDatabase(const char* path) {
    // Missing, Damaged and Unreadable all end in the same report, and a damaged file is not moved
    // aside here.
    if (CheckImageDatabaseFile(path) == ImageDatabaseFile::Usable)
        return true;
    ReportError(kCannotOpenNewDatabase, path ? path : "");
    return false;
}

} // namespace ostra
