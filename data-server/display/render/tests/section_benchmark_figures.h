// Figures of the oblique-section renderer for render_benchmark.
#pragma once

namespace ostra {

// 1024 x 1024 sections of a 512^3 8-bit volume, one channel, aspect factors 2.0, tilt 30
// degrees (the section fills the surface), nearest and trilinear beside a plain loop of the
// same formulas, and paged beside whole-file memory.
void PrintSectionFigures();

} // namespace ostra
