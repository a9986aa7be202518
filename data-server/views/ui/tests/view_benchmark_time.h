// The time-image windows' figures of view_benchmark.
#pragma once

namespace ostra {

// Prints, for a line of 512 samples over 20,000 time points in two 8-bit channels in the x-t
// window at 1 : 1: a scan followed by notices of 8 new time points each from the first to the
// last (the window moving along), and a notice of 8 new time points in sight beside a full
// repaint of the same view rendered again (goal: at most 1/20); false when the image or its
// window cannot be had.
bool RunTimeImageBenchmark(int repeats);

} // namespace ostra
