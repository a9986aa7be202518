// The profile display's part of `analysis_benchmark`: one step of a line drag (the line-changed
// command: the diagram and the table rebuilt from the recording, the diagram repainted) on a
// 2048 x 2048 three-channel plane, beside the three straight-profile kernel calls alone on the
// same line in the same run.
#pragma once

namespace ostra::test_support {

struct ProfileDragTimes {
    double step = 0;    // microseconds, best of the rounds
    double kernels = 0; // the three ExtractProfileInt calls
    int side = 0;
    int samples = 0;
};

ProfileDragTimes MeasureProfileDragStep(int rounds);

} // namespace ostra::test_support
