// Colour checks of painted images for tests.
#pragma once

#include <QImage>

namespace ostra::testing {

// Whether any pixel of `image` has `colour`, alpha aside.
inline bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

} // namespace ostra::testing
