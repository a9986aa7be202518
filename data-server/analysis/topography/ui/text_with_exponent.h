// Unit texts with a raised exponent: "mm^3" is drawn as "mm" in the full size followed by a
// smaller "3" that starts at the same top, so it stands raised.
#pragma once

#include <QRect>

#include <string_view>

class QPainter;

namespace ostra {

// The text is split at its first '^' into base, exponent (the one character after it) and tail.
// `size` >= 0: "ARIAL" transparent at base and tail 10 x size, exponent 6 x size; below 0: "MS
// Sans Serif" at size 1, opaque on white, the rest of the line filled white. Measuring sets
// `rect` to (0, 0, the three widths' sum, the base's height). Drawing places the parts from the
// left edge, or, right-aligned, ending at the right edge, clipped to the rectangle, black on
// white. False (the rectangle filled white when drawing) when a part cannot be measured.
bool DrawTextWithExponent(QPainter& painter, QRect& rect, std::string_view text, bool rightAligned,
                          bool measureOnly, double size);

} // namespace ostra
