// JPEG files through libjpeg: packed bitmaps of 8 or 24 bits written as grey or RGB JFIF files,
// and grey, RGB and YCbCr files read into 8-bit grey or 24-bit bitmaps.
//
// What the writer hands the library: quality = trunc(factor x 100) with baseline tables forced,
// JFIF density unit 2 (dots per centimetre) at pixels per metre / 100, one component for an
// 8-bit bitmap whose colour table is a grey ramp, else three (RGB input).
// Library errors end the call with 0 and nothing printed; files wider or higher than 8192 are
// refused before the bitmap is allocated. A written file appears whole or not at all.
#pragma once

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/gif_file.h>
#include <data-server/files/formats/packed_bitmap.h>

#include <filesystem>
#include <optional>
#include <span>

namespace ostra {

// 1 written, -1 stopped, 0 failed; the job serves as progress and stop source.
int WriteJpegFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                  double qualityFactor, CProgressThread* progress);

// 1 read, -1 stopped, 0 failed (out is then null).
int ReadJpegFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                 CWorkerThread* stopSource);
int ReadJpegBytes(PackedBitmapPtr& out, std::span<const std::uint8_t> bytes,
                  CProgressThread* progress, CWorkerThread* stopSource);

// Width, height and 8 (grey) or 24 bits; none when the file does not start with 0xFF 0xD8 0xFF
// or its header cannot be read.
std::optional<BitmapFileInfo> ReadJpegInfo(const std::filesystem::path& file);

} // namespace ostra
