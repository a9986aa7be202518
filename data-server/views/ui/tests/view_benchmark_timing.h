// The timing of view_benchmark's figures: the best of five rounds, each the mean of `repeats`
// runs, so that a round disturbed by the machine's other work does not count.
#pragma once

#include <algorithm>
#include <chrono>
#include <utility>

namespace ostra::view_benchmark {

// Microseconds per run of one round of `repeats` runs.
template <class F>
double MicrosecondsPerRound(int repeats, F& run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() * 1e6 / repeats;
}

// The best of five rounds.
template <class F>
double MicrosecondsPer(int repeats, F&& run) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round)
        best = std::min(best, MicrosecondsPerRound(repeats, run));
    return best;
}

// The same for a figure and its baseline, their rounds taken in turn, so that a change in the
// machine's load falls on both alike.
template <class F, class G>
std::pair<double, double> MicrosecondsPerInTurn(int repeats, F&& figure, G&& baseline) {
    std::pair<double, double> best{1e300, 1e300};
    for (int round = 0; round < 5; ++round) {
        best.first = std::min(best.first, MicrosecondsPerRound(repeats, figure));
        best.second = std::min(best.second, MicrosecondsPerRound(repeats, baseline));
    }
    return best;
}

} // namespace ostra::view_benchmark
