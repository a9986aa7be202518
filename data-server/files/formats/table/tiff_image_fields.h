// The fields of an uncompressed image that the readers of the TIFF entries take from a file's
// first directory: its sides, bits, compression, colour model, strips and colour map. Each
// reader then checks them against its own layout.
#pragma once

#include <data-server/files/formats/table/tiff_directory.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostra {

class InputFile;

struct TiffImageFields {
    std::vector<TiffDirectoryEntry> entries;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<std::uint32_t, 3> bits{}; // one value stands for all three
    std::uint32_t compression = 1;       // none
    std::uint32_t photometric = 1;       // black is zero
    std::uint32_t samples = 1;
    std::uint32_t planar = 1; // chunky
    std::optional<std::uint32_t> rowsPerStrip;
    std::optional<TiffDirectoryEntry> stripOffsets; // the last LONG one with offsets
    std::optional<TiffDirectoryEntry> colorMap;
};

// Sees each entry once its field is taken; false refuses the file as not of the format.
using TiffFieldCheck = std::function<bool(const TiffDirectoryEntry&, const TiffImageFields&)>;

// Reads the first directory and takes the fields from its entries, a later entry of a tag over
// an earlier one. BitsPerSample of three values must be SHORTs inside the file.
TiffRead ReadTiffImageFields(InputFile& file, TiffImageFields& fields,
                             const TiffFieldCheck& check = {});

} // namespace ostra
