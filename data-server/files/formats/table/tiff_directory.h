// Reading the first directory of a little-endian TIFF file: the header and the entries, both
// checked to lie inside the file, with the value field read by the entry's type.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class InputFile;

struct TiffDirectoryEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> field{};

    // The value field as BYTE, SHORT or LONG by the entry's type.
    std::uint32_t Value() const;
    // The value field as a 32-bit offset.
    std::uint32_t Offset() const;
};

enum class TiffRead {
    kOk,
    kNotThisFormat,
    kUnreadable,
};

// "II", 42 and the first directory, all inside the file.
TiffRead ReadTiffDirectory(InputFile& file, std::vector<TiffDirectoryEntry>& entries);

} // namespace ostra
