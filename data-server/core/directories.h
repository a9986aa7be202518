// Creating directory paths, making paths absolute and changing the data server's current
// folder. None of them changes the process's current directory.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/ostra_export.h>

namespace ostra {

class CSafeString;

// Creates every level of the path's drive-and-directory part; a final name after the last
// separator is not created ("/data/run1/" and "/data/run1/image.kyr" create /data and
// /data/run1, "/data/run1" only /data). True when the directory exists afterwards and can be
// entered. Otherwise reports 0x03007067 "Can not create directory \"%s\"." with the directory
// (nothing when quiet) and returns false.
OSTRA_EXPORT bool CreateDirectoryPath(const char* path, bool quiet);

// The same with the code word of the profile functions: 0x14007067 (0x14207067 when quiet).
OSTRA_EXPORT bool CreateDirectoryForPath(const char* path, bool quiet);

// Replaces the path by its absolute form (relative paths below the data server's current
// folder, "." and ".." resolved, "/" separators); false when the path is empty or too long.
OSTRA_EXPORT bool MakeFullPath(CSafeString& path);

// Makes the absolute directory the data server's current folder; false for a null or empty
// path or a directory that cannot be entered. A drive alone ("C:") keeps the current folder.
OSTRA_EXPORT bool ChangeToDirectory(const char* path);

} // namespace ostra
