// What the volume renderer's benchmark figures share: the thread's CPU time, the best of runs
// of a subject and its baseline taken in turn, and one printed line per figure with its goal.
#pragma once

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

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
    std::printf("%-44s %9.3f ms  baseline %9.3f ms  ratio %5.2f  (goal <= %.2g)%s\n", what,
                seconds.first * 1e3, seconds.second * 1e3, ratio, limit,
                ratio <= limit ? "" : "  MISSED");
}

// A side^3 volume of one 8-bit channel (unit voxels) whose sample at distance r from the centre
// is intensity(r), limited to 0 ... 255; the caller releases it.
template <class Intensity>
CImageContainer* RadialVolume(int side, Intensity intensity) {
    auto* image = new CImageContainer;
    const std::int32_t types[1] = {SampleType::k8Bit};
    if (!image->Allocate(1, 1, side, side, side, types, 0, nullptr))
        return image;
    image->SetVoxelSize(1e-6, 1e-6, 1e-6);
    const double c = (side - 1) / 2.0;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(side));
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(
                    std::clamp(intensity(std::hypot(x - c, y - c, z - c)), 0.0, 255.0));
            (void)image->WriteLine(0, 0, z, y, side, SampleType::k8Bit, line.data());
        }
    return image;
}

// The figures of the render parameters, the texel conversion, the shear-warp renderer and the
// software engines, each in a source of its own.
void RenderParameterFigures();
void TexelFigures();
void ShearWarpFigures();
void SurfaceProjectorFigures();
void VoxelTransparencyFigures();
void VoxelSurfaceFigures();
// The render dialogs' shading-model list and series dial.
void RenderDialogFigures();
// The render job's series of views with an engine that only fills them.
void RenderJobFigures();
// The 3-D window's drag step beside the engine's rendering of the same view.
void RenderViewFigures();
// The texture engine's resident and first frames under Mesa beside plain loops.
void TextureVolumeFigures();

} // namespace ostra::benchmark
