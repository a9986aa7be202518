// The surface projector's figures on a 256^3 8-bit ball: a projection viewed 30 degrees about y
// beside a plain first-hit ray caster of the same view and image size, and the view along x
// beside the view along z.
#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/graphics/volume/surface/surface_projector.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <data-server/recording/image_container.h>

#include <cmath>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr int kSide = 256;
constexpr int kThreshold = 127;
volatile float g_surfaceSink;

// A ball of radius 100 whose intensity falls through 127.5 at its surface over 4 voxels.
CImageContainer* ball() {
    return RadialVolume(kSide, [](double r) { return 255 * (0.5 + (100 - r) / 4); });
}

CMatrix3D rotation(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

// The baseline: for every pixel of a P x Q image, a ray along the view from the front of the
// volume, one trilinear sample (8 taps) per voxel step, stopping at the first sample above the
// threshold, its depth interpolated linearly from the sample before.
float firstHits(const std::uint8_t* voxels, const CMatrix3D& view, int P, int Q,
                std::vector<float>& depth) {
    CMatrix3D inverse;
    if (!inverse.SetInverse(view))
        return 0;
    const std::ptrdiff_t sy = kSide, sz = std::ptrdiff_t(kSide) * kSide;
    const auto at = [&](int x, int y, int z) { return voxels[z * sz + y * sy + x]; };
    const double c = (kSide - 1) / 2.0, reach = c * std::sqrt(3.0) + 2;
    // One step along the ray: the view's z axis in voxel space.
    const Point3D o = inverse.TransformPoint(Point3D{0, 0, 0});
    const Point3D e = inverse.TransformPoint(Point3D{0, 0, -1});
    const double d[3] = {e.x - o.x, e.y - o.y, e.z - o.z};
    for (int v = 0; v < Q; ++v)
        for (int u = 0; u < P; ++u) {
            const Point3D start = inverse.TransformPoint(Point3D{u - P / 2.0, v - Q / 2.0, reach});
            double previous = 0;
            float hit = CSurfaceProjector::kNoSurface;
            for (int k = 0; k < int(2 * reach); ++k) {
                const double x = start.x + k * d[0] + c, y = start.y + k * d[1] + c,
                             z = start.z + k * d[2] + c;
                if (x < 0 || y < 0 || z < 0 || x >= kSide - 1 || y >= kSide - 1 || z >= kSide - 1)
                    continue;
                const int ix = int(x), iy = int(y), iz = int(z);
                const double fx = x - ix, fy = y - iy, fz = z - iz;
                const auto lerp = [](double a, double b, double f) { return a + (b - a) * f; };
                const double s =
                    lerp(lerp(lerp(at(ix, iy, iz), at(ix + 1, iy, iz), fx),
                              lerp(at(ix, iy + 1, iz), at(ix + 1, iy + 1, iz), fx), fy),
                         lerp(lerp(at(ix, iy, iz + 1), at(ix + 1, iy, iz + 1), fx),
                              lerp(at(ix, iy + 1, iz + 1), at(ix + 1, iy + 1, iz + 1), fx), fy),
                         fz);
                if (s > kThreshold) {
                    hit = float(reach - k + (kThreshold - previous) / (s - previous));
                    break;
                }
                previous = s;
            }
            depth[std::size_t(v) * P + u] = hit;
        }
    return depth[depth.size() / 2];
}

void project(CSurfaceProjector& p, CImageContainer* image, const CMatrix3D& view) {
    if (!p.Project(view, 0, 0, image, (kThreshold + 0.5) / 255, nullptr))
        std::printf("the projection failed\n");
}

} // namespace

void SurfaceProjectorFigures() {
    CImageContainer* image = ball();
    std::vector<std::uint8_t> voxels(std::size_t(kSide) * kSide * kSide);
    for (int z = 0; z < kSide; ++z)
        for (int y = 0; y < kSide; ++y)
            (void)image->ReadLine(0, 0, z, y, kSide, SampleType::k8Bit,
                                  voxels.data() + (std::size_t(z) * kSide + y) * kSide);
    const CMatrix3D tilted = rotation(30, 0, 1, 0), alongX = rotation(90, 0, 1, 0), alongZ;
    CSurfaceProjector p;
    project(p, image, tilted);
    const CSurfaceProjector::StoredProjection s = p.CopyStored();
    std::vector<float> depth(std::size_t(s.width) * s.height);
    print("Surface projection 256^3 at 30 deg / first-hit rays",
          alternating(
              3, [&] { project(p, image, tilted); },
              [&] { g_surfaceSink = firstHits(voxels.data(), tilted, s.width, s.height, depth); }),
          1.0);
    print("Surface projection 256^3 along x / along z",
          alternating(
              3, [&] { project(p, image, alongX); }, [&] { project(p, image, alongZ); }),
          1.5);
    image->Release();
}

} // namespace ostra::benchmark
