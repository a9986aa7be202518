// The names of recordings' image files in an image database: stored relative to the database's
// folder as "%DatabasePath%\..." where they lie below it, and new names that no file has yet.
#pragma once

#include <cstdint>

namespace ostra {

class CSafeString;

inline constexpr const char* kDatabasePathPrefix = "%DatabasePath%\\";

// A stored file name as a path: "%DatabasePath%\rest" becomes the database's drive and folder
// followed by the rest; any other name, or no database path, leaves the name as it is. False for
// an empty name (and, reported, when memory runs out).
bool ExpandDatabasePath(CSafeString& out, const char* storedName, const char* databasePath);

// The form a file name is stored in: "%DatabasePath%\rest" when the name begins with exactly the
// database's drive and folder (letter case counts), else the name itself. Reports running out
// of memory.
bool MakeDatabaseRelativePath(CSafeString& out, const char* databasePath, const char* fileName);

// A new image file name beside the database (below its "IMAGES" folder with `imageFolder`): the
// wanted name cleared of characters a file name may not hold, with ".kyr", when that file does
// not exist and can be made; else the name followed by 1 ... 2046; when all are taken and the
// name has 5 characters or more, its first 4 characters the same way. The folders are created.
// Whether `file` lies inside the folder of the database at `databasePath` (or below it) and is
// not the database itself: only such files belong to the database and go with its rows.
bool IsImageFileOfDatabase(const char* file, const char* databasePath);

bool MakeUniqueImageFileName(CSafeString& out, const char* wantedName, const char* databasePath,
                             bool imageFolder);

} // namespace ostra
