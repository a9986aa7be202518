// The Thumbnail column of a recording: a BMP file wrapped as an embedded "Paintbrush Picture"
// object, n + 90 bytes for a BMP file of n bytes (n from the file header's size field).
//
// Layout (little-endian):
//   offset  size  value
//        0     2  0x1C15, object header signature
//        2     2  46, object header size
//        4     4  2, embedded object
//        8     2  19, length of the name
//       10     2  7, length of the class
//       12     2  20, offset of the name
//       14     2  39, offset of the class
//       16     4  -1
//       20    19  "Paintbrush Picture\0"
//       39     7  "PBrush\0"
//       46     4  0x0501, object stream version         <- the object stream starts here
//       50     4  2, format: embedded
//       54     4  7, class name length
//       58     7  "PBrush\0"
//       65     4  0, topic name length
//       69     4  0, item name length
//       73     4  n, native data size
//       77     n  the BMP file ("BM" file header, bitmap info, bits)
//   77 + n     4  0x0501
//   81 + n     4  0, no presentation data
//   85 + n     1  0xAA
//   86 + n     4  0
//
// The reader takes the object stream at the offset the header's size field gives and walks it
// field by field: every length is checked against the end of the block before use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CDaoRecordAccess;

inline constexpr std::size_t kThumbnailOverhead = 90;

// The column value for a BMP file; nothing when the block is no BMP file or shorter than the
// size its header gives (only that many bytes are wrapped).
std::optional<std::vector<std::uint8_t>> MakeThumbnailColumn(std::span<const std::uint8_t> bmp);

// The BMP file of a column value; nothing for a wrong signature, a malformed object stream, a
// native block of 13 bytes or less, one that is not a BMP file or shorter than its header says.
std::optional<std::vector<std::uint8_t>> ParseThumbnailColumn(std::span<const std::uint8_t> value);

// Writes the column of the current record (inside AddNew or Edit); false for a block that is no
// BMP file or a failed write.
bool WriteThumbnailColumn(CDaoRecordAccess& records, std::span<const std::uint8_t> bmp,
                          const char* column);

// The thumbnail of a recording in an image database; nothing when the database, the row or a
// valid thumbnail is missing.
std::optional<std::vector<std::uint8_t>> ReadThumbnailFromDatabase(const char* path,
                                                                   std::int32_t idRecording);

} // namespace ostra
