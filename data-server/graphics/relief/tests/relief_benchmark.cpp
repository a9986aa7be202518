// relief_benchmark: the relief renderer against baselines measured in the same run.
//
//   filled   the filled relief of a 1024 x 1024 plane drawn into 1000 x 800 (no axes), beside a
//            plain loop that writes every pixel of a 1000 x 800 24-bit picture once in a palette
//            colour; goal <= 3.
//
//   relief_benchmark [rounds]   (default 20); each figure is the best of its rounds.
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/printing/chart/diagram_axis.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

void AddAxes(ostra::CPseudo3dRenderer& renderer) {
    for (const char* title : {"x", "y", "Intensity"}) {
        auto axis = std::make_unique<ostra::CDiagramAxis>();
        (void)axis->SetAutoTicks();
        (void)axis->SetTitle(title);
        if (title[0] == 'x')
            renderer.SetXAxis(std::move(axis));
        else if (title[0] == 'y')
            renderer.SetYAxis(std::move(axis));
        else
            renderer.SetIntensityAxis(std::move(axis));
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::vector<std::uint8_t> plane = Hills();

    ostra::CPseudo3dRenderer renderer;
    AddAxes(renderer);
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
    std::printf("filled relief of %d x %d into %d x %d: %.1f us, every pixel written once %.1f us, "
                "ratio %.2f (goal <= 3)%s\n",
                kSide, kSide, kWidth, kHeight, filled, plain, filled / plain,
                drawn ? "" : " NOT DRAWN");
    return drawn ? 0 : 2;
}
