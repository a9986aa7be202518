// Colour swatches of the bar controls: a one-pixel black frame filled with a colour, black
// optionally marked "OFF".
#pragma once

#include <QImage>

#include <cstdint>

namespace ostra {

// A width x height swatch of the colour (0x00BBGGRR); with `offForBlack` a black swatch shows
// "OFF" centred in white. A null image when the size is empty.
QImage CreateSwatchBitmap(int width, int height, std::int32_t color, bool offForBlack);

} // namespace ostra
