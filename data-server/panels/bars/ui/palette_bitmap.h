// The picture of a 2.5-D palette as the palette buttons of the 2.5-D and intensity-profile bars
// show it: the palette's entries from left to right, the same in every row, in a one-pixel black
// frame.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

namespace ostra {

// A 32-bit picture of the rectangle's size in which column x shows entry
// MulDiv(x, 255, width) of the palette of button `paletteId` (1195 mono, 1196 rainbow, 1197 six
// steps). A null image for any other id or an empty rectangle.
QImage CreatePaletteBitmap(const QRect& rect, std::int32_t paletteId);

} // namespace ostra
