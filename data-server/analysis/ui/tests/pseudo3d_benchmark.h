// The 2.5-D window's part of `analysis_benchmark`: one step of a mouse drag on a 512 x 512 relief
// (the turn taken, the relief read and drawn again on the screen) beside the relief's reading and
// the renderer's drawing called directly into an image of the same size, in the same run.
#pragma once

namespace ostra::test_support {

struct Pseudo3dDragTimes {
    double dragStep = 0; // microseconds, best of the rounds; 0 when a step drew nothing
    double direct = 0;
    int side = 0;
};

Pseudo3dDragTimes MeasurePseudo3dDragStep(int rounds);

} // namespace ostra::test_support
