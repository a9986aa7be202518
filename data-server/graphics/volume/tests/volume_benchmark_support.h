// What the volume renderer's benchmark figures share: the thread's CPU time, the best of runs
// of a subject and its baseline taken in turn, and one printed line per figure with its goal.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace ostra::benchmark {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of the best of `rounds` runs of each, the two run in turn so that a change of the
// machine's load weighs on both alike.
template <class Subject, class Baseline>
std::pair<double, double> alternating(int rounds, Subject subject, Baseline baseline) {
    double best[2] = {1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        double start = threadSeconds();
        subject();
        best[0] = std::min(best[0], threadSeconds() - start);
        start = threadSeconds();
        baseline();
        best[1] = std::min(best[1], threadSeconds() - start);
    }
    return {best[0], best[1]};
}

inline void print(const char* what, std::pair<double, double> seconds, double limit) {
    const double ratio = seconds.first / seconds.second;
    std::printf("%-44s %9.3f ms  baseline %9.3f ms  ratio %5.2f  (goal <= %.1f)%s\n", what,
                seconds.first * 1e3, seconds.second * 1e3, ratio, limit,
                ratio <= limit ? "" : "  MISSED");
}

// The figures of the render parameters, the texel conversion and the shear-warp renderer, each in
// a source of its own.
void RenderParameterFigures();
void TexelFigures();
void ShearWarpFigures();
// The render dialogs' shading-model list and series dial.
void RenderDialogFigures();
// The render job's series of views with an engine that only fills them.
void RenderJobFigures();
// The 3-D window's drag step beside the engine's rendering of the same view.
void RenderViewFigures();

} // namespace ostra::benchmark
