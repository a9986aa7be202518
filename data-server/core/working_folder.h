// The data server's current folder: where relative paths are resolved and where a change of
// directory leads. It is the data server's own: the process's current directory is never
// changed, since other threads and libraries of the process rely on it.
#pragma once

#include <data-server/core/ostra_export.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace ostra {

// Starts as the process's current directory. Thread-safe.
OSTRA_EXPORT std::string GetWorkingFolder();
// Makes an existing folder that can be entered the working folder (made absolute first); false
// otherwise, and the working folder stays.
OSTRA_EXPORT bool SetWorkingFolder(std::string_view path);

// A path as stored or typed ("\" or "/", perhaps a drive letter, which is ignored), as a path
// of this system: relative paths are taken below the working folder.
OSTRA_EXPORT std::filesystem::path ResolveLocalPath(std::string_view path);

// True for an existing folder that the process may enter.
OSTRA_EXPORT bool IsEnterableDirectory(const std::filesystem::path& path);

} // namespace ostra
