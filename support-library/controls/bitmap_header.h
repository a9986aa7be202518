// Whether a bitmap file holds all the pixels its header declares. Qt's reader shows what it
// could read of a cut-off bitmap; the image list refuses such a file instead, as Windows's
// loader does. Files that are not bitmaps ("BM" first) are left to the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace calivox {

// The bytes a header check reads from the start of the file.
inline constexpr std::size_t kBitmapHeaderBytes = 54;

// `header`: the file's first bytes (up to kBitmapHeaderBytes); `fileSize` the whole file's.
bool isWholeBitmap(std::span<const std::uint8_t> header, std::int64_t fileSize);

} // namespace calivox
