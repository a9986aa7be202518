// The topography window's figures of analysis_benchmark: a surface made ready on a 2048 x 2048
// map with every pane refreshed, and one manual-tilt drag step, each beside the tilt correction
// alone in the same run.
#pragma once

namespace ostra::test_support {
void PrintTopographyWindowFigures(int rounds);
} // namespace ostra::test_support
