// Splitting a path into drive, directory, name and extension, and joining the four again, in the
// way the file code of the data server expects (both separators accepted).
#pragma once

#include <data-server/core/ostra_export.h>

#include <string>
#include <string_view>

namespace ostra {

struct PathParts {
    std::string drive;     // "C:" or empty
    std::string directory; // up to and including the last "\" or "/"
    std::string name;      // the file name before its last full stop
    std::string extension; // from the last full stop of the file name on, or empty
};

// "C:\data\image.kyr" gives "C:", "\data\", "image", ".kyr"; "/data/a.b.c" gives "", "/data/",
// "a.b", ".c"; a name without a full stop has no extension.
OSTRA_EXPORT PathParts SplitPathParts(std::string_view path);

// The parts joined; null or empty parts are left out. A drive gets its colon, a directory that
// does not end with a separator gets one (a "\" when it uses backslashes only, else "/"), and an
// extension without a leading full stop gets one.
OSTRA_EXPORT std::string MakePathParts(const char* drive, const char* directory, const char* name,
                                       const char* extension);

// True for "\" and "/".
inline bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace ostra
