// Runs per second of thread CPU time, best of a few rounds, for the benchmark figures, and the
// vector target the figures were measured with.
#pragma once

#include <data-server/display/render/vector_targets.h>

#include <algorithm>
#include <ctime>

namespace ostra::benchmark {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// `runs` calls of `run` per round.
template <class Run>
double PerSecond(int runs, Run run) {
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const double start = ThreadSeconds();
        for (int i = 0; i < runs; ++i)
            run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return runs / best;
}

// Seconds per call of a subject and of its baseline, the best of `rounds` rounds of `runs`
// calls each, the two measured in turn: a change in the machine's load weighs on both alike.
struct PairedSeconds {
    double subject = 1e300;
    double baseline = 1e300;
};
template <class Subject, class Baseline>
PairedSeconds Alternating(int runs, int rounds, Subject subject, Baseline baseline) {
    PairedSeconds best;
    const auto time = [&](auto run) {
        const double start = ThreadSeconds();
        for (int i = 0; i < runs; ++i)
            run();
        return (ThreadSeconds() - start) / runs;
    };
    for (int round = 0; round < rounds; ++round) {
        best.subject = std::min(best.subject, time(subject));
        best.baseline = std::min(best.baseline, time(baseline));
    }
    return best;
}

// The instruction set the renderer's vector kernels dispatch to now.
inline const char* VectorTarget() {
    return VectorTargetName(VectorUnits().front().dispatched());
}

} // namespace ostra::benchmark
