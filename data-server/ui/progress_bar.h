// The progress bar of the data server's remaining-operations and copy dialogs.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace ostra {

// Fractions at or below this show no done part.
inline constexpr double kProgressBarEmptyBelow = 1e-10;

// Paints the bar into `rect`: a sunken 3-D frame, inside it a one-pixel ring in the face colour,
// and within that the done part from the left edge, fraction x (width - 1) + 1 pixels wide, in
// `colour` and the rest in the face colour. Fractions outside 0 to 1 are taken as the nearer
// end; a fraction that is no number shows nothing done.
void PaintProgressBar(QPainter& painter, const QRect& rect, const QColor& colour, double fraction);

} // namespace ostra
