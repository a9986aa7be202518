// The timing of the analysis benchmarks: the best of several runs of a step, in microseconds.
#pragma once

#include <algorithm>
#include <chrono>

namespace ostra::test_support {

template <class Body>
double BestOfMicroseconds(int rounds, Body&& body) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace ostra::test_support
