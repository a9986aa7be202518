// The voxel transparency engine's figure on a 256^3 8-bit ball: turning the composite into a
// 512 x 512 result (UpdateImage and Render, the warp included) beside compositing it (Prepare).
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr int kSide = 256;

CImageContainer* allocate(std::uint32_t channels, std::uint32_t planes, std::uint32_t side) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    (void)image->Allocate(channels, 1, planes, side, side, types, 0, nullptr);
    image->SetVoxelSize(1e-6, 1e-6, 1e-6);
    return image;
}

// A ball of radius 100 brightening towards its centre.
CImageContainer* ball() {
    return RadialVolume(kSide, [](double r) { return 255 * (1 - r / 100); });
}

} // namespace

void VoxelTransparencyFigures() {
    CImageContainer* volume = ball();
    CImageContainer* result = allocate(3, 1, 512);
    CVoxelTransparencyRenderer engine;
    (void)engine.SetTransparency(0, 1.0f, 0.0f, 0.5f);
    CMatrix3D view;
    view.SetRotation(30, 0, 1, 0);
    bool ok = engine.Prepare(0, volume, view, nullptr);
    const QRect rect(0, 0, 512, 512);
    // A zoom a hair different each time, so that every UpdateImage warps again.
    double zoom = 1.0;
    print("Voxel picture 512^2 (UpdateImage + Render) / Prepare 256^3",
          alternating(
              3,
              [&] {
                  zoom += 1e-4;
                  ok = engine.UpdateImage(rect, zoom, view) && ok;
                  ok = engine.Render(result, 0, 0, zoom + 5e-5, view) && ok;
              },
              [&] { ok = engine.Prepare(0, volume, view, nullptr) && ok; }),
          0.25);
    if (!ok)
        std::printf("a step of the voxel picture failed\n");
    result->Release();
    volume->Release();
}

} // namespace ostra::benchmark
