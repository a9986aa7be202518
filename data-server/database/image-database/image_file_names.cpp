// Database-relative image file names and new image file names.
#include <data-server/database/image-database/image_file_names.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/path_parts.h>
#include <data-server/core/safe_string.h>

#include <platform/base/paths.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ostra {

namespace {

constexpr std::int32_t kLastNumber = 2046;
constexpr std::size_t kShortNameLength = 4;
// An image folder is added only to folders short enough to keep the path within bounds.
constexpr std::size_t kLongestFolderForImages = 245;
constexpr const char* kImageExtension = ".kyr";

// The drive and folder of a database path, up to and including its last separator.
std::string FolderOf(const char* databasePath) {
    const PathParts parts = SplitPathParts(databasePath ? databasePath : "");
    return parts.drive + parts.directory;
}

// The separator the folder already uses: "\\" only for folders written with it alone.
char SeparatorOf(const std::string& folder) {
    const bool backslashes = folder.find('\\') != std::string::npos;
    // "C:\data\" gives a backslash; a mixed "C:\data/x\", a folder with slashes only and an empty
    // folder all give '/'.
    return backslashes && folder.find('/') == std::string::npos ? '\\' : '/';
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then simply compares unequal. The
    // comparison is case-sensitive.
    return text.substr(0, prefix.size()) == prefix;
}

// Every result goes out through here, so running out of memory is reported in one place and
// callers just pass the false on.
bool Assigned(CSafeString& out, std::string_view text) {
    if (out.Assign(text))
        return true;
    ReportLowMemory();
    return false;
}

bool FileExists(const std::string& path) {
    // The error_code overload keeps a failed query from throwing.
    std::error_code error;
    return std::filesystem::exists(platform::pathFromStored(path), error);
}

// The first of `name`, `name`1 ... `name`2046 that no file has.
bool FindFreeName(CSafeString& out, const std::string& folder, const std::string& name) {
    for (std::int32_t i = 1; i <= kLastNumber; ++i) {
        const std::string path = folder + name + std::to_string(i) + kImageExtension;
        if (!FileExists(path))
            return Assigned(out, path);
    }
    return false;
}

} // namespace

// Reverses MakeDatabaseRelativePath. A name without the prefix, or any name when no database path
// is given, is passed through unchanged.
bool ExpandDatabasePath(CSafeString& out, const char* storedName, const char* databasePath) {
    if (!storedName || !*storedName)
        return false;
    const std::string_view name(storedName);
    const std::string_view prefix(kDatabasePathPrefix);
    if (!databasePath || !*databasePath || !StartsWith(name, prefix))
        return Assigned(out, name);
    // The folder already ends in its separator, so the rest of the name is joined directly.
    return Assigned(out, FolderOf(databasePath) + std::string(name.substr(prefix.size())));
}

bool MakeDatabaseRelativePath(CSafeString& out, const char* databasePath, const char* fileName) {
    const std::string_view name(fileName ? fileName : "");
    const std::string folder = databasePath && *databasePath ? FolderOf(databasePath) : "";
    // Because the folder includes its last separator, /data/a/ does not match /data/ab/x.kyr.
    // Files outside the folder keep their full name.
    if (folder.empty() || !StartsWith(name, folder))
        return Assigned(out, name);
    return Assigned(out, kDatabasePathPrefix + std::string(name.substr(folder.size())));
}

// Tries the plain name first, then numbered ones, then numbered ones on a shortened name. For
// "sample" that is sample.kyr, sample1.kyr to sample2046.kyr, then samp1.kyr onwards. An empty
// name goes straight to the numbers, as in 1.kyr.
bool MakeUniqueImageFileName(CSafeString& out, const char* wantedName, const char* databasePath,
                             bool imageFolder) {
    CSafeString cleared(wantedName ? wantedName : "");
    if (!cleared.RemoveInvalidFileNameChars())
        return false;
    const std::string name(cleared.View());
    std::string folder = FolderOf(databasePath);
    // The length is measured before the addition: a folder of 245 characters ending in a separator
    // grows to 252. A longer one is used as it is, without the subfolder.
    if (imageFolder && folder.size() <= kLongestFolderForImages) {
        const char separator = SeparatorOf(folder);
        if (!folder.empty() && !IsPathSeparator(folder.back()))
            folder += separator;
        folder += "IMAGES";
        folder += separator;
    }
    if (!name.empty()) {
        const std::string path = folder + name + kImageExtension;
        if (!CreateDirectoryPath(path.c_str(), false))
            return false;
        if (IsNewFileName(path.c_str()))
            return Assigned(out, path);
    }
    if (FindFreeName(out, folder, name))
        return true;
    // A name of four characters or fewer would only repeat the search that has just failed, so it
    // ends here with false.
    return name.size() > kShortNameLength &&
           FindFreeName(out, folder, name.substr(0, kShortNameLength));
}

// Tells whether the file lies in the database's folder or at any depth below it; the database
// itself does not count.
bool IsImageFileOfDatabase(const char* file, const char* databasePath) {
    namespace fs = std::filesystem;
    if (!file || !*file || !databasePath || !*databasePath)
        return false;
    std::error_code error;
    // Both paths are resolved before comparing, so links and ".." cannot make an outside file look
    // like an inside one. The weak form also accepts paths whose last parts do not exist.
    const fs::path database = fs::weakly_canonical(platform::pathFromStored(databasePath), error);
    if (error || database.empty())
        return false;
    const fs::path folder = database.parent_path();
    const fs::path path = fs::weakly_canonical(platform::pathFromStored(file), error);
    if (error || path == database)
        return false;
    // Compares whole path components, not characters. With folder /data/a, the file
    // /data/a/IMAGES/x.kyr uses up the folder and stops at IMAGES, giving true; /data/ab/x.kyr
    // differs at "ab", giving false.
    const auto [end, inside] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // The second condition rejects the folder itself, which matches fully but has nothing left
    // after it.
    return end == folder.end() && inside != path.end();
}

} // namespace ostra
