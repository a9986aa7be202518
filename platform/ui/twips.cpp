// Conversion between twips and pixels, and placing widgets in twips.
#include <platform/ui/twips.h>

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

// Rounds the magnitude and then puts the sign back, so that 8 gives (8 + 7) / 15 = 1 and -8 gives
// -1; rectangles are converted field by field with this rule.
int twipsToPixels(int twips) {
    const int magnitude = (std::abs(twips) + kTwipsPerPixel / 2) / kTwipsPerPixel;
    return twips < 0 ? -magnitude : magnitude;
}

QRect twipsToPixelRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(std::max(width, 0)),
                 twipsToPixels(std::max(height, 0)));
}

void placeTwips(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(twipsToPixelRect(left, top, width, height));
}

// Reads whole pixels, so a position placed at 100 twips comes back as 7 * 15 = 105.
QRect twipsGeometry(const QWidget& widget) {
    const QRect g = widget.geometry();
    return QRect(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()),
                 pixelsToTwips(g.height()));
}

} // namespace platform
