// CFilePath: a path held whole and split into drive, directory, name and extension.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/core/safe_string.h>

namespace ostra {

// The directory part keeps its leading and trailing separator, the extension its full stop.
// Drives ("C:") are kept as text; the file system ignores them. Each operation returns false
// when memory runs out or the query fails, and leaves the parts it did not reach as they were.
class OSTRA_EXPORT CFilePath {
public:
    CSafeString m_fullPath;
    CSafeString m_drive;
    CSafeString m_directory;
    CSafeString m_name;
    CSafeString m_extension;

    bool SetPath(const char* path) { return m_fullPath.Assign(path); }
    // Full path := drive + directory + name + extension.
    bool MakePath();
    // Drive, directory, name and extension := the parts of the full path.
    bool SplitPath();
    // Full path := the file of the module that holds `addressInModule` (a function or object of
    // it); null: the running program's executable.
    bool SetModuleFileName(const void* addressInModule = nullptr);
    // Full path := the data server's current folder.
    bool GetCurrentDirectory();
    // Makes the full path the data server's current folder; false when it cannot be entered.
    bool SetCurrentDirectory();
};

} // namespace ostra
