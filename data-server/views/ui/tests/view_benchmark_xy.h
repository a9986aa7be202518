// The plain image window's figures of view_benchmark.
#pragma once

namespace ostra {

// Prints, for a 2048 x 2048 scan of two 8-bit channels at 1 : 1: the repaint of a progress
// notice of 16 new lines beside a full repaint of the same view rendered again (goal: at most
// 1/20), and a crop drag step (cached picture, crop lines) beside a scroll step by one line
// (goal: at most 2 times as long); false when the image or its window cannot be had.
bool RunXyBenchmark(int repeats);

} // namespace ostra
