// The voxel surface engine's figures: the vector shading of a 512 x 512 frame beside the plain
// shading, preparing the 256^3 8-bit ball with the MMX projector beside the plain one, and
// composing a 512 x 512 frame beside preparing the 256^3 8-bit ball it shows.
#include <data-server/graphics/volume/surface/surface_projector.h>
#include <data-server/graphics/volume/surface/voxel_surface_renderer.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr int kSide = 256;
volatile std::uint32_t g_shadeSink;

// A ball of radius 100 whose intensity falls through 127.5 at its surface over 4 voxels.
CImageContainer* ball() {
    return RadialVolume(kSide, [](double r) { return 255 * (0.5 + (100 - r) / 4); });
}

void shadingFigure() {
    // A smooth random surface over most of the frame, edge flags from the projector's rule.
    constexpr int w = 512, h = 512;
    std::vector<float> depth(std::size_t(w + 2) * (h + 2), CSurfaceProjector::kNoSurface);
    std::mt19937 random(5);
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x)
            if (std::hypot(x - 257.0, y - 257.0) < 240)
                depth[std::size_t(y) * (w + 2) + x] =
                    float(20 * std::sin(x * 0.05) * std::cos(y * 0.03) + random() % 3);
    std::vector<std::uint8_t> flags(depth.size());
    CSurfaceProjector projector;
    projector.ComputeEdgeFlags(flags.data(), depth.data(), w + 2, h + 2);
    std::vector<std::uint32_t> table(2049), frame(std::size_t(w) * h);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::uint32_t(i * 0x010101u / 8);
    // Every run finds the z-buffer at the depths the run before left: all ties, so every pixel
    // is shaded again, as on a z-buffer without surfaces.
    std::vector<float> zBuffer(depth.size(), CSurfaceProjector::kNoSurface);
    const auto shade = [&](bool fast) {
        (fast ? CVoxelSurfaceRenderer::ShadeDepthImageFast
              : CVoxelSurfaceRenderer::ShadeDepthImage)(depth.data(), zBuffer.data(), flags.data(),
                                                        w, h, 0x808080, table.data(), 1.3,
                                                        frame.data());
        g_shadeSink = frame[frame.size() / 2];
    };
    print("ShadeDepthImageFast / ShadeDepthImage 512^2",
          alternating(
              9, [&] { shade(true); }, [&] { shade(false); }),
          0.5);
}

} // namespace

void VoxelSurfaceFigures() {
    shadingFigure();
    CImageContainer* volume = ball();
    CVoxelSurfaceRenderer engine;
    (void)engine.SetChannelThreshold(0, 0.5);
    CMatrix3D view;
    view.SetRotation(30, 0, 1, 0);
    bool ok = engine.Prepare(0, volume, view, nullptr);
    CVoxelSurfaceRenderer plain([] { return std::make_unique<CSurfaceProjector>(); });
    (void)plain.SetChannelThreshold(0, 0.5);
    print("Prepare 256^3, MMX projector / plain projector",
          alternating(
              3, [&] { ok = engine.Prepare(0, volume, view, nullptr) && ok; },
              [&] { ok = plain.Prepare(0, volume, view, nullptr) && ok; }),
          0.6);
    const QRect rect(0, 0, 512, 512);
    // A zoom a hair different each time, so that every composition starts afresh.
    double zoom = 1.0;
    print("ComposeFrame 512^2 / Prepare 256^3",
          alternating(
              3,
              [&] {
                  zoom += 1e-4;
                  ok = engine.ComposeFrame(rect, zoom, view) && ok;
              },
              [&] { ok = engine.Prepare(0, volume, view, nullptr) && ok; }),
          0.3);
    if (!ok)
        std::printf("a step of the voxel surface picture failed\n");
    volume->Release();
}

} // namespace ostra::benchmark
