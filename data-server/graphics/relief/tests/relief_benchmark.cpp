// relief_benchmark: the relief renderer against baselines measured in the same run.
//
//   filled   the filled relief of a 1024 x 1024 plane drawn into 1000 x 800 (no axes), beside a
//            plain loop that writes every pixel of a 1000 x 800 24-bit picture once in a palette
//            colour; goal <= 3.
//
//   axes     the same draw with its three axes, box and back-wall grid, beside the draw without;
//            goal <= 1.3.
//   export   the value matrix of the 1024 x 1024 plane (every sample), beside snprintf "%.2lf"
//            of the same numbers into one buffer; goal <= 2.
//
//   opengl   the OpenGL relief's full pass over a 512 x 512 plane (steps 1, into a 640 x 480
//            bitmap, glFinish included), beside drawing the same triangle strips from arrays
//            built beforehand with glDrawArrays in the same context and state; goal <= 1.5.
//            Needs an X server with OpenGL (scripts/tests/run_under_xvfb.sh) and is run only when
//            named.
//
//   relief_benchmark [rounds [filled|axes|export|opengl]]   (default 20 rounds, every row but
//   opengl); each figure is the best of its rounds.
#include <data-server/graphics/device/render_mode.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>

#include <data-server/core/safe_string.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/gl/device_context.h>
#include <platform/gl/rendering_context.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;
// The filled, axes and export rows share one square plane of this side, a byte per sample, stored
// row after row without gaps. That is why kSide stands for each of the plane's dimensions in the
// calls below.
constexpr int kSide = 1024;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// The minimum is taken because other work on the machine can lengthen a round but not shorten the
// code's own time. The body runs once per round, so what it allocates or constructs is timed too.
template <class Body>
double BestMicroseconds(int rounds, Body&& body) {
    // This start value lies above any real time, so the first round replaces it. Callers must pass
    // at least one round, which main sees to by clamping.
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = BenchClock::now();
        body();
        best = std::min(
            best, std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
    }
    return best;
}

// The two waves reach at most 60 each around 127.5, so the values stay between 7.5 and 247.5. That
// keeps the conversion to a byte in range, where a larger amplitude could leave it.
std::vector<std::uint8_t> Hills() {
    std::vector<std::uint8_t> plane(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plane[std::size_t(y) * kSide + std::size_t(x)] =
                static_cast<std::uint8_t>(127.5 + 60 * std::sin(x * 0.013) * std::cos(y * 0.021) +
                                          60 * std::sin((x + y) * 0.004));
    return plane;
}

// The OpenGL row: the progressive renderer's full pass against prebuilt strips.
int OpenGlRow(int rounds) {
    using namespace ostra;
    constexpr int kGlSide = 512;
    if (!platform::gl::ContextsAvailable()) {
        std::printf("opengl: no OpenGL context (run under scripts/tests/run_under_xvfb.sh)\n");
        return 2;
    }
    // With an amplitude of 100 the samples lie between 27.5 and 227.5, again within a byte.
    std::vector<std::uint8_t> plane(std::size_t(kGlSide) * kGlSide);
    for (int y = 0; y < kGlSide; ++y)
        for (int x = 0; x < kGlSide; ++x)
            plane[std::size_t(y) * kGlSide + std::size_t(x)] =
                static_cast<std::uint8_t>(127.5 + 100 * std::sin(x * 0.03) * std::cos(y * 0.02));
    QImage bitmap(640, 480, QImage::Format_RGB32);
    // The context draws into the bitmap's own memory. Being declared after the bitmap, it is
    // destroyed before it.
    const std::unique_ptr<platform::gl::DeviceContext> dc =
        platform::gl::DeviceContext::forImage(bitmap);
    auto* gl = new CPseudo3dProgressiveRenderer;
    (void)gl->SetRenderMode(RenderMode::kPrint);
    gl->SetDc(dc.get());
    // The order matters: a missing device context stops the chain before the library is loaded,
    // and the entry points must be loaded before the context can be made current.
    if (!dc || !gl->GetLibrary().Load() || !gl->MakeCurrent()) {
        std::printf("opengl: no context on the bitmap\n");
        gl->Release();
        return 2;
    }
    const QRect rect(0, 0, 640, 480);
    const QRect data(0, 0, kGlSide, kGlSide);
    const double heightFraction = 0.2;
    bool drawn = true;
    // Draw stands to the left of the &&, so it runs in each round even after one has failed. With
    // drawn first, the later rounds would skip the pass and the best time would be that of an
    // empty body.
    const double pass = BestMicroseconds(rounds, [&] {
        drawn =
            gl->Draw(dc.get(), nullptr, rect, data, plane.data(), kGlSide, kGlSide, kGlSide, 20, 30,
                     heightFraction, 1, 1, nullptr, nullptr, nullptr, {}, 1.0, false) != 0 &&
            drawn;
    });

    // The same strips (front wall, bands with their side walls, back wall), built once.
    const float zs = float(kGlSide) * float(heightFraction) / 256.0f;
    // Positions outside the plane count as height 0, so the differences in surface need no special
    // case at the borders. At x = 0 the left neighbour is 0.
    const auto v = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kGlSide || y >= kGlSide
                   ? 0
                   : int(plane[std::size_t(y) * kGlSide + std::size_t(x)]);
    };
    std::vector<float> vertices, normals;
    std::vector<std::pair<int, int>> strips; // first vertex, count
    // Positions and normals grow together, three floats each per vertex, because glDrawArrays uses
    // one index for both arrays.
    const auto put = [&](float x, float y, float z, float nx, float ny, float nz) {
        vertices.insert(vertices.end(), {x, y, z});
        normals.insert(normals.end(), {nx, ny, nz});
    };
    // The normal comes from central differences over two grid steps, hence the 2 in z, and is not
    // of unit length. With zs = 512 * 0.2 / 256 = 0.4, a sample of 200 stands 80 high, and
    // neighbours of 100 on the left and 110 on the right give an x part of 0.4 * -10 = -4, leaning
    // away from the rise.
    const auto surface = [&](int x, int y) {
        put(float(x), float(y), float(v(x, y)) * zs, zs * float(v(x - 1, y) - v(x + 1, y)),
            zs * float(v(x, y - 1) - v(x, y + 1)), 2.0f);
    };
    // The body appends vertices and the strip is recorded as the range it added. Dividing by 3
    // turns the float count into a vertex count.
    const auto strip = [&](const auto& body) {
        const int first = int(vertices.size() / 3);
        body();
        strips.emplace_back(first, int(vertices.size() / 3) - first);
    };
    const int last = kGlSide - 1;
    // The front wall alternates a surface point and its foot at height 0, which makes 1024
    // vertices. The order within the pair winds the triangles counterclockwise as seen from
    // outside.
    strip([&] {
        for (int x = 0; x <= last; ++x) {
            surface(x, 0);
            put(float(x), 0, 0, 0, -1, 0);
        }
    });
    // Each of the 511 bands joins row o to row o + 1. It has 1028 vertices: two feet, 512 pairs of
    // surface points and two more feet.
    for (int o = 0; o < last; ++o)
        strip([&] {
            // These two feet and the first surface pair form the left side wall, so the wall needs
            // no strip of its own. The pair at the end does the same on the right.
            put(0, float(o + 1), 0, -1, 0, 0);
            put(0, float(o), 0, -1, 0, 0);
            for (int x = 0; x <= last; ++x) {
                surface(x, o + 1);
                surface(x, o);
            }
            put(float(last), float(o + 1), 0, 1, 0, 0);
            put(float(last), float(o), 0, 1, 0, 0);
        });
    // The foot comes before the surface point here, the reverse of the front wall, because this
    // wall is seen from the other side and must keep the same winding.
    strip([&] {
        for (int x = 0; x <= last; ++x) {
            put(float(x), float(last), 0, 0, 1, 0);
            surface(x, last);
        }
    });
    const GlEntryPoints& e = gl->GetLibrary().Entries();
    using Pointer = void (*)(GLint, GLenum, GLsizei, const GLvoid*);
    using NormalPointer = void (*)(GLenum, GLsizei, const GLvoid*);
    const auto enable = e.Gl<void (*)(GLenum)>(GlEntryPoints::k_glEnableClientState);
    const auto vertexPointer = e.Gl<Pointer>(GlEntryPoints::k_glVertexPointer);
    const auto normalPointer = e.Gl<NormalPointer>(GlEntryPoints::k_glNormalPointer);
    const auto drawArrays = e.Gl<void (*)(GLenum, GLint, GLsizei)>(GlEntryPoints::k_glDrawArrays);
    const CGlLibrary& lib = gl->GetLibrary();
    enable(GL_VERTEX_ARRAY);
    enable(GL_NORMAL_ARRAY);
    // OpenGL keeps this address and reads the floats at each draw call. The vectors must therefore
    // not grow or go away from here until the timed loop is over. A stride of 0 means tightly
    // packed.
    vertexPointer(3, GL_FLOAT, 0, vertices.data());
    normalPointer(GL_FLOAT, 0, normals.data());
    const double arrays = BestMicroseconds(rounds, [&] {
        lib.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& [first, count] : strips)
            drawArrays(GL_TRIANGLE_STRIP, first, count);
        // Without glFinish the clock could stop while commands are still queued, and the time
        // would not compare with the renderer's pass, which includes it as well.
        lib.glFinish();
    });
    // The context is released before it is deleted, and the renderer lets go of the device context
    // while that still exists, since dc is destroyed only on return.
    gl->DoneCurrent();
    gl->DeleteContext();
    gl->SetDc(nullptr);
    gl->Release();
    std::printf("OpenGL relief's full pass over %d x %d: %.1f us, the same strips from prebuilt "
                "arrays %.1f us, ratio %.2f (goal <= 1.5)%s\n",
                kGlSide, kGlSide, pass, arrays, pass / arrays, drawn ? "" : " NOT DRAWN");
    // The exit code tells whether the pass was drawn. A ratio above the goal is printed but does
    // not change it.
    return drawn ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and the clamp turns that, like a negative count,
    // into one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string only = argc > 2 ? argv[2] : "";
    // This row is taken before the offscreen platform is chosen below, because it needs the real
    // display.
    if (only == "opengl") {
        QGuiApplication app(argc, argv);
        return OpenGlRow(rounds);
    }
    // Qt reads this variable while the application object is constructed, so it has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto runs = [&](const char* row) { return only.empty() || only == row; };
    const std::vector<std::uint8_t> plane = Hills();

    ostra::CPseudo3dRenderer renderer;
    ostra::test_support::AddTitledAxes(renderer);
    renderer.SetPaletteRainbow();
    renderer.SetModeFilled();
    renderer.SetHeightPercent(30);
    renderer.ShowXYAxes = renderer.ShowIntensityAxis = renderer.ShowBox = 0;
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    const QRect rect(0, 0, kWidth, kHeight);
    const QRect data(0, 0, kSide, kSide);
    bool drawn = true;
    // The renderer is captured by reference, so the same lambda times the draw without axes now
    // and with them once the flags are set further down. Opening and ending the painter is part of
    // the time.
    const auto draw = [&] {
        QPainter painter(&target);
        drawn = renderer.Draw(&painter, rect, data, plane.data(), kSide, kSide, kSide, -1, -1, -1,
                              true) &&
                drawn;
    };
    // This is measured whichever row is named, since the axes row divides by it as well.
    const double filled = BestMicroseconds(rounds, draw);
    if (!runs("filled") && !runs("axes") && !runs("export"))
        return 2;

    // Every pixel of the picture written once, its colour looked up in a palette.
    std::vector<std::uint32_t> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = renderer.PaletteColour(static_cast<std::uint8_t>(i));
    // Rows are padded to a multiple of four bytes. For 1000 pixels, (3000 + 3) & ~3 gives 3000, so
    // there is no padding at this width.
    const std::size_t stride = std::size_t((kWidth * 3 + 3) & ~3);
    std::vector<std::uint8_t> picture(stride * kHeight);
    // Reading a byte of the picture into a volatile after each round keeps the compiler from
    // dropping the writes as unused.
    volatile std::uint8_t sink = 0;
    const double plain = BestMicroseconds(rounds, [&] {
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* row = picture.data() + std::size_t(y) * stride;
            for (int x = 0; x < kWidth; ++x) {
                // The index runs through the whole palette along each row, so the lookup cannot be
                // reduced to one constant colour.
                const std::uint32_t c = palette[std::size_t((x + y) & 0xFF)];
                row[3 * x] = static_cast<std::uint8_t>(c);
                row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
                row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
            }
        }
        sink = picture[std::size_t(kHeight / 2) * stride];
    });
    (void)sink;
    if (runs("filled"))
        std::printf("filled relief of %d x %d into %d x %d: %.1f us, every pixel written once %.1f "
                    "us, ratio %.2f (goal <= 3)%s\n",
                    kSide, kSide, kWidth, kHeight, filled, plain, filled / plain,
                    drawn ? "" : " NOT DRAWN");

    if (runs("axes")) {
        renderer.ShowXYAxes = renderer.ShowIntensityAxis = renderer.ShowBox = 1;
        const double withAxes = BestMicroseconds(rounds, draw);
        std::printf("the same with its three axes: %.1f us, without %.1f us, ratio %.2f (goal <= "
                    "1.3)%s\n",
                    withAxes, filled, withAxes / filled, drawn ? "" : " NOT DRAWN");
    }
    if (!runs("export"))
        return drawn ? 0 : 2;

    // Grid mode with both distances at 1 takes every sample, which gives the export as many
    // numbers as the snprintf loop writes.
    renderer.SetModeGrid();
    renderer.HorizontalDistance = renderer.VerticalDistance = 1;
    (void)renderer.SetUnitX(0.1e-6);
    (void)renderer.SetUnitY(0.1e-6);
    (void)renderer.SetIntensityScale(0.01e-6);
    ostra::CSafeString matrix;
    bool exported = true;
    // The export gets a quarter of the rounds, five of the default twenty, and at least one when
    // fewer than four are asked for.
    const int exportRounds = std::max(1, rounds / 4);
    const double exportTime = BestMicroseconds(exportRounds, [&] {
        exported =
            renderer.ExportMatrix(matrix, data, plane.data(), kSide, kSide, kSide) && exported;
    });
    // Sixteen bytes per number are ample: the longest heading, a tab and "X: 102.30", takes 10,
    // and a value such as a tab and "2.47" takes 5.
    std::vector<char> buffer(std::size_t(kSide + 1) * (kSide + 1) * 16 + 64);
    std::size_t written = 0;
    const double formatted = BestMicroseconds(exportRounds, [&] {
        written = 0;
        const auto put = [&](const char* format, double v) {
            const int n =
                std::snprintf(buffer.data() + written, buffer.size() - written, format, v);
            // A negative result from snprintf counts as nothing written, so the position cannot
            // move backwards.
            written += std::size_t(std::max(n, 0));
        };
        // The factors match the units set above: 0.1e-6 m per column is 0.1 micrometres, and
        // 0.01e-6 per grey level turns a sample of 200 into 2.00.
        for (int x = 0; x < kSide; ++x)
            put("\tX: %.2lf", x * 0.1);
        for (int y = 0; y < kSide; ++y) {
            put("Y: %.2lf", y * 0.1);
            for (int x = 0; x < kSide; ++x)
                put("\t%.2lf", plane[std::size_t(y) * kSide + std::size_t(x)] * 0.01);
        }
    });
    std::printf("value matrix of %d x %d (%d bytes): %.1f us, snprintf of its numbers %.1f us (%zu "
                "bytes), ratio %.2f (goal <= 2)%s\n",
                kSide, kSide, matrix.GetLength(), exportTime, formatted, written,
                exportTime / formatted, exported ? "" : " NOT EXPORTED");
    return drawn && exported ? 0 : 2;
}
