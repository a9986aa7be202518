// The triangle engines' rows of surface_benchmark, on a 256^3 recording of two channels (a
// sphere of radius 70 and a torus of ring 80 and tube 25 about the centre, 8 bits falling off
// across the surface), each side the best of 3 runs:
//   redraw   one RenderOpenGl of the kept meshes (50000/25000), with glFinish, against one
//            DrawSurfacesOpenGl of the recording (each channel extracted and streamed), with
//            glFinish, in one off-screen context (needs an X server with OpenGL)
//   build    BuildMeshes of both channels, against the two thinned builds of the same budget
//            alone (a decimated iso-surface per channel, extracted)
#include <data-server/graphics/surface/precise_surface_renderer.h>
#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/surface_triangle_renderer.h>
#include <data-server/graphics/surface/tests/benchmark_report.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <platform/gl/rendering_context.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostra::testing {

namespace {

constexpr int kSide = 256;
constexpr int kBestOf = 3;

CImageContainer* TwoChannelScene() {
    const double c = (kSide - 1) / 2.0;
    return MakeChannels(kSide, kSide, kSide, {SampleType::k8Bit, SampleType::k8Bit},
                        [c](int channel, int x, int y, int z) {
                            const double dx = x - c, dy = y - c, dz = z - c;
                            double d = 0;
                            if (channel == 0) {
                                d = 70 - std::sqrt(dx * dx + dy * dy + dz * dz);
                            } else {
                                const double ring = std::sqrt(dx * dx + dy * dy) - 80;
                                d = 25 - std::sqrt(ring * ring + dz * dz);
                            }
                            return static_cast<int>(
                                std::clamp(std::floor(128.0 + 50.0 * d), 0.0, 255.0));
                        });
}

template <class Engine>
void SetUpScene(Engine& engine) {
    engine.SetProjectionAngle(0.78f);
    for (int channel = 0; channel < 2; ++channel)
        (void)engine.SetSurfaceThreshold(channel, 0.5);
}

template <class Work>
double Best(Work work) {
    double best = 1e30;
    for (int run = 0; run < kBestOf; ++run)
        best = std::min(best, seconds(work));
    return best;
}

} // namespace

void RendererRedrawRow() {
    if (!platform::gl::ContextsAvailable()) {
        std::printf("redraw   no OpenGL context here: run under scripts/tests/run_under_xvfb.sh\n");
        return;
    }
    VolumeHolder volume(TwoChannelScene());
    GlWindowTarget target(400, 300);
    if (volume.volume == nullptr || !target.IsReady()) {
        std::printf("redraw   the recording or the off-screen context could not be made\n");
        return;
    }
    const QRect rect(0, 0, 400, 300);
    CSurfaceTriangleRenderer kept;
    SetUpScene(kept);
    if (!kept.BuildMeshes(volume.volume, 0, nullptr)) {
        std::printf("redraw   the meshes could not be built\n");
        return;
    }
    bool drawn = true;
    const double measured = Best([&] {
        drawn = kept.RenderOpenGl(&target.gl, rect, CMatrix3D(), nullptr) && drawn;
        target.gl.glFinish();
    });
    CPreciseSurfaceRenderer streamed;
    SetUpScene(streamed);
    PreciseSurfaceTarget draw;
    draw.gl = &target.gl;
    draw.rect = rect;
    draw.volume = volume.volume;
    const double base = Best([&] {
        drawn = streamed.DrawSurfacesOpenGl(draw) == 1 && drawn;
        target.gl.glFinish();
    });
    if (!drawn)
        std::printf("redraw   a drawing failed\n");
    std::printf("redraw   %d + %d triangles kept\n", kept.GetMesh(0)->GetTriangleCount(),
                kept.GetMesh(1)->GetTriangleCount());
    report("redraw", "RenderOpenGl of the kept 256^3 two-channel meshes", measured,
           "DrawSurfacesOpenGl of the recording", base, 0.2);
}

void RendererBuildRow() {
    VolumeHolder volume(TwoChannelScene());
    if (volume.volume == nullptr)
        return;
    bool built = true;
    const double base = Best([&] {
        for (int channel = 0; channel < 2; ++channel) {
            CStreamingSurfaceExtractor mesh;
            built = mesh.ExtractSurface(volume.volume, 0, channel, 0.5, nullptr) == 1 && built;
        }
    });
    const double measured = Best([&] {
        CSurfaceTriangleRenderer renderer;
        SetUpScene(renderer);
        built = renderer.BuildMeshes(volume.volume, 0, nullptr) && built;
    });
    if (!built)
        std::printf("build    a build failed\n");
    report("build", "BuildMeshes of the 256^3 two-channel recording", measured,
           "the two thinned builds alone", base, 1.1);
}

} // namespace ostra::testing
