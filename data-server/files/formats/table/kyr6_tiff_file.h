// The previous generation's image file: an uncompressed little-endian TIFF of 8-bit samples whose
// only directory may carry a 416-byte information block behind tag 34412.
//
//   offset        size                 meaning
//   0             2                    "II"
//   2             2                    42 (u16)
//   4             4                    8: offset of the directory (u32)
//   8             2 + 12n + 4          n entries in tag order: 254, 256, 257, 258, 259, 262, 271,
//                                      272, 273, 277, 279, [284 with RGB], 305, [320 when the
//                                      display table is not the identity], [34412 with a block];
//                                      next directory 0
//   behind it     values               the values over four bytes, in entry order, unaligned
//   (odd end)     1                    a zero byte to an even offset
//   data          width x rows x 1|3   one strip, or one strip per colour plane (planar RGB)
//   data end      up to the file size  zeros: the size is fixed before the data are written
//
// A file of a window bitmap is always RGB, has no colour map, and in chunky order gives
// BitsPerSample as one value (8) in the entry.
//
// Information block (416 bytes, the bytes not listed zero):
//   0 u16 0x494C   2 u16 version 2   4 u32 flags   8 u16 samples   10 u16 lines
//   24 u32 number of the image in an exported set   32, 36, 40 f32 voxel sizes x, y, z in um
//   (with flag bit 5 the z value is the time of stack 1 in seconds).
// Flags: bits 0-3 5 x the channels written, bit 4 animation data, bit 5 series of frames in time,
// bit 7 several planes; readers also know bit 8 (line scan) and bit 9 (single samples).
#pragma once

#include <data-server/files/formats/table/tiff_directory.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class InputFile;

inline constexpr std::size_t kKyr6BlockSize = 416;
inline constexpr std::uint16_t kKyr6BlockMagic = 0x494C;

namespace Kyr6Flag {
inline constexpr std::uint32_t kChannelsMask = 0x0F;
inline constexpr std::uint32_t kAnimation = 1U << 4;
inline constexpr std::uint32_t kTimeSeries = 1U << 5;
inline constexpr std::uint32_t kPlanes = 1U << 7;
inline constexpr std::uint32_t kLineScan = 1U << 8;
inline constexpr std::uint32_t kSingleSamples = 1U << 9;
} // namespace Kyr6Flag

struct Kyr6Block {
    std::uint32_t flags = 0;
    std::uint16_t samples = 0;
    std::uint16_t lines = 0;
    std::uint32_t imageNumber = 0;
    float voxelX = 0; // um
    float voxelY = 0;
    float voxelZ = 0; // um, or seconds with the time-series flag

    std::array<std::byte, kKyr6BlockSize> ToBytes() const;
};

// Stores one entry at `cursor`; a value over four bytes (BYTE or ASCII over 4, SHORT over 2,
// LONG over 1, every RATIONAL) is replaced by `dataOffset`, which then moves past it.
void AddTiffEntry(std::byte* bytes, std::size_t& cursor, std::uint32_t& dataOffset,
                  std::uint16_t type, std::uint16_t tag, std::uint32_t count, std::uint32_t value);

struct Kyr6WriteLayout {
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
    bool rgb = false;
    bool planar = false;
    bool colorMap = false;
    bool bitsArray = false;    // BitsPerSample as three values (8, 8, 8) behind the directory
    std::size_t blockSize = 0; // 0: no block

    std::uint32_t entries = 0;
    std::uint32_t dataAt = 0;
    std::uint64_t planeBytes = 0; // one strip
    std::uint64_t fileSize = 0;

    // None when the file would not fit 32-bit offsets or a side is 0.
    static std::optional<Kyr6WriteLayout> Of(std::uint32_t width, std::uint32_t rows, bool rgb,
                                             bool chunky, bool colorMap, std::size_t blockSize);
    // The file of a 24-bit window bitmap: always RGB, without colour map, and with one
    // BitsPerSample value when chunky.
    static std::optional<Kyr6WriteLayout> OfBitmap(std::uint32_t width, std::uint32_t rows,
                                                   bool chunky, std::size_t blockSize);
    std::uint32_t Strips() const { return planar ? 3 : 1; }

private:
    static std::optional<Kyr6WriteLayout> Sized(std::uint32_t width, std::uint32_t rows, bool rgb,
                                                bool chunky, bool colorMap, std::size_t blockSize,
                                                bool bitsArray);
};

// Header, directory and values up to the pixel data. `map` holds 768 values (red, green, blue)
// when the layout has a colour map; `block` the information block when it has one.
std::vector<std::byte> MakeKyr6Frame(const Kyr6WriteLayout& layout,
                                     std::span<const std::uint16_t> map,
                                     std::span<const std::byte> block);

enum class Kyr6Kind : std::int32_t {
    kChunkyRgb = 1,
    kPlanarRgb = 2,
    kOneSample = 3,
};

struct Kyr6Header {
    Kyr6Kind kind = Kyr6Kind::kOneSample;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t firstStrip = 0;
    // Where the planes of a planar file start: each its own strip, or back to back from the first
    // when the file lists one strip only.
    std::array<std::uint64_t, 3> planeStarts{};
    std::uint32_t colorMapCount = 0;
    std::uint32_t colorMapOffset = 0;
    std::uint32_t flags = 0; // bits 4, 5, 8 and 9 of the block
    double voxelX = 1e-6;    // metres
    double voxelY = 1e-6;
    double voxelZ = 1e-5;

    std::uint32_t Channels() const { return kind == Kyr6Kind::kOneSample ? 1 : 3; }
    std::uint64_t PixelBytes() const { return std::uint64_t{width} * height * Channels(); }
    // Where the rows of channel `c` start: its plane for a planar file, else the one strip.
    std::uint64_t ChannelStart(std::uint32_t c) const {
        return kind == Kyr6Kind::kPlanarRgb ? planeStarts[c] : firstStrip;
    }
    // Whether every byte of the pixel data lies in a file of `size` bytes.
    bool PixelsWithin(std::uint64_t size) const;
};

// Reads and checks the directory against the file's size and the sides against the image
// container's limits. The pixel data and the colour map are checked by their users.
TiffRead ReadKyr6Header(InputFile& file, Kyr6Header& header);

} // namespace ostra
