// The pixels of a screenshot near a colour, as the display tests count marks and curves.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdlib>

namespace ostra::test_support {

// Pixels of `shot` inside `area` (all of it when null) whose components lie within 40 of
// `colour`'s.
inline int CountPixelsNear(const QImage& shot, QRgb colour, const QRect& area = {}) {
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    const QRect box = area.isNull() ? rgb.rect() : area & rgb.rect();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) < 40 &&
                 std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                 std::abs(qBlue(p) - qBlue(colour)) < 40;
        }
    return n;
}

} // namespace ostra::test_support
