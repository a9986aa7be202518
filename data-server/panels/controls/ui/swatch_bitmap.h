// Colour swatches of the bar controls and the region editor: a one-pixel black frame filled with
// a colour, black optionally marked "OFF", the automatic colour (-1) as a ramp marked "Auto".
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

namespace ostra {

// The colour meaning "one default colour per region".
inline constexpr std::int32_t kAutomaticColor = -1;

// A swatch of the rectangle's size of the colour (0x00BBGGRR, or kAutomaticColor); with
// `offForBlack` a black swatch shows "OFF" centred in white. A null image for an empty rectangle.
QImage CreateColorSwatchBitmap(const QRect& rect, std::int32_t color, bool offForBlack = false);

// The same for a width x height swatch.
inline QImage CreateSwatchBitmap(int width, int height, std::int32_t color, bool offForBlack) {
    return CreateColorSwatchBitmap(QRect(0, 0, width, height), color, offForBlack);
}

} // namespace ostra
