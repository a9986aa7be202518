// The shear-warp renderer's figures on a 256^3 8-bit volume: a render viewed 30 degrees about y
// beside a plain trilinear ray caster of the same view, tables and image size; the view along x
// beside the view along z; two channels beside one; the vector variant beside the generic class
// for one and three channels, and its stripe loads beside the base loads.
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/shear_warp_spans.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <data-server/recording/image_container.h>

#include <cmath>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr int kSide = 256;
volatile std::uint32_t g_shearWarpSink;

// A smooth volume of `channels` 8-bit channels: nested shells and a wave.
CImageContainer* volume(int channels) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(std::size_t(channels), SampleType::k8Bit);
    if (!image->Allocate(std::uint32_t(channels), 1, kSide, kSide, kSide, types, 0, nullptr))
        return image;
    std::vector<std::uint8_t> line(kSide);
    for (int c = 0; c < channels; ++c)
        for (int z = 0; z < kSide; ++z)
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const double r = std::hypot(x - 127.5, y - 127.5, z - 127.5);
                    line[std::size_t(x)] = std::uint8_t(
                        127 + 127 * std::sin(r * (0.15 + 0.05 * c)) * std::cos(x * 0.02));
                }
                (void)image->WriteLine(c, 0, z, y, kSide, SampleType::k8Bit, line.data());
            }
    return image;
}

CMatrix3D rotation(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

// The baseline: for every pixel of the same intermediate image, a ray along the view through the
// volume, one trilinear sample (8 taps) per voxel step along the principal axis, the same (c, t)
// table, composited as the renderer composites.
std::uint32_t rayCast(const std::uint8_t* voxels, const ShearWarpGeometry& g,
                      const std::uint32_t* table, std::vector<std::uint32_t>& image) {
    CMatrix3D inverse;
    if (!inverse.SetInverse(g.M))
        return 0;
    const std::ptrdiff_t sy = kSide, sz = std::ptrdiff_t(kSide) * kSide;
    const auto at = [&](int x, int y, int z) { return voxels[z * sz + y * sy + x]; };
    // One step of depth moves the principal coordinate by 1.
    const double depthStep = g.M.GetElement(2, g.principal);
    for (int v = 0; v < g.height; ++v)
        for (int u = 0; u < g.width; ++u) {
            std::uint32_t pixel = 0x80000000u;
            const Point3D start = inverse.TransformPoint(Point3D{double(u), double(v), 0.0});
            const Point3D next = inverse.TransformPoint(Point3D{double(u), double(v), depthStep});
            const double d[3] = {next.x - start.x, next.y - start.y, next.z - start.z};
            // Sample at principal coordinates k + 0.5, so that every tap is trilinear.
            const double p0 = (&start.x)[g.principal];
            for (int k = 0; k + 1 < kSide; ++k) {
                const double t = (k + 0.5 - p0) / d[g.principal];
                const double x = start.x + t * d[0], y = start.y + t * d[1], z = start.z + t * d[2];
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
                pixel = shear_warp::CompositeOne(pixel, table[int(s)]);
            }
            image[std::size_t(v) * g.width + u] = pixel;
        }
    return image[image.size() / 2];
}

void render(CShearWarpRenderer& r, CImageContainer* image, const CMatrix3D& view) {
    if (!r.Render(&view, 0, image, nullptr))
        std::printf("the render failed\n");
}

} // namespace

void ShearWarpFigures() {
    CImageContainer* one = volume(1);
    CImageContainer* two = volume(2);
    CShearWarpRendererGeneric r, mixed;
    for (CShearWarpRendererGeneric* each : {&r, &mixed})
        for (int c = 0; c < 2; ++c)
            (void)each->TransferFunctions().SetTransparency(c, 2.0f, -0.25f, 1.0f);
    const CMatrix3D tilted = rotation(30, 0, 1, 0), alongX = rotation(90, 0, 1, 0), alongZ;

    ShearWarpGeometry g;
    (void)ComputeShearWarpGeometry(tilted, kSide, kSide, kSide, 1.0, 1.0, g);
    const std::uint32_t* colours = r.TransferFunctions().GetColourTable(0, 256);
    std::vector<std::uint32_t> table(256), image(std::size_t(g.width) * g.height);
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = shear_warp::CompositingEntry(std::uint32_t(i), colours[i] >> 24);
    std::vector<std::uint8_t> voxels(std::size_t(kSide) * kSide * kSide);
    for (int z = 0; z < kSide; ++z)
        for (int y = 0; y < kSide; ++y)
            (void)one->ReadLine(0, 0, z, y, kSide, SampleType::k8Bit,
                                voxels.data() + (std::size_t(z) * kSide + y) * kSide);

    print("Shear-warp 256^3 at 30 deg / trilinear rays",
          alternating(
              3, [&] { render(r, one, tilted); },
              [&] { g_shearWarpSink = rayCast(voxels.data(), g, table.data(), image); }),
          0.5);
    print("Shear-warp 256^3 along x / along z",
          alternating(
              3, [&] { render(r, one, alongX); }, [&] { render(r, one, alongZ); }),
          1.5);
    print("Shear-warp 256^3 two channels / one",
          alternating(
              3, [&] { render(mixed, two, tilted); }, [&] { render(r, one, tilted); }),
          3.0);
    CImageContainer* three = volume(3);
    CShearWarpRendererMmx vector, vectorThree;
    CShearWarpRendererGeneric genericThree;
    for (CShearWarpRenderer* each :
         {static_cast<CShearWarpRenderer*>(&vector), static_cast<CShearWarpRenderer*>(&vectorThree),
          static_cast<CShearWarpRenderer*>(&genericThree)})
        for (int c = 0; c < 3; ++c)
            (void)each->TransferFunctions().SetTransparency(c, 2.0f, -0.25f, 1.0f);
    print("Vector shear-warp 256^3 / generic",
          alternating(
              3, [&] { render(vector, one, tilted); }, [&] { render(r, one, tilted); }),
          0.6);
    print("Vector shear-warp 256^3 3 channels / generic",
          alternating(
              3, [&] { render(vectorThree, three, tilted); },
              [&] { render(genericThree, three, tilted); }),
          0.7);
    // Both loaders on every plane's stripe at column 96, after a render has sized them.
    render(vector, one, alongX);
    render(r, one, alongX);
    std::vector<std::uint8_t> stripe(std::size_t(kSide) * 32);
    CPlaneLineAccess access(one);
    const auto loads = [&](CShearWarpRenderer& loader) {
        for (int plane = 0; plane < kSide; ++plane)
            (void)loader.LoadStripe8(stripe.data(), access, 96, plane, 0, 0);
        g_shearWarpSink = stripe[100];
    };
    print("Vector LoadStripe8 / base, 256 planes",
          alternating(
              5, [&] { loads(vector); }, [&] { loads(r); }),
          0.5);
    one->Release();
    two->Release();
    three->Release();
}

} // namespace ostra::benchmark
