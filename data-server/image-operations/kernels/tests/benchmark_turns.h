// What the rows of image_operations_benchmark share: the best of runs taken in turns beside a
// baseline, and the printed row.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace ostra::benchmark {

// The best of `rounds` runs of each, run in turns, so that a change of the machine's load meets
// both alike.
struct Pair {
    double measured = 1e300;
    double baseline = 1e300;
};

inline double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

inline Pair BestOfTurns(int rounds, const std::function<void()>& measured,
                        const std::function<void()>& baseline) {
    Pair best;
    for (int i = 0; i < rounds; ++i) {
        best.measured = std::min(best.measured, Milliseconds(measured));
        best.baseline = std::min(best.baseline, Milliseconds(baseline));
    }
    return best;
}

inline void Print(const char* what, const char* baselineName, double ms, double baseline) {
    std::printf("%-38s %8.3f ms   %-26s %8.3f ms   ratio %.2f\n", what, ms, baselineName, baseline,
                ms / baseline);
}
inline void Print(const char* what, const char* baselineName, const Pair& pair) {
    Print(what, baselineName, pair.measured, pair.baseline);
}

} // namespace ostra::benchmark
