// What the software engines do alike with their finished picture: a bottom-up 32-bit pixel
// buffer (memory row y is line h - 1 - y of the picture, pixels 0x00RRGGBB) turned into the
// top-down bitmap shown, painted centred into a rectangle with margins in the background, and
// written into the red, green and blue channels of a result plane.
#pragma once

#include <data-server/graphics/volume/render_engines.h>

#include <QImage>

#include <cstdint>

namespace ostra {

// The picture top-down, opaque; null when it cannot be made.
QImage TopDownPicture(const std::uint32_t* bottomUp, int width, int height);

// The colour word 0x00BBGGRR as a QColor.
QColor ColourOfWord(ColourWord colour);

// `picture` centred in `rect` and clipped to it, the margins in `background`; true. A null
// picture fills `rect` white and gives false.
bool PaintCentred(QPainter& painter, const QRect& rect, const QImage& picture,
                  ColourWord background);

// The picture centred in plane `plane` of stack `stack` of a result of three 8-bit channels
// (red, green, blue), clipped, the margins in the background's bytes. False for a result of
// another kind or when a line of it cannot be had (the lines written before stay).
bool WritePictureToResult(CImageContainer* result, int stack, int plane,
                          const std::uint32_t* bottomUp, int width, int height,
                          ColourWord background);

} // namespace ostra
