// The mean-of-line job's part of `analysis_benchmark`: the job over a 2048 × 2048 x-t image of
// two channels beside the ComputeRowMeans calls alone on a thread started and joined for them
// (the job's run is on another thread too: on a busy machine the placement costs both alike),
// in turns, and whether a no-op posted to the
// user-interface thread while the job runs is answered within one turn of the event loop.
#pragma once

namespace ostra::test_support {

struct MeanOfLineJobTimes {
    double job = 0;     // microseconds from Start to the end of the run, best of the rounds
    double kernels = 0; // the two ComputeRowMeans calls over the whole image, on a thread
    bool uiFree = false;
    int side = 0;
};

MeanOfLineJobTimes MeasureMeanOfLineJob(int rounds);

} // namespace ostra::test_support
