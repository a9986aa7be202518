// calivox_benchmark's measure and its report line: the best of five rounds, printed beside the
// baseline measured in the same run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace calivox::benchmark {

inline double bestSeconds(const std::function<void()>& round) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        round();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    return best;
}

inline void report(const char* what, double seconds, const char* baseline, double baseSeconds) {
    std::printf("%-44s %9.2f ms   %-36s %9.2f ms   ratio %.2f\n", what, seconds * 1e3, baseline,
                baseSeconds * 1e3, seconds / baseSeconds);
}

// The windows classes' figures, on an offscreen application made here.
void windowsFigures(int argc, char** argv);
// The header control's figure (header_benchmark.cpp), on that application.
void headerColumnAdds();
// The popup menu's figures, on an offscreen application made here.
void popupMenuFigures(int argc, char** argv);
// Control stretching's figure, on that application.
void stretchResize();

} // namespace calivox::benchmark
