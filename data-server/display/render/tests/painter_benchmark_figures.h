// Figures of the image painter for render_benchmark.
#pragma once

namespace ostra {

// Draws of a 512 x 512 x 4-channel 8-bit image at zoom exponent 2 into a 2048 x 2048 image
// through a QPainter, the cached picture stale each frame, beside memcpy of the output bytes.
void PrintPainterFigures();

} // namespace ostra
