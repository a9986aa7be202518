// The topography's figures of analysis_benchmark: the tilt correction and the roughness
// parameters of a 2048 x 2048 height map beside their baselines in the same run.
#pragma once

namespace ostra::test_support {

void PrintTopographyFigures(int rounds);

} // namespace ostra::test_support
