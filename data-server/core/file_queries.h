// Questions about files, folders and drives, and finding a file name that is not taken yet.
// None of them changes the process's current directory.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CSafeString;

// Drive kinds, with the numbers callers compare with.
inline constexpr std::uint32_t DRIVE_UNKNOWN = 0;
inline constexpr std::uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr std::uint32_t DRIVE_REMOVABLE = 2;
inline constexpr std::uint32_t DRIVE_FIXED = 3;
inline constexpr std::uint32_t DRIVE_REMOTE = 4;
inline constexpr std::uint32_t DRIVE_CDROM = 5;
inline constexpr std::uint32_t DRIVE_RAMDISK = 6;

// True when the path has a name part, no file of that name exists, and one can be created
// there (tried with a probe file that is removed at once).
OSTRA_EXPORT bool IsNewFileName(const char* path);

// A new file name in the folder of `folderPattern` ("/x/ROIS/*.rls"): the base name (cleared of
// characters not allowed in file names) with the extension when that is new, else the base name
// followed by 1, 2, ... 32766; when all are taken and the base name is longer than 4
// characters, its first 4 characters are tried the same way. The folder is created when
// missing (quietly). out := the full path; false when no name is found.
OSTRA_EXPORT bool MakeUniqueFileName(CSafeString& out, const char* folderPattern,
                                     const char* extension, const char* baseName);

// What a path that a reader is given names: a regular file with bytes in it, nothing, something
// else (a folder, a device, a pipe: reading it would block or never end), or an empty file. Asked
// without opening the path, so that it never blocks.
enum class ReadableFile { kRegular, kMissing, kNotRegular, kEmpty };
OSTRA_EXPORT ReadableFile CheckReadableFile(const char* path);
// Opens a regular file for reading without ever blocking on it: -1 with errno EINVAL for
// anything that is not a regular file, else with the error of the open. The descriptor reads
// blocking, as any file does; `size`, when given, receives the file's size as it was opened.
OSTRA_EXPORT int OpenRegularFileForReading(const char* path, std::uint64_t* size = nullptr);
// A regular file's bytes, read whole through OpenRegularFileForReading when it holds at most
// `mostBytes`; else nothing, and `fault` says why.
enum class WholeFileFault { kNone, kCannotOpen, kTooLarge, kCannotRead };
OSTRA_EXPORT std::optional<std::string>
ReadWholeRegularFile(const char* path, std::uint64_t mostBytes, WholeFileFault& fault);

// True when the path names a folder that can be entered.
OSTRA_EXPORT bool DirectoryExists(const char* path);
// True when the file exists and nobody may write it (no write permission bit set).
OSTRA_EXPORT bool IsReadOnlyFile(const char* path);
// The low 32 bits of the file's size; 0 when it does not exist.
OSTRA_EXPORT std::uint32_t GetFileSizeByName(const char* path);
// The kind of file system that holds the path (DRIVE_FIXED, DRIVE_REMOTE, DRIVE_CDROM,
// DRIVE_RAMDISK); DRIVE_NO_ROOT_DIR when nothing of it exists; DRIVE_UNKNOWN for an empty path.
OSTRA_EXPORT std::uint32_t GetPathDriveType(const char* path);
// Free bytes available to the user on the file system of the path; 0 when it cannot be asked.
OSTRA_EXPORT std::uint64_t GetPathFreeSpace(const char* path);

} // namespace ostra
