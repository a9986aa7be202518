// What the backup categories share: the copy step every saved or restored file goes through,
// and the ini values and paths they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resquire {

class CBackupJob;

// Copies `source` over `destination` (made writable first when it is read-only) and reports
// the copy line: "ok", or "error" with one error counted. A database is copied through SQLite:
// into an existing database its pages are restored in place, so that programs holding the file
// read the new content; otherwise a new file is written beside the destination and renamed
// over it.
bool copyItem(CBackupJob& job, const std::string& source, const std::string& destination,
              std::uint32_t& errors);

// The file's length, nothing when it cannot be opened for reading.
std::optional<std::uint64_t> readableFileLength(const std::string& path);

// An ini value read into a buffer of `bufferSize` characters.
std::string iniText(const std::string& iniFile, std::string_view section, std::string_view key,
                    std::string_view fallback, std::size_t bufferSize);
constexpr std::size_t kPathBuffer = 260;
constexpr std::size_t kEntryBuffer = 256;

// The names "0" ... "Number - 1" of a section, read with the file once, and its Number (-1 when
// missing); false, with no names, when one of them is empty.
bool readNumberedList(const std::string& iniFile, std::string_view section,
                      std::vector<std::string>& names, std::int32_t& number);

// A folder the ini names: one beginning with "\" below the installation folder (empty when
// that is not found), any other as it stands; "/" separators.
std::string iniFolder(CBackupJob& job, const std::string& value);

// "<folder>/<name>", the name with "/" separators.
std::string inFolder(std::string_view folder, std::string_view name);

// True when a listed name stays inside its folder: not absolute, no ".." part.
bool staysInside(std::string_view name);

} // namespace resquire
