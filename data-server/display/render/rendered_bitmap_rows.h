// The pixel rows of a bitmap file that the image painter rendered (RenderToBitmapFile): 24-bit
// pixels in blue, green, red order, each row padded to four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

struct RenderedBitmapRows {
    const std::uint8_t* pixels = nullptr; // the first stored row
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
};

// The rows of `file`; none when its header or its rows do not fit in it.
std::optional<RenderedBitmapRows> RowsOfRenderedBitmap(const std::vector<std::uint8_t>& file);

} // namespace ostra
