// The GIF file codec: packed bitmaps to and from GIF files, with its own LZW coder.
//
// File layout (little-endian):
//   offset  size           field
//   0       6              "GIF87a" (written) or "GIF89a" (read too)
//   6       2, 2           logical screen width, height
//   10      1              packed: bit 7 global table, bits 4-6 colour resolution, bits 0-2 N
//                          (table of 2^(N+1) entries)
//   11      1, 1           background colour index, pixel aspect ratio
//   13      3 x entries    global colour table: red, green, blue
//   then    blocks         0x21 extension (label, sub-blocks), 0x2C image, 0x3B trailer
// Image: 0x2C, u16 left, top, width, height, packed (bit 7 local table, bit 6 interlaced, bits
// 0-2 N), local table, LZW minimum code size, data sub-blocks ended by an empty one.
//
// Screen and images wider or higher than 8192 are refused before allocation; images are cut
// to the screen. Writing builds the whole file and renames it into place.
#pragma once

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/packed_bitmap.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace ostra {

struct BitmapFileInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
};

// Image rows in the order the data carry them: 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
// when interlaced, else 0, 1, 2, ...
std::vector<std::int32_t> GifRowOrder(std::int32_t height, bool interlaced);

std::optional<BitmapFileInfo> ReadGifInfo(const std::filesystem::path& file);

// 1 read, -1 stopped, 0 failed (out is then null).
int ReadGifFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                CWorkerThread* stopSource);
int ReadGifFile(PackedBitmapPtr& out, InputFile& in, CProgressThread* progress,
                CWorkerThread* stopSource);

// 8-bit bitmaps are written as they are, 24-bit ones through a median-cut palette (the bitmap
// itself is not changed); other depths and compressed bitmaps are refused. 1 written, -1
// stopped, 0 failed; only a written file is left behind.
int WriteGifFile(const PackedBitmap* bitmap, const std::filesystem::path& file,
                 CProgressThread* progress, bool globalTable, bool interlace);

} // namespace ostra
