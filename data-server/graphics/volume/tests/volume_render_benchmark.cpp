// The volume renderer's speed figures, each beside a baseline measured in the same run: points
// mapped through CMatrix3D beside a plain loop of the same multiply-adds, and clipped frame lines
// beside writing the same pixels along lines clipped beforehand.
#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/raster_lines.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

using ostra::benchmark::alternating;
using ostra::benchmark::print;

// Times point transformation and line drawing against hand-written loops, and starts the other
// groups of figures from one table. Each figure prepares its data outside the timed part, then
// hands a subject and a baseline to alternating, which returns the best time of each. The printed
// ratio is compared with a goal, and a miss is only marked in the output. Command-line names
// select groups; without names all of them run.
volatile double g_sink;
// A volatile store must be carried out, so writing one result here after each run keeps the
// compiler from treating the timed work as unused.
volatile std::uint32_t g_pixelSink;

void transformFigures() {
    constexpr std::size_t n = 1000000;
    // The fixed seed gives the same points on each run with the same standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-100, 100);
    std::vector<double> points(n * 3);
    for (double& v : points)
        v = value(random);
    ostra::CMatrix3D m;
    m.Translate(256, 256, 0);
    m.Rotate(33, 1, 1, 0);
    m.Scale(2, -2, -2);
    // Three rows are enough for an affine matrix, whose fourth row is 0 0 0 1. Element i = 6 is
    // row 1, column 2.
    double rows[12];
    for (int i = 0; i < 12; ++i)
        rows[i] = m.GetElement(i / 4, i % 4);
    std::vector<double> out(n * 3);
    const auto seconds = alternating(
        7,
        [&] {
            for (std::size_t i = 0; i < n; ++i)
                m.TransformPoint(&out[i * 3], &points[i * 3]);
            g_sink = out[n * 3 / 2];
        },
        [&] {
            for (std::size_t i = 0; i < n; ++i) {
                const double x = points[i * 3], y = points[i * 3 + 1], z = points[i * 3 + 2];
                out[i * 3] = rows[0] * x + rows[1] * y + rows[2] * z + rows[3];
                out[i * 3 + 1] = rows[4] * x + rows[5] * y + rows[6] * z + rows[7];
                out[i * 3 + 2] = rows[8] * x + rows[9] * y + rows[10] * z + rows[11];
            }
            g_sink = out[n * 3 / 2];
        });
    print("TransformPoint, 10^6 affine points", seconds, 1.5);
}

// The baseline's writer: Bresenham along ends already inside the buffer, no clipping.
void plainLine(int xa, int ya, int xb, int yb, std::uint32_t* pixels, int width,
               std::uint32_t value) {
    const int dx = std::abs(xb - xa), dy = std::abs(yb - ya);
    const bool xMajor = dx >= dy;
    // Exchanging the ends makes the major coordinate always count upwards, so only the minor one
    // needs a signed step.
    if (xMajor ? xb < xa : yb < ya) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int step = xMajor ? (yb >= ya ? 1 : -1) : (xb >= xa ? 1 : -1);
    // From (0, 0) to (4, 2) the error starts at 2 * 2 - 4 = 0, and the pixels are (0, 0), (1, 1),
    // (2, 1), (3, 2) and (4, 2).
    int x = xa, y = ya, error = 2 * minor - major;
    // Both ends are drawn, which makes major + 1 pixels; a line of length zero still writes one.
    for (int i = 0; i <= major; ++i) {
        pixels[static_cast<std::ptrdiff_t>(y) * width + x] = value;
        if (error >= 0) {
            (xMajor ? y : x) += step;
            error -= 2 * major;
        }
        error += 2 * minor;
        ++(xMajor ? x : y);
    }
}

void lineFigures() {
    constexpr int side = 512;
    constexpr std::size_t n = 100000;
    std::mt19937 random(11);
    // Starting points range from -128 to 640 around a buffer of 512, so part of the lines need
    // clipping or miss it altogether.
    std::uniform_real_distribution<float> value(-128, side + 128);
    struct Line {
        float x0, y0, x1, y1;
        int cx0, cy0, cx1, cy1;
        bool visible;
    };
    std::vector<Line> lines(n);
    for (Line& l : lines) {
        l.x0 = value(random);
        l.y0 = value(random);
        // Frame edges are short: ends within about 64 pixels of each other.
        l.x1 = l.x0 + (value(random) - side / 2.0f) / 4;
        l.y1 = l.y0 + (value(random) - side / 2.0f) / 4;
        // ClipRasterLine moves the ends it is given, so it works on copies and the original ends
        // stay available for DrawSolidLine.
        float x0 = l.x0, y0 = l.y0, z0 = 0, x1 = l.x1, y1 = l.y1, z1 = 0;
        l.visible = ostra::ClipRasterLine(x0, y0, z0, x1, y1, z1, side, side);
        l.cx0 = static_cast<int>(x0);
        l.cy0 = static_cast<int>(y0);
        l.cx1 = static_cast<int>(x1);
        l.cy1 = static_cast<int>(y1);
    }
    std::vector<std::uint32_t> pixels(side * side);
    // The subject clips inside its timed run, while the baseline uses ends clipped beforehand and
    // skips invisible lines. The ratio therefore includes the cost of clipping.
    const auto seconds = alternating(
        7,
        [&] {
            for (const Line& l : lines)
                ostra::DrawSolidLine(l.x0, l.y0, l.x1, l.y1, pixels.data(), side, side, 0x00FF8040);
            g_pixelSink = pixels[side * side / 2];
        },
        [&] {
            for (const Line& l : lines)
                if (l.visible)
                    plainLine(l.cx0, l.cy0, l.cx1, l.cy1, pixels.data(), side, 0x004080FF);
            g_pixelSink = pixels[side * side / 2];
        });
    print("DrawSolidLine, 10^5 clipped lines", seconds, 2.0);
}

} // namespace

// volume_render_benchmark [group ...]: every group of figures, or the groups named.
int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*figures)();
    } groups[] = {{"matrix", transformFigures},
                  {"lines", lineFigures},
                  {"parameters", ostra::benchmark::RenderParameterFigures},
                  {"texels", ostra::benchmark::TexelFigures},
                  {"shear-warp", ostra::benchmark::ShearWarpFigures},
                  {"surface", ostra::benchmark::SurfaceProjectorFigures},
                  {"voxel-transparency", ostra::benchmark::VoxelTransparencyFigures},
                  {"voxel-surface", ostra::benchmark::VoxelSurfaceFigures},
                  {"dialogs", ostra::benchmark::RenderDialogFigures},
                  {"job", ostra::benchmark::RenderJobFigures},
                  {"view", ostra::benchmark::RenderViewFigures},
                  {"textures", ostra::benchmark::TextureVolumeFigures}};
    // Groups run in table order and at most once, whatever the order of the arguments: "lines
    // matrix" still runs matrix first. A name that matches no group is passed over silently.
    for (const auto& group : groups) {
        bool named = argc < 2;
        for (int i = 1; i < argc; ++i)
            named = named || std::strcmp(argv[i], group.name) == 0;
        if (named)
            group.figures();
    }
    // The exit status is 0 even when a figure misses its goal, so a script has to read the printed
    // lines.
    return 0;
}
