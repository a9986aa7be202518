// The BMP file codec: packed bitmaps to and from Windows bitmap files.
//
// File layout (little-endian):
//   offset  size          field
//   0       2             "BM"
//   2       4             file size: 54 + 4 x colour-table entries + image size
//   6       4             reserved, 0
//   10      4             offset of the pixel data: 54 + 4 x entries
//   14      40            the bitmap's header (12 in the OS/2 core form: u32 size, u16 width,
//                         u16 height, u16 planes, u16 bits per pixel)
//   54      4 x entries   colour table (3-byte entries behind a core header)
//   then    image size    pixel rows, as stored in the packed bitmap
//
// Reading checks the header, colour table and pixel data against the file before allocating,
// and refuses a side beyond 8192. Writing builds the whole file and puts it in place by rename,
// so a failed or stopped write leaves no file and no old bytes behind a shorter image.
#pragma once

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/packed_bitmap.h>

#include <filesystem>
#include <optional>

namespace ostra {

// The normalised 40-byte header of a BMP file; none when the file cannot be opened, does not
// start with "BM" or its header cannot be read.
std::optional<BitmapInfoHeader> ReadBmpHeader(const std::filesystem::path& file);

// 1 read, -1 stopped, 0 failed (out is then null). A top-down file keeps its negative height.
int ReadBmpFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                CWorkerThread* stopSource);
int ReadBmpFile(PackedBitmapPtr& out, InputFile& in, CProgressThread* progress,
                CWorkerThread* stopSource);

// 1 written, -1 stopped, 0 failed; the job serves as progress and stop source.
int WriteBmpFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                 CProgressThread* progress);

} // namespace ostra
