// The data of records dragged between database windows, the registered clipboard format
// "KYR710 Database Image": a binary property archive of
//   record  kind    meaning
//   1       string  full path of the source image database
//   2       long    number of records N (1 ... 100000)
//   3 ...   long    N values of IDRecording
// and nothing after them. The block may come from any process: it is read with bounds first
// (its size, the path's length, N against the records that follow).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// The format's name as registered, and the MIME type it travels under on the clipboard and in
// drags.
inline constexpr char kDatabaseRecordFormatName[] = "KYR710 Database Image";
inline constexpr char kDatabaseRecordMimeType[] = "application/x-kyr710-database-image";

inline constexpr std::int32_t kMostDroppedRecords = 100000;
inline constexpr std::size_t kMostDroppedPathLength = 4096;
// A string record of the longest path, the count and the largest number of long records
// (each record: 4 bytes tag, 4 bytes size, then the data).
inline constexpr std::size_t kMostDropBlockBytes =
    (8 + kMostDroppedPathLength + 1) + 12 + 12 * std::size_t(kMostDroppedRecords);

struct DroppedRecords {
    std::string sourcePath;
    std::vector<std::int32_t> ids;
};

// The block that carries these records; empty when they cannot be written (more than
// kMostDroppedRecords, a path longer than kMostDroppedPathLength).
std::vector<std::uint8_t> MakeRecordDropBlock(const char* sourcePath,
                                              std::span<const std::int32_t> ids);

// Reads a block from outside. False with `why` set to the reason a person can read ("the dragged
// data do not read", ...) when the block is not one of the layout above.
bool ReadRecordDropBlock(std::span<const std::uint8_t> block, DroppedRecords& records,
                         std::string& why);

} // namespace ostra
