// The looks an image-list image is drawn in beside its own: selected or cut (blended with a
// colour where the image is not transparent, half and half unless told otherwise) and disabled (the
// style's disabled look, or a faded grey without an application of widgets).
#pragma once

#include <QColor>
#include <QPixmap>

namespace calivox {

QPixmap blended(const QPixmap& cell, const QColor& colour, double amount = 0.5);
QPixmap disabledLook(const QPixmap& cell);

} // namespace calivox
