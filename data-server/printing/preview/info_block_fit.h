// The print preview's information block as a two-column table of labels and values, measured
// at a scale and fitted into the rectangle it is drawn in: the scale grows by 1.1 while the
// block fits and then shrinks by 0.9 until it fits with room to spare. Font heights, margins
// and positions are truncated toward zero.
#pragma once

#include <data-server/views/view_rect.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

struct InfoTextLine {
    std::string label;
    std::string value; // may hold several lines
};

struct InfoTextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Measures a (multi-line) text in the block's font at a pixel height; none when it cannot.
class IInfoTextMetrics {
public:
    virtual ~IInfoTextMetrics() = default;
    virtual std::optional<InfoTextExtent> Measure(const std::string& text,
                                                  std::int32_t fontHeight) = 0;
};

struct PlacedInfoText {
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct InfoBlockDrawing {
    double scale = 1.0;
    std::int32_t fontHeight = 0;
    std::vector<PlacedInfoText> texts; // label, value, label, value, ...
};

// The font's pixel height at scale `s`.
std::int32_t InfoFontHeight(double s);
// The block's size at scale 1.0: (label width + value width + 30, the taller column); none when
// a text cannot be measured.
std::optional<InfoTextExtent> InfoBlockSize(std::span<const InfoTextLine> lines,
                                            IInfoTextMetrics& metrics);
// The block fitted into `target` from scale `s` on: where each text goes at the final scale;
// none when `s` is not positive, the block cannot be fitted between scales 0.01 and 20, or a
// text cannot be measured.
std::optional<InfoBlockDrawing> FitInfoBlock(std::span<const InfoTextLine> lines,
                                             IInfoTextMetrics& metrics, const ClipRect& target,
                                             double s);

} // namespace ostra
