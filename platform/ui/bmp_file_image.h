// A bitmap packed as an in-memory BMP file, and a bitmap made back from such a block.
//
// Layout (little-endian):
//   offset size  meaning
//   0      2     "BM"
//   2      4     file size = stride x height + 54
//   6      4     two reserved zero words
//   10     4     pixel offset (54)
//   14     4     info header size (40)
//   18     4     width
//   22     4     height (positive: rows bottom-up; negative: top-down)
//   26     2     planes (1)
//   28     2     bits per pixel (24 written; 24 and 32 read)
//   30     4     compression (0)
//   34     4     image size = stride x height
//   38     4     pixels per metre, x (2953: 75 dots per inch)
//   42     4     pixels per metre, y (2953)
//   46     4     colours used (0)
//   50     4     important colours (0)
//   54     ...   pixel rows, each stride = ((width x bits + 31) / 32) x 4 bytes, blue first
#pragma once

#include <platform/base/result.h>

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

constexpr std::size_t kBmpHeadersSize = 54;

// The bitmap as a 24-bit BMP file image; empty for a null bitmap.
std::vector<std::uint8_t> CreateBmpFileImage(const QImage& bitmap);

// The bitmap described by the block's headers. Its pixels are the block's own (at the pixel
// offset) unless `bits` are given. Every size and offset is checked against the data given;
// a malformed block names the offset at fault.
Expected<QImage> CreateBitmapFromDib(std::span<const std::uint8_t> image,
                                     std::optional<std::span<const std::uint8_t>> bits = {});

} // namespace platform
