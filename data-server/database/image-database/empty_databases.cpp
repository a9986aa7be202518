// Writing the compiled-in empty databases, and the check that never overwrites a file it
// could not open.
#include <data-server/database/image-database/empty_databases.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <platform/database/schema_registry.h>

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ostra {

namespace {

constexpr ErrorCodeWord kResourceError =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kErrorLoadingDatabaseResource;
constexpr ErrorCodeWord kCannotOpenNewDatabase =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kUnableToOpenDatabase;

bool ResourceFailure() {
    ReportError(kResourceError);
    return false;
}

enum class FileState { Missing, Usable, Unusable };

FileState StateOf(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unusable;
    if (!S_ISREG(info.st_mode))
        return FileState::Unusable;
    return ::access(path, R_OK) == 0 ? FileState::Usable : FileState::Unusable;
}

} // namespace

bool GuidedModeDatabaseName(CSafeString& out, std::int32_t configuration) {
    return out.Assign(std::string_view("GuidedModeDatabase" + std::to_string(configuration)));
}

bool CreateFromResource(const char* path, const char* resourceName) {
    if (!path || !*path || !resourceName)
        return ResourceFailure();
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
    return EnsureDatabaseFile(path, [resourceName] { return std::string(resourceName); });
}

bool EnsureDatabaseFile(const char* path, const std::function<std::string()>& resourceName) {
    if (!path || !*path)
        return false;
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

} // namespace ostra
