// The orthogonal sections' figure of view_benchmark.
#pragma once

namespace ostra {

// Prints the time of one drag step of the section point in a 512 x 512 x 512 volume (three
// sections rendered again and drawn) beside one painter Draw of the xy section rendered again,
// with the goal of at most 3.5 times as long; false when the volume or its window cannot be had.
bool RunSectionsBenchmark(int repeats);

} // namespace ostra
