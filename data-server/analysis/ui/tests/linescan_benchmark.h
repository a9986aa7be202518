// The line-scan display's part of `analysis_benchmark`: one scan report on a line scan of four
// channels and 2048 samples (the curves refilled from the newest line, the plot area and the
// marker table redrawn) beside the least any redraw of that plot costs (its background and the
// curves' pixels written, nothing else), the goal, and beside a full rebuild of the diagram with a
// full repaint of the same pane, in the same run.
#pragma once

namespace ostra::test_support {

struct LinescanRefillTimes {
    double refill = 0;  // microseconds, best of the rounds
    double rebuild = 0; // BuildDiagram and a full repaint
    double floor = 0;   // the plot's background and the curves' pixels written, nothing else
    int samples = 0;
    int channels = 0;
};

LinescanRefillTimes MeasureLinescanRefill(int rounds);

} // namespace ostra::test_support
