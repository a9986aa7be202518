// The colocalisation display's part of `analysis_benchmark`: one computation of the display on a
// 2048 x 2048 two-channel plane, its panes invalidated, beside the kernel's call alone on the same
// buffers in the same run.
#pragma once

namespace ostra::test_support {

struct ColocalisationTimes {
    double display = 0; // microseconds, best of the rounds
    double kernel = 0;
    int side = 0;
};

ColocalisationTimes MeasureColocalisationCompute(int rounds);

} // namespace ostra::test_support
