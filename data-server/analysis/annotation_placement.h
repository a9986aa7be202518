// Where the annotation popup goes: its client area is the text's size plus 3 pixels of frame on
// every side; it stands left of the anchor (centred on it in height) or above it (centred in
// width), and is moved so that it stays on the desktop.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ostra {

// The frame around the text: 1 pixel black and 2 pale yellow on each side.
inline constexpr int kAnnotationFrame = 3;

// The popup's rectangle in screen coordinates for a text of `text` size.
QRect PlaceAnnotation(QSize text, QPoint anchor, bool placeLeft, const QRect& desktop);

} // namespace ostra
