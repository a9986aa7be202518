// Splitting a path into drive, directory, name and extension, and joining the four again.
#include <data-server/core/path_parts.h>

#include <cstring>

namespace ostra {

PathParts SplitPathParts(std::string_view path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const auto lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, lastSeparator + 1));
        path.remove_prefix(lastSeparator + 1);
    }
    const auto lastDot = path.rfind('.');
    if (lastDot != std::string_view::npos) {
        parts.extension = std::string(path.substr(lastDot));
        path = path.substr(0, lastDot);
    }
    parts.name = std::string(path);
    return parts;
}

std::string MakePathParts(const char* drive, const char* directory, const char* name,
                          const char* extension) {
    std::string path;
    if (drive && *drive) {
        path += drive[0];
        path += ':';
    }
    if (directory && *directory) {
        path += directory;
        if (!IsPathSeparator(path.back())) {
            const bool backslashesOnly =
                std::strchr(directory, '\\') && !std::strchr(directory, '/');
            path += backslashesOnly ? '\\' : '/';
        }
    }
    if (name)
        path += name;
    if (extension && *extension) {
        if (extension[0] != '.')
            path += '.';
        path += extension;
    }
    return path;
}

} // namespace ostra
