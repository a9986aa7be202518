// The 16-bit TIFF file: one uncompressed little-endian image of 16-bit samples, one channel or
// red, green and blue, laid out so that the pixel data come first and the directory last.
//
//   offset              size            meaning
//   0                   2               "II"
//   2                   2               42 (u16)
//   4                   4               offset of the directory (u32)
//   8                   data            strips: rowsPerStrip rows each, the last of every plane
//                                       holding the rest; chunky RGB interleaves red, green, blue
//                                       u16 per pixel, planar RGB stores the red, green and blue
//                                       planes in that order, each in its own strips
//   arrays              8 x strips      only with more than one strip: StripByteCounts, then
//                                       StripOffsets (u32 each)
//   bits                6               only with RGB: BitsPerSample 16, 16, 16
//   directory           2 + 12n + 4     n = 10 (11 with RGB) entries: 254, 256, 257, 258, 259,
//                                       262, 273, 278, 279, 277, [284]; next directory 0
//
// rowsPerStrip = 8192 / width, at least 1 and at most the number of rows. SamplesPerPixel
// follows StripByteCounts: the directory is not in tag order, which other readers accept with a
// warning.
#pragma once

#include <data-server/files/formats/table/tiff_directory.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class InputFile;

struct Tiff16Layout {
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
    bool rgb = false;
    bool chunky = false;
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t stripsPerPlane = 0;
    std::uint32_t strips = 0;
    std::uint64_t rowBytes = 0;   // one stored row of one plane
    std::uint64_t planeBytes = 0; // rows x rowBytes
    std::uint64_t arraysAt = 0;   // StripByteCounts; StripOffsets follow
    std::uint64_t bitsAt = 0;
    std::uint64_t directoryAt = 0;
    std::uint64_t fileSize = 0;

    std::uint32_t StoredPlanes() const { return rgb && !chunky ? 3 : 1; }
    std::uint32_t Entries() const { return rgb ? 11 : 10; }
    // Where row `row` of stored plane `plane` starts.
    std::uint64_t RowAt(std::uint32_t plane, std::uint32_t row) const {
        return 8 + plane * planeBytes + row * rowBytes;
    }

    // None when the file would not fit 32-bit offsets or a side is 0.
    static std::optional<Tiff16Layout> Of(std::uint32_t width, std::uint32_t rows, bool rgb,
                                          bool chunky);
};

// Everything of the file but the pixel data: the 8-byte header, then (from arraysAt) the strip
// arrays, the bits and the directory up to the end of the file.
struct Tiff16Frame {
    std::vector<std::byte> header;
    std::vector<std::byte> tail;
};
Tiff16Frame MakeTiff16Frame(const Tiff16Layout& layout);

// What the reader takes from a file's first directory.
struct Tiff16Header {
    bool rgb = false;
    bool chunky = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool hasColorMap = false;
    std::uint32_t colorMap = 0; // tag 320's value field
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t stripsPerPlane = 0;
    // Offsets of the strips, every one checked to hold its full strip within the file.
    std::vector<std::uint32_t> stripOffsets;

    std::uint32_t Channels() const { return rgb ? 3 : 1; }
    std::uint64_t RowBytes() const { return std::uint64_t{width} * 2 * (rgb && chunky ? 3 : 1); }
    // Where row `row` of channel `channel` (planar and one channel) or of the pixels (chunky)
    // stands.
    std::uint64_t RowAt(std::uint32_t channel, std::uint32_t row) const;
};

// Reads rows firstRow .. firstRow + rows - 1 of stored plane `plane` of a file checked by
// ReadTiff16Header into `out`, one read for each run of rows that lie back to back in the file.
bool ReadTiff16Rows(InputFile& file, const Tiff16Header& header, std::uint32_t plane,
                    std::uint32_t firstRow, std::uint32_t rows, std::uint8_t* out);

// Reads and checks the first directory of a file: every count, offset and strip against the
// file's size, the sides against the image container's limits.
TiffRead ReadTiff16Header(InputFile& file, Tiff16Header& header);

// The shift that brings the largest value of a file into 2048..4095 (8-bit values x 16), from
// the OR of all its samples: positive shifts right, negative left.
int Tiff16ImportShift(std::uint16_t orOfSamples);

} // namespace ostra
