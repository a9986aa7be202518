// Twips, the unit of form positions and sizes: 15 twips to a pixel.
#pragma once

#include <QRect>

class QWidget;

namespace platform {

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero, so that odd twip values land where a
// person would expect and negative positions mirror positive ones.
int twipsToPixels(int twips);
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QRect twipsToPixelRect(int left, int top, int width, int height);

// Places `widget` at twips coordinates relative to its parent. Negative sizes count as 0.
void placeTwips(QWidget& widget, int left, int top, int width, int height);

// The widget's geometry in twips (left, top, width, height in a QRect).
QRect twipsGeometry(const QWidget& widget);

} // namespace platform
