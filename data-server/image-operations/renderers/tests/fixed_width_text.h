// A text rasteriser of fixed-width glyphs for the renderers' tests: every character (code
// point) 6 pixels wide and 10 high, drawn as a 4 x 8 box inside its cell.
#pragma once

#include <data-server/image-operations/renderers/text_rasteriser.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostra::testing {

class FixedWidthText : public CTextRasteriser {
public:
    static constexpr std::int32_t kWidth = 6;
    static constexpr std::int32_t kHeight = 10;

    static std::int32_t CodePoints(std::string_view text) {
        std::int32_t n = 0;
        for (const char c : text)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return n;
    }
    bool Measure(std::string_view text, std::int32_t /*fontSize*/, TextExtent& extent) override {
        extent = {CodePoints(text) * kWidth, kHeight};
        measured.emplace_back(text);
        return true;
    }
    bool Render(std::string_view text, std::int32_t fontSize, TextMask& mask) override {
        (void)Measure(text, fontSize, mask.extent);
        mask.covered.assign(std::size_t(mask.extent.width) * mask.extent.height, 0);
        for (std::int32_t y = 1; y < 9; ++y)
            for (std::int32_t x = 0; x < mask.extent.width; ++x)
                mask.covered[std::size_t(y) * mask.extent.width + x] =
                    x % kWidth >= 1 && x % kWidth <= 4;
        rendered.emplace_back(text);
        return true;
    }

    std::vector<std::string> measured;
    std::vector<std::string> rendered;
};

} // namespace ostra::testing
