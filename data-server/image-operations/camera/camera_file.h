// What both kinds of camera settings file share: the folder they are kept in, the list of files
// found there, and reading one whole.
//
// Both kinds are ".ccf" files in the folder "CAMERA" beside the program. New files are written
// into the writable copy of that folder (the program's, else the user's); the lists hold the
// files of the user's folder and then those of the program's folder (a file name in both counts
// once, the user's copy).
#pragma once

#include <data-server/core/file_queries.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CSafeString;

inline constexpr const char* kCameraFolder = "CAMERA";
inline constexpr const char* kCameraExtension = ".ccf";
// A settings file is a few hundred bytes; a larger one is refused unread.
inline constexpr std::size_t kMostCameraFileBytes = 1024 * 1024;

// "<writable CAMERA folder>/*.ccf".
std::string CameraFolderPattern();

// Every ".ccf" file of the user's and the program's CAMERA folder, in the order of their names.
std::vector<std::string> ListCameraFiles();

// Why reading a file whole failed.
using CameraFileFault = WholeFileFault;

// The whole file, opened without blocking on anything that is not a regular file; nothing and
// the fault when it cannot be read or is larger than kMostCameraFileBytes.
std::optional<std::string> ReadCameraFile(const char* path, CameraFileFault& fault);

// A new file name in the folder of `pattern` for a configuration named `name` (DECISIONS: no
// separators, "..", control characters, nor an empty name): the name with ".ccf" when that is
// new, else followed by 1, 2, ... False when the name is refused (`refused` then holds the
// message) or no new name can be made.
bool MakeCameraFileName(CSafeString& out, const std::string& pattern, std::string_view name,
                        std::string& refused);

// Reading little-endian words out of a file's bytes; the caller checks the size first.
std::uint32_t LoadU32(std::string_view bytes, std::size_t offset);
void AppendU32(std::string& out, std::uint32_t value);

} // namespace ostra
