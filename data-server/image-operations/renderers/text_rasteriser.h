// What the renderers need of a font engine: the extent of a text and its glyphs as a one-bit
// mask, black on white, in one face at a font size f (height 1.6 f, width 0.8 f).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostra {

struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The covered pixels of a rendered text, row after row, `extent` wide and high.
struct TextMask {
    TextExtent extent;
    std::vector<std::uint8_t> covered; // 1 where a glyph covers the pixel
    bool Covered(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < extent.width && y < extent.height &&
               covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(extent.width) +
                       static_cast<std::size_t>(x)] != 0;
    }
};

// Safe to use from one worker thread at a time per object.
class CTextRasteriser {
public:
    virtual ~CTextRasteriser() = default;
    // False when the font or its metrics cannot be had.
    virtual bool Measure(std::string_view text, std::int32_t fontSize, TextExtent& extent) = 0;
    // False when the text cannot be drawn; `mask` then holds nothing.
    virtual bool Render(std::string_view text, std::int32_t fontSize, TextMask& mask) = 0;
};

} // namespace ostra
