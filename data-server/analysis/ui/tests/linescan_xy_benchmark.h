// The line-scan xy window's part of `analysis_benchmark`: one paint of a 2048 x 2048 line-select
// image, shown whole at 1 : 1, with the profiles of a three-channel line scan of 2048 samples
// across it, beside the same paint without profiles (the bar's Spline down and no path), in the
// same run.
#pragma once

namespace ostra::test_support {

struct LinescanXyPaintTimes {
    double withProfiles = 0; // microseconds, best of the rounds
    double without = 0;
    int side = 0;
    int channels = 0;
};

LinescanXyPaintTimes MeasureLinescanXyPaint(int rounds);

} // namespace ostra::test_support
