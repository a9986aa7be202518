// Database filter files (".dfl"): a named list of record filter conditions, kept in the folder
// DBFILTER beside the program (written there when writable, else in the user's data folder;
// read from the user's folder first).
//
// Layout (Windows-1252 text):
//   the filter name (no terminator)
//   for each condition: CR LF, then its five parts (conjunction, negation, field, operator,
//   value) separated by one TAB each; an empty part is written as nothing
//   one zero byte
// A file above 1 MiB or with more than 1000 conditions is not a filter file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CSafeString;
class CTextTable;

inline constexpr const char* kFilterFolder = "DBFILTER";
inline constexpr const char* kFilterExtension = ".dfl";
inline constexpr std::size_t kLargestFilterFile = 1 << 20;
inline constexpr std::int32_t kMostFilterConditions = 1000;

// The bytes of a filter file.
std::string FilterFileBytes(const char* name, const CTextTable& conditions);
// Reads the conditions from a file's bytes; null when they are no filter file.
std::unique_ptr<CTextTable> ParseFilterFile(std::string_view bytes, std::string& name);

// Writes the file through a temporary file renamed over it. Reports 0x120070A5 for a missing
// argument, 0x7E06 for conditions the reader would refuse (none, more than 1000 or above 1 MiB),
// 0x1310700F when it cannot be created and 0x131070A6 when it cannot be written.
bool WriteFilterFile(const char* path, const char* name, const CTextTable* conditions);
// Reads a file; null (reported, quietly with `quiet`) when it cannot be read (0x131070A9) or is
// no filter file (0x130070A7).
std::unique_ptr<CTextTable> ReadFilterFile(const char* path, CSafeString& name, bool quiet);

// A saved filter: its name and its file.
struct SavedFilter {
    std::string name;
    std::string path;
};

// Every filter file that reads, from the user's DBFILTER folder, then from the program's (a file
// of the same name in both counts once, the user's); in the order of their file names.
std::vector<SavedFilter> ListSavedFilters();

// A new file for a filter of this name in the folder where filters are written (created when
// missing). The name must be usable as a file name (no separators, "..", control characters,
// not empty); a refused name is reported 0x7E02 with the reason, a name that gives no file
// 0x130070A4.
bool MakeFilterFileName(CSafeString& out, const char* name);

} // namespace ostra
