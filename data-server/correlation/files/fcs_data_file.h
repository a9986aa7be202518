// The correlation data file (".fcs"): the 56-character header, the form marker (CR LF: text,
// one zero byte: binary) and the container's key tree, ending in one zero byte.
//
// Writing builds the whole file in memory and then writes it to a temporary file beside the
// target, renamed over it at the end: a failure (a full disk) leaves the old file as it was, and
// a stop request before the end leaves no file at all. Texts are Windows-1252 in the file, in
// both forms; a text with a character that code page lacks is written with '?' in its place,
// and the user is told which.
//
// Reading trusts nothing of the file: see CFcsKeyTree for the bounds. A failure is reported
// once, as "\"<path>\"\nUnable to read from FCS-file."; a file shorter than 57 bytes is refused
// without a message.
#pragma once

#include <data-server/correlation/model/fcs_key_tree.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

class CFcsDataContainer;
class CFcsOperation;

inline constexpr std::string_view kFcsFileHeader =
    "Vebo Halmo Mirovane2 - measurement data file Version 2.0";
static_assert(kFcsFileHeader.size() == 56);
// Files above this size are not read.
inline constexpr std::size_t kMaxFcsFileBytes = std::size_t(1) << 31;

// The file's bytes for the container (empty after a reported failure or a stop).
std::string FormatFcsFile(CFcsDataContainer& container, const std::string& path, bool text,
                          FcsSaveFlags flags, CFcsOperation* progress);
// Writes the container to `path`, replacing a file there only once the new one is complete.
bool WriteFcsFile(CFcsDataContainer& container, const std::string& path, bool text,
                  FcsSaveFlags flags, CFcsOperation* progress);

// Reads the file's bytes into the container, which holds no data set yet.
bool ParseFcsFile(CFcsDataContainer& container, const std::string& path, std::string_view bytes,
                  CFcsOperation* progress);
bool ReadFcsFile(CFcsDataContainer& container, const std::string& path, CFcsOperation* progress);

// Writes the bytes to a temporary file beside `path` and renames it over `path`; a failure is
// reported as "\"<path>\"\nUnable to write to FCS-file." with the system's reason, and what
// stood at `path` stays.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// A string-table text with its one "%s" filled in.
std::string FcsMessage(std::uint32_t id, std::string_view argument);

// Tells the user that the file at `path` holds `text` with '?' in place of the characters its
// 8-bit code page lacks.
void ReportUnstorableText(const std::string& path, std::string_view text);

// The file starts with the correlation data file's header.
bool HasFcsFileHeader(std::string_view bytes);

} // namespace ostra
