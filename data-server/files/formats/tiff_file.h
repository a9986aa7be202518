// Plain TIFF files through libtiff.
//
// Tags written, in this order (one image, one directory, little-endian classic TIFF):
//   254 NewSubfileType 0; 256 ImageWidth; 257 ImageLength; 258 BitsPerSample 8;
//   259 Compression 1, or 5 (LZW); 262 PhotometricInterpretation 1 for an 8-bit grey ramp, 3 for
//   any other 8-bit table, 2 for 24 bits; 278 RowsPerStrip the height, then 8192 / scanline
//   bytes (at least 1); 277 SamplesPerPixel 1 or 3; 284 PlanarConfiguration 1; 320 ColorMap for
//   palette images: three tables of 256 values, component x 257, i x 257 beyond the bitmap's
//   table.
// Files read: photometric 0, 1, 2, 3 or 5 (missing: 0); 1, 3 or 4 samples (a fourth is ignored);
// 1, 4 or 8 bits per sample, 8 with 3 or 4 samples; RGB and separated images need 3 samples and
// a PlanarConfiguration. Sides beyond 8192 are refused before allocation.
// libtiff's messages never reach the user: they go to the debug output sink only.
#pragma once

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/gif_file.h>
#include <data-server/files/formats/packed_bitmap.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ostra {

// Receives libtiff's errors and warnings as "<module>: <text>.\n" (warnings with "Warning, "
// before the text); none by default. Set before the first TIFF call.
using TiffMessageSink = void (*)(const std::string& message);
void SetTiffMessageSink(TiffMessageSink sink);

std::optional<BitmapFileInfo> ReadTiffInfo(const std::filesystem::path& file);

// 1 read, -1 stopped, 0 failed (out is then null).
int ReadTiffFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                 CWorkerThread* stopSource);
int ReadTiffBytes(PackedBitmapPtr& out, std::span<const std::uint8_t> bytes,
                  CProgressThread* progress, CWorkerThread* stopSource);

// 1 written, -1 stopped, 0 failed; only a whole file is left behind.
int WriteTiffFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                  CProgressThread* progress, bool lzw);

} // namespace ostra
