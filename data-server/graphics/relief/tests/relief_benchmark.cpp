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
//   relief_benchmark [rounds [filled|axes|export]]   (default 20 rounds, every row); each figure
//   is the best of its rounds.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>

#include <data-server/core/safe_string.h>
#include <data-server/printing/chart/diagram_axis.h>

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
constexpr int kSide = 1024;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;

template <class Body>
double BestMicroseconds(int rounds, Body&& body) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = BenchClock::now();
        body();
        best = std::min(
            best, std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
    }
    return best;
}

std::vector<std::uint8_t> Hills() {
    std::vector<std::uint8_t> plane(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plane[std::size_t(y) * kSide + std::size_t(x)] =
                static_cast<std::uint8_t>(127.5 + 60 * std::sin(x * 0.013) * std::cos(y * 0.021) +
                                          60 * std::sin((x + y) * 0.004));
    return plane;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string only = argc > 2 ? argv[2] : "";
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
    const auto draw = [&] {
        QPainter painter(&target);
        drawn = renderer.Draw(&painter, rect, data, plane.data(), kSide, kSide, kSide, -1, -1, -1,
                              true) &&
                drawn;
    };
    const double filled = BestMicroseconds(rounds, draw);
    if (!runs("filled") && !runs("axes") && !runs("export"))
        return 2;

    // Every pixel of the picture written once, its colour looked up in a palette.
    std::vector<std::uint32_t> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = renderer.PaletteColour(static_cast<std::uint8_t>(i));
    const std::size_t stride = std::size_t((kWidth * 3 + 3) & ~3);
    std::vector<std::uint8_t> picture(stride * kHeight);
    volatile std::uint8_t sink = 0;
    const double plain = BestMicroseconds(rounds, [&] {
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* row = picture.data() + std::size_t(y) * stride;
            for (int x = 0; x < kWidth; ++x) {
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

    renderer.SetModeGrid();
    renderer.HorizontalDistance = renderer.VerticalDistance = 1;
    (void)renderer.SetUnitX(0.1e-6);
    (void)renderer.SetUnitY(0.1e-6);
    (void)renderer.SetIntensityScale(0.01e-6);
    ostra::CSafeString matrix;
    bool exported = true;
    const int exportRounds = std::max(1, rounds / 4);
    const double exportTime = BestMicroseconds(exportRounds, [&] {
        exported =
            renderer.ExportMatrix(matrix, data, plane.data(), kSide, kSide, kSide) && exported;
    });
    std::vector<char> buffer(std::size_t(kSide + 1) * (kSide + 1) * 16 + 64);
    std::size_t written = 0;
    const double formatted = BestMicroseconds(exportRounds, [&] {
        written = 0;
        const auto put = [&](const char* format, double v) {
            const int n =
                std::snprintf(buffer.data() + written, buffer.size() - written, format, v);
            written += std::size_t(std::max(n, 0));
        };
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
