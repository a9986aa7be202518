// Creating directory paths, making paths absolute and changing the data server's current folder.
#include <data-server/core/directories.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/path_parts.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/core/working_folder.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

namespace ostra {

namespace {

// Drive and directory of the path, without a trailing separator (a root keeps its "/").
std::string directoryPartOf(const char* path) {
    const PathParts parts = SplitPathParts(path);
    std::string directory = parts.drive + parts.directory;
    while (directory.size() > 1 && IsPathSeparator(directory.back()) &&
           directory[directory.size() - 2] != ':')
        directory.pop_back();
    return directory;
}

bool createLevels(const std::string& directory) {
    const std::filesystem::path local = ResolveLocalPath(directory);
    std::error_code error;
    std::filesystem::create_directories(local, error);
    if (IsEnterableDirectory(local))
        return true;
    errno = error ? error.value() : ENOTDIR;
    return false;
}

bool createDirectoryReporting(const char* path, ErrorCodeWord code, bool quiet) {
    if (!path)
        return false;
    try {
        const std::string directory = directoryPartOf(path);
        if (directory.empty() || createLevels(directory))
            return true;
        throw CSystemResourcesError(StringId::kCannotCreateDirectory, directory.c_str());
    } catch (const COstraException& exception) {
        if (!quiet)
            ShowErrorText((exception.GetCode() & ~ErrorCode::kCategoryMask & ~ErrorCode::kBoxMask) |
                              code,
                          exception.GetMessageText().View());
    } catch (...) {
        if (!quiet)
            ReportLowMemory();
    }
    return false;
}

} // namespace

bool CreateDirectoryPath(const char* path, bool quiet) {
    return createDirectoryReporting(path, ErrorCode::kSystemResources, quiet);
}

bool CreateDirectoryForPath(const char* path, bool quiet) {
    return createDirectoryReporting(path, ErrorCode::kBoxOk | ErrorCode::kWindowResources, quiet);
}

bool MakeFullPath(CSafeString& path) {
    if (path.IsEmpty())
        return false;
    const std::string full = ResolveLocalPath(path.View()).string();
    if (full.size() >= PATH_MAX)
        return false;
    return path.Assign(full.c_str());
}

bool ChangeToDirectory(const char* path) {
    if (!path || !*path)
        return false;
    const PathParts parts = SplitPathParts(path);
    if (parts.directory.empty() && parts.name.empty() && parts.extension.empty())
        return !parts.drive.empty(); // a drive alone: its current folder is ours
    return SetWorkingFolder(path);
}

} // namespace ostra
