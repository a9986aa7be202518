// What the surface engine's benchmark rows share: a timing and the line that sets a figure beside
// its same-run baseline.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

namespace ostra::testing {

inline double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void report(const char* row, const char* what, double measured, const char* baseline,
                   double base, double goal) {
    const double ratio = measured / base;
    std::printf("%-8s %-52s %8.3f s  %-44s %8.3f s  ratio %5.2f (goal <= %.1f)%s\n", row, what,
                measured, baseline, base, ratio, goal, ratio <= goal ? "" : "  ABOVE GOAL");
}

// The rows of the triangle engines (surface_renderers_benchmark.cpp): one redraw of the kept
// meshes against one streamed drawing, and the build of both channels' meshes against the two
// thinned builds alone.
void RendererRedrawRow();
void RendererBuildRow();

} // namespace ostra::testing
