// The intensity profile display's part of `analysis_benchmark`: a region change (command 1136:
// the rectangle, the relief, the diagram and the table rebuilt, every pane repainted) on a
// 1024 x 500 x-t image, beside its ExtractProfileInt and ExtractHeightMap calls alone in the
// same run.
#pragma once

namespace ostra::test_support {

struct IntensityProfileRegionTimes {
    double change = 0;  // microseconds, best of the rounds
    double kernels = 0; // the profile and the relief's height map
    int samples = 0;
    int timePoints = 0;
};

IntensityProfileRegionTimes MeasureIntensityProfileRegionChange(int rounds);

} // namespace ostra::test_support
