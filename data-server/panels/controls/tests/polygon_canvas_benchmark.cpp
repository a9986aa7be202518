// Milliseconds (thread CPU time, best of five rounds taken in turn with the baseline's) to fill
// 10,000 random triangles on a 512 x 512 canvas, beside a plain loop writing as many pixels (three
// bytes) and depth words as the triangles cover on screen, each triangle's share row by row where
// it lies, measured in the same run, and a checksum of the picture the fill leaves.
//   polygon_canvas_benchmark [triangles]
#include <data-server/panels/controls/polygon_canvas_3d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

using namespace ostra;

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double milliseconds(const auto& run) {
    const double start = threadSeconds();
    run();
    return (threadSeconds() - start) * 1e3;
}

constexpr int kSide = 512;

bool makeCanvas(CPolygonCanvas3D& canvas) {
    return canvas.Create(kSide, kSide, -10.0, 10.0, {0, 0, 0}, 1.0, 0, 0, 0, 30.0, 0xC0C0C0) != 0;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(-0.35, 0.35);
    std::uniform_real_distribution<double> offset(-0.05, 0.05);
    std::uniform_real_distribution<double> depth(-2.0, 2.0);
    std::vector<std::array<CanvasPoint, 3>> triangles(static_cast<std::size_t>(count));
    for (auto& t : triangles) {
        const double x = position(random), y = position(random), z = depth(random);
        t = {{{x, y, z},
              {x + offset(random), y + offset(random), z + 0.1 * offset(random)},
              {x + offset(random), y + offset(random), z + 0.1 * offset(random)}}};
    }

    CPolygonCanvas3D canvas;
    if (!makeCanvas(canvas))
        return 1;
    // Where each triangle lies on screen and how many pixels it covers (its projected area).
    struct Footprint {
        int left, bottom, width;
        std::size_t pixels;
    };
    std::vector<Footprint> footprints;
    std::size_t pixels = 0;
    for (const auto& t : triangles) {
        const CanvasPoint a = canvas.Project(t[0]), b = canvas.Project(t[1]),
                          c = canvas.Project(t[2]);
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        const int left = std::clamp(int(std::min({a.x, b.x, c.x})), 0, kSide - 1);
        const int right = std::clamp(int(std::max({a.x, b.x, c.x})), 0, kSide - 1);
        const int bottom = std::clamp(int(std::min({a.y, b.y, c.y})), 0, kSide - 1);
        footprints.push_back({left, bottom, right - left + 1, static_cast<std::size_t>(area)});
        pixels += static_cast<std::size_t>(area);
    }

    int drawn = 0;
    const auto fillRound = [&] {
        (void)makeCanvas(canvas);
        drawn = 0;
        for (std::size_t i = 0; i < triangles.size(); ++i)
            drawn += canvas.FillPolygon(triangles[i], std::uint32_t(i) & 0xFFFFFF, 0x000000);
    };

    // The baseline writes each triangle's pixel count row by row from its footprint's corner, a
    // depth test and three bytes per pixel, into buffers of the canvas's layout.
    const std::size_t stride = (3U * kSide + 3U) / 4U * 4U;
    std::vector<std::uint8_t> rgb(stride * kSide);
    std::vector<std::uint32_t> words(std::size_t(kSide) * kSide);
    const auto plainRound = [&] {
        (void)makeCanvas(canvas);
        double d = 1.0;
        for (const Footprint& f : footprints) {
            int x = f.left;
            int y = f.bottom;
            for (std::size_t n = 0; n < f.pixels; ++n, d += 0.5) {
                const std::size_t at = std::size_t(y) * kSide + std::size_t(x);
                const auto value = static_cast<std::uint32_t>(d + 0.5);
                if (value >= words[at]) {
                    words[at] = value;
                    std::uint8_t* p = rgb.data() + std::size_t(y) * stride + 3U * std::size_t(x);
                    p[0] = std::uint8_t(n);
                    p[1] = std::uint8_t(n >> 8);
                    p[2] = std::uint8_t(n >> 16);
                }
                if (++x == f.left + f.width || x == kSide) {
                    x = f.left;
                    y = y + 1 == kSide ? f.bottom : y + 1;
                }
            }
        }
    };
    // Best of five rounds each, the two in turn, so that a change in the machine's load falls
    // on both.
    double fill = 1e300;
    double plain = 1e300;
    for (int round = 0; round < 5; ++round) {
        fill = std::min(fill, milliseconds(fillRound));
        plain = std::min(plain, milliseconds(plainRound));
    }
    // The picture the fill left, so that a faster canvas can show it draws the same.
    (void)makeCanvas(canvas);
    for (std::size_t i = 0; i < triangles.size(); ++i)
        (void)canvas.FillPolygon(triangles[i], std::uint32_t(i) & 0xFFFFFF, 0x000000);
    std::uint64_t checksum = 1469598103934665603ULL;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            checksum =
                (checksum ^ (std::uint64_t{canvas.ColorAt(x, y)} << 32 | canvas.DepthAt(x, y))) *
                1099511628211ULL;
    std::printf("polygon_canvas_benchmark: %d triangles (%d drawn), %zu pixels on %d x %d\n", count,
                drawn, pixels, kSide, kSide);
    std::printf("  picture checksum %016llx\n", static_cast<unsigned long long>(checksum));
    std::printf("  FillPolygon      %8.3f ms\n", fill);
    std::printf("  plain loop       %8.3f ms  (same pixels and depth words)\n", plain);
    std::printf("  ratio            %8.2f\n", plain > 0 ? fill / plain : 0.0);
    return 0;
}
