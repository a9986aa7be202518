// PackedBitmap: a device-independent bitmap in one block (header, colour table, pixel rows), the
// form in which the picture codecs exchange pixels, and the conversions applied to it.
//
// Layout of the block (little-endian):
//   offset  size          field
//   0       4             header size (40)
//   4       4             width (i32)
//   8       4             height (i32; positive: rows bottom-up, negative: top-down)
//   12      2             planes (1)
//   14      2             bits per pixel
//   16      4             compression (0 none, 1 RLE8, 2 RLE4)
//   20      4             image size in bytes
//   24      4             horizontal pixels per metre (i32)
//   28      4             vertical pixels per metre (i32)
//   32      4             colours used
//   36      4             colours important
//   40      4 x entries   colour table: blue, green, red, 0
//   then    image size   pixel rows, each padded to 4 bytes
//
// Every function checks the header, colour table and rows against the block's size in 64-bit
// arithmetic before touching them, returns a new bitmap (or null when the input does not qualify
// or memory runs out) and never frees its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostra {

struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

inline constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
inline constexpr std::int32_t kBitmapPixelsPerMetre = 2953; // 75 dots per inch
// The image container's largest side: readers refuse anything wider or higher before allocating.
inline constexpr std::int64_t kMaxBitmapSide = 8192;
inline constexpr std::uint32_t kBitmapRgb = 0;
inline constexpr std::uint32_t kBitmapRle8 = 1;
inline constexpr std::uint32_t kBitmapRle4 = 2;

// Bytes of one pixel row: ((bits x width + 31) / 32) x 4, in 64-bit arithmetic.
std::int64_t BitmapRowSize(std::int64_t bitsPerPixel, std::int64_t width);

// Reads and writes the 40 header bytes in their little-endian order.
BitmapInfoHeader DecodeBitmapInfoHeader(const std::uint8_t* bytes);
void EncodeBitmapInfoHeader(const BitmapInfoHeader& header, std::uint8_t* bytes);

class PackedBitmap {
public:
    // A zeroed block; null when memory runs out.
    static std::unique_ptr<PackedBitmap> Allocate(std::size_t size);
    // A block for the header, `entries` colour-table entries and the header's image size (the
    // computed |height| x row size when it is 0), with the header written; null when the sizes
    // are out of range or memory runs out.
    static std::unique_ptr<PackedBitmap> Create(const BitmapInfoHeader& header,
                                                std::uint32_t entries);

    std::uint8_t* Data() { return m_bytes.data(); }
    const std::uint8_t* Data() const { return m_bytes.data(); }
    std::size_t Size() const { return m_bytes.size(); }

    // False when fewer than 40 bytes can be read.
    bool ReadHeader(BitmapInfoHeader& header) const;
    void WriteHeader(const BitmapInfoHeader& header);

private:
    std::vector<std::uint8_t> m_bytes;
};

using PackedBitmapPtr = std::unique_ptr<PackedBitmap>;

// The colours-used value when non-zero, else 2, 16 or 256 for 1, 4 or 8 bits and 0 above; 0 for
// an unreadable header.
std::uint32_t GetBitmapColorCount(const PackedBitmap* bitmap);
// The first pixel row (header + 40 + 4 x entries); null for an unreadable header or when the
// colour table runs past the block.
std::uint8_t* GetBitmapBits(PackedBitmap* bitmap);
const std::uint8_t* GetBitmapBits(const PackedBitmap* bitmap);

PackedBitmapPtr DuplicateBitmap(const PackedBitmap* bitmap);
PackedBitmapPtr DecompressRleBitmap(const PackedBitmap* bitmap);
PackedBitmapPtr FlipTopDownBitmap(const PackedBitmap* bitmap);
PackedBitmapPtr WidenBitmap1To4(const PackedBitmap* bitmap);
PackedBitmapPtr WidenBitmap4To8(const PackedBitmap* bitmap);
PackedBitmapPtr WidenBitmap1To8(const PackedBitmap* bitmap);
PackedBitmapPtr NarrowBitmap32To24(const PackedBitmap* bitmap);
// 24-bit only: grey gives MakeGrayBitmap8, else QuantizeBitmap24To8 (which changes the source).
PackedBitmapPtr ReduceBitmap24To8(PackedBitmap* bitmap, bool grey);
// A 24-bit bitmap becomes 8-bit grey with a grey ramp; a palette bitmap keeps its pixels and has
// every colour-table entry replaced by its grey value.
PackedBitmapPtr MakeGrayBitmap8(const PackedBitmap* bitmap);
// Median-cut palette of 256 entries and error diffusion; the diffused errors are added to the
// source's pixels.
PackedBitmapPtr QuantizeBitmap24To8(PackedBitmap* bitmap);

// The header of an uncompressed bitmap with a 40-byte header whose colour table and rows lie
// inside its block, as the writers take it; none otherwise.
std::optional<BitmapInfoHeader> ReadPlainBitmapHeader(const PackedBitmap* bitmap);
// |height| of a header.
inline std::int64_t BitmapRowCount(const BitmapInfoHeader& h) {
    return h.height < 0 ? -std::int64_t{h.height} : h.height;
}

// True when every colour-table entry i is (i, i, i) (also for an empty table).
bool HasGreyRampTable(const PackedBitmap* bitmap);
// Entry i := (i, i, i) for the first `entries` entries, which the block must hold.
void FillGreyRampTable(PackedBitmap* bitmap, std::uint32_t entries);

// (151 x green + 77 x red + 28 x blue) >> 8
inline std::uint8_t GreyValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint8_t>((151 * green + 77 * red + 28 * blue) >> 8);
}

} // namespace ostra
