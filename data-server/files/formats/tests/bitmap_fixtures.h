// Small packed bitmaps for the codec tests, built byte by byte.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ostra::testing {

// A bottom-up bitmap with `entries` colour-table entries, pixels zero.
inline PackedBitmapPtr MakeBitmap(int width, int height, int bits, std::uint32_t entries,
                                  std::uint32_t colorsUsed = 0) {
    // The height's sign passes through, so a negative height makes a top-down bitmap. The header's
    // colour count is set apart from the table's real size: with entries 256 and the default of 0,
    // the header says 0 although 256 entries follow it.
    BitmapInfoHeader h;
    h.width = width;
    h.height = height;
    h.bitCount = static_cast<std::uint16_t>(bits);
    h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
    h.clrUsed = colorsUsed;
    return PackedBitmap::Create(h, entries);
}

// Rows count in storage order, so row 0 is the bottom line of a bitmap with positive height. The
// step is the padded row size: 3 pixels of 24 bits take 9 bytes but lie 12 apart.
inline std::uint8_t* Row(PackedBitmap* b, int y) {
    BitmapInfoHeader h;
    b->ReadHeader(h);
    return GetBitmapBits(b) + y * BitmapRowSize(h.bitCount, h.width);
}

// The table follows the 40-byte header in 4-byte entries, so entry 5 starts at byte 60.
inline std::uint8_t* Entry(PackedBitmap* b, int i) {
    return b->Data() + 40 + 4 * i;
}

// Entries are stored blue, green, red, zero, the reverse of the parameter order.
inline void SetEntry(PackedBitmap* b, int i, int r, int g, int blue) {
    std::uint8_t* e = Entry(b, i);
    e[0] = static_cast<std::uint8_t>(blue);
    e[1] = static_cast<std::uint8_t>(g);
    e[2] = static_cast<std::uint8_t>(r);
    e[3] = 0;
}

inline void SetGreyRamp(PackedBitmap* b) {
    for (int i = 0; i < 256; ++i)
        SetEntry(b, i, i, i, i);
}

// Fills the rows with values from a fixed seed.
inline void FillRandom(PackedBitmap* b, std::uint32_t seed) {
    BitmapInfoHeader h;
    b->ReadHeader(h);
    std::mt19937 random(seed);
    const std::int64_t rowSize = BitmapRowSize(h.bitCount, h.width);
    // Bytes that hold pixels, rounded up; the padding behind them stays zero.
    const std::int64_t used = (std::int64_t{h.bitCount} * h.width + 7) / 8;
    for (int y = 0; y < std::abs(h.height); ++y)
        for (std::int64_t x = 0; x < used; ++x)
            GetBitmapBits(b)[y * rowSize + x] = static_cast<std::uint8_t>(random());
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

} // namespace ostra::testing
