// The databases compiled into the data server: the empty user image database, one guided-mode
// database per hardware configuration (compiled in with ostra_guided: the empty image database
// with the delivered methods) and the empty dye database. A missing database file is made from
// one of them; an existing file is never replaced, whatever state it is in.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CSafeString;

inline constexpr const char* kEmptyUserDatabase = "EmptyUserDatabase";
inline constexpr const char* kFluorescenceDatabase = "FluorescenceDatabase";
// "GuidedModeDatabase%ld" is defined for these configuration numbers.
inline constexpr std::int32_t kGuidedModeConfigurations = 10;

// The name of the guided-mode database of a hardware configuration ("GuidedModeDatabase%ld");
// false when the text cannot be made.
OSTRA_EXPORT bool GuidedModeDatabaseName(CSafeString& out, std::int32_t configuration);

// Writes the named empty database to `path`, creating the folders above it. An existing file is
// kept and counts as a failure. Reports 0x12007066 "Internal program error loading database
// resource." for an unknown name or a database that cannot be written, 0x13007005 when memory
// runs out; the folder's own failure is reported by the folder code.
OSTRA_EXPORT bool CreateFromResource(const char* path, const char* resourceName);

// The empty user database at `path` (new databases and the target of an upgrade).
OSTRA_EXPORT bool CreateEmptyUserDatabase(const char* path);

// Makes sure a database file is there: an existing file that can be read is TRUE; a missing
// one is created from `resourceName`. A file that is there but
// cannot be used (not a file, no permission) is reported with 0x13007056 "Unable to open
// database. \n%s" and kept untouched: it is never taken for missing and overwritten.
OSTRA_EXPORT bool EnsureDatabaseFile(const char* path, const char* resourceName);
// The same with the name asked only when the file is missing (choosing it may be costly).
OSTRA_EXPORT bool EnsureDatabaseFile(const char* path,
                                     const std::function<std::string()>& resourceName);

// What an image database file is: missing; a database with its Recordings table; damaged (an
// empty file, one that is no database, one without that table); or there but not to be read
// now (no permission, locked by a writer), which is never taken for damaged.
enum class ImageDatabaseFile { Missing, Usable, Damaged, Unreadable };
OSTRA_EXPORT ImageDatabaseFile CheckImageDatabaseFile(const char* path);

// Moves a damaged file aside to the first free name "<name>.damaged-<n><extension>" beside it;
// that name, or empty when the file could not be moved.
OSTRA_EXPORT std::string SetFileAside(const char* path);

// The routine-mode database at `path`, readable once this returns true: a missing one is made
// from `resourceName`; a damaged one is kept aside under a new name, made afresh, and the user
// is told so once. An unreadable one is reported and kept untouched.
OSTRA_EXPORT bool EnsureRoutineModeDatabase(const char* path,
                                            const std::function<std::string()>& resourceName);

// An existing, readable image database for a reader: a missing file is reported, never made.
OSTRA_EXPORT bool EnsureExistingDatabase(const char* path);

} // namespace ostra
