// Default locations of the data server's file kinds and bounded path functions.
#include <data-server/core/path_functions.h>

#include <data-server/core/directories.h>
#include <data-server/core/heap_strings.h>
#include <data-server/core/path_parts.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/working_folder.h>

#include <platform/base/paths.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace ostra {

namespace {

// The separator a folder text already uses, so that "C:\Prog\Bin" goes on with "\".
char separatorOf(const std::string& folder) {
    return folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\'
                                                                                           : '/';
}

// Copies at most size - 1 bytes and a terminator; true when the whole text fitted.
bool copyBounded(char* out, std::int32_t size, const std::string& text) {
    if (!out)
        return true;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return n == text.size();
}

} // namespace

bool GetDefaultFileSpec(CSafeString& out, const char* subdirectory, const char* name,
                        const char* extension) {
    std::string folder = platform::programFolder().string();
    if (folder.empty())
        return false;
    const char separator = separatorOf(folder);
    if (!IsPathSeparator(folder.back()))
        folder += separator;
    folder += subdirectory ? subdirectory : "";
    folder += separator;
    folder += name ? name : "";
    folder += extension ? extension : "";
    return out.Assign(std::string_view(folder));
}

bool GetDefaultFilterKernelFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "FILTER", "*", ".krn");
}
bool GetDefaultPaletteFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "PALETTE", "*", ".lut");
}
bool GetDefaultRenderFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "GLRENDER", "*", ".rnd");
}
bool GetDefaultRoiFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "ROIS", "*", ".rls");
}
bool GetDefaultCameraFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "CAMERA", "*", ".ccf");
}
bool GetDefaultDatabaseFilterFileSpec(CSafeString& out) {
    return GetDefaultFileSpec(out, "DBFILTER", "*", ".dfl");
}
bool GetGuidedModeDatabasePath(CSafeString& out) {
    return GetDefaultFileSpec(out, "GUIDED", "Guided", ".mdb");
}
bool GetFluorescenceDatabasePath(CSafeString& out) {
    return GetDefaultFileSpec(out, "GUIDED", "Fluor", ".mdb");
}
bool GetMethodsDatabasePath(CSafeString& out) {
    return GetDefaultFileSpec(out, "METHODS", "Methods", ".mdb");
}

char* GetHomeDirectory() {
    const char* drive = std::getenv("HOMEDRIVE");
    const char* path = std::getenv("HOMEPATH");
    if (drive && path) {
        char joined[kMaxPathBuffer];
        const std::string boundedDrive(drive, ::strnlen(drive, 2));
        const std::string boundedPath(path, ::strnlen(path, 259));
        MakePathBounded(joined, boundedDrive.c_str(), boundedPath.c_str(), nullptr, nullptr);
        return DuplicateString(joined);
    }
    const char* home = std::getenv("HOME");
    return home ? DuplicateString(home) : nullptr;
}

char* GetCurrentDirectoryAlloc() {
    return DuplicateString(GetWorkingFolder().c_str());
}

char* GetImagesDirectory() {
    return DuplicateString((GetWorkingFolder() + "/IMAGES").c_str());
}

bool MakePathBounded(char* out, const char* drive, const char* directory, const char* name,
                     const char* extension) {
    if (!out)
        return false;
    std::size_t needed = drive && *drive ? std::strlen(drive) + 6 : 5;
    for (const char* part : {directory, name, extension})
        if (part && *part)
            needed += std::strlen(part) + 1;
    const std::string joined = MakePathParts(drive, directory, name, extension);
    copyBounded(out, kMaxPathBuffer, joined);
    return needed <= static_cast<std::size_t>(kMaxPathBuffer) &&
           joined.size() < static_cast<std::size_t>(kMaxPathBuffer);
}

bool SplitPathBounded(const char* path, char* drive, char* directory, char* name, char* extension) {
    for (char* out : {drive, directory, name, extension})
        if (out)
            *out = 0;
    if (!path)
        return false;
    const PathParts parts = SplitPathParts(path);
    bool fitted = copyBounded(drive, kDriveBuffer, parts.drive);
    fitted = copyBounded(directory, kPathPartBuffer, parts.directory) && fitted;
    fitted = copyBounded(name, kPathPartBuffer, parts.name) && fitted;
    fitted = copyBounded(extension, kPathPartBuffer, parts.extension) && fitted;
    return fitted;
}

bool MakeFullPathAlloc(char*& variable) {
    if (IsEmptyString(variable))
        return false;
    CSafeString path(variable);
    if (!MakeFullPath(path))
        return false;
    char* full = DuplicateString(path.GetString());
    if (!full)
        return false;
    return AttachStringLocked(variable, full, nullptr);
}

} // namespace ostra
