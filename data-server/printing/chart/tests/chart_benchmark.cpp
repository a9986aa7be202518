// chart_benchmark [rounds]: the cost of a full diagram drawing beside QPainter's own polyline of
// the same points, and of a zoomed view of a very long implicit series beside a short one.
//
//   four curves of 100,000 points into an 800 x 400 image: Draw vs drawPolyline (goal: < 3x)
//   a 10,000,000-point implicit curve zoomed to 800 points vs an 800-point curve (goal: < 2x)
#include <data-server/printing/chart/diagram.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using ostra::CDiagram;
using ostra::CDiagramAxis;
using ostra::CDiagramData;
using ostra::ChartRect;

// Runs the work once untimed, so one-time costs of the first call stay out of the result, then
// returns the mean of the timed calls. `rounds` must be above zero, as it is the divisor. The
// steady clock does not jump when the system time is set.
double SecondsPer(int rounds, const std::function<void()>& work) {
    work(); // warm up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// The values stay within 500 ± 450, that is 50 to 950, so no point leaves the 0 to 1000 axis set
// in SetAxes. The slow sine repeats about every 6283 samples and the fast one about every 17, so
// neighbouring points differ in height. `curve` shifts the slow sine's phase, which keeps the four
// curves apart.
std::vector<double> Wave(int n, int curve) {
    std::vector<double> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] =
            500 + 400 * std::sin(i * 0.001 + curve) + 50 * std::sin(i * 0.37);
    return values;
}

void SetAxes(CDiagram& diagram, double x0, double x1) {
    auto x = std::make_unique<CDiagramAxis>();
    x->SetRange(x0, x1);
    auto y = std::make_unique<CDiagramAxis>();
    y->SetRange(0, 1000);
    diagram.SetXAxis(std::move(x));
    diagram.SetYAxis(std::move(y));
}

// `main` passes temporaries as `ys`, gone when the statement ends, so the Y data must own its
// values by then. The count is narrowed to 32 bits; the longest series here, 10,000,000 values,
// fits.
void AddImplicitCurve(CDiagram& diagram, const std::vector<double>& ys, std::uint32_t color) {
    auto x = std::make_unique<CDiagramData>();
    x->SetImplicitValues(0, 1, static_cast<std::int32_t>(ys.size()));
    x->SetValid(1);
    auto y = std::make_unique<CDiagramData>();
    y->CopyDoubles(ys.data(), static_cast<std::int32_t>(ys.size()), true);
    y->SetLineStyle(color, 1, 0);
    y->SetValid(1);
    diagram.AddXData(x, true);
    diagram.AddYData(y, true);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin while being
    // constructed. The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is no number gives 0 from atoi; the lower bound of 1 keeps SecondsPer from
    // dividing by zero.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QImage image(800, 400, QImage::Format_RGB32);

    constexpr int kPoints = 100000;
    CDiagram full;
    SetAxes(full, 0, kPoints - 1);
    std::vector<std::vector<double>> curves;
    for (int c = 0; c < 4; ++c) {
        // The shift gives each curve its own colour: 0x0000FF, 0x000FF0, 0x00FF00 and 0x0FF000.
        curves.push_back(Wave(kPoints, c));
        AddImplicitCurve(full, curves.back(), 0x0000FFu << (4 * c));
    }
    const double draw = SecondsPer(rounds, [&] {
        QPainter painter(&image);
        ChartRect rect{0, 0, 800, 400};
        full.Draw(painter, rect, true);
    });
    // The same points, placed by the plot the diagram computed, in one call per curve.
    const ChartRect plot = full.PlotRect;
    // Y runs downwards in the image, hence the subtraction from the bottom: value 0 lies on
    // plot.bottom, 500 at mid-height. Point 0 falls on plot.left and point 99,999 a full plot
    // width further right.
    std::vector<std::vector<QPointF>> points(4);
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < kPoints; ++i)
            points[static_cast<std::size_t>(c)].emplace_back(
                plot.left + i * plot.Width() / double(kPoints - 1),
                plot.bottom - curves[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] *
                                  plot.Height() / 1000.0);
    // Placing the points is not part of this time, as it was done above; clearing the image is.
    const double baseline = SecondsPer(rounds, [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int c = 0; c < 4; ++c)
            painter.drawPolyline(points[static_cast<std::size_t>(c)].data(), kPoints);
    });
    std::printf("full Draw, 4 x %d points:   %8.3f ms   drawPolyline %8.3f ms   ratio %.2f "
                "(goal < 3)\n",
                kPoints, draw * 1e3, baseline * 1e3, draw / baseline);

    constexpr int kLong = 10000000;
    constexpr int kShown = 800;
    CDiagram zoomed;
    // Both ends are samples: 4,000,000 to 4,000,799 are 800 points, as many as the short curve
    // shows.
    SetAxes(zoomed, 4000000, 4000000 + kShown - 1);
    AddImplicitCurve(zoomed, Wave(kLong, 0), 0x0000FF);
    CDiagram shortCurve;
    SetAxes(shortCurve, 0, kShown - 1);
    AddImplicitCurve(shortCurve, Wave(kShown, 0), 0x0000FF);
    // These drawings show far fewer points than the first ones, so ten times as many are averaged:
    // 100 by default, after the untimed first.
    const auto drawOf = [&](CDiagram& diagram) {
        return SecondsPer(rounds * 10, [&] {
            QPainter painter(&image);
            ChartRect rect{0, 0, 800, 400};
            diagram.Draw(painter, rect, true);
        });
    };
    const double longTime = drawOf(zoomed);
    const double shortTime = drawOf(shortCurve);
    std::printf("zoomed %d-point curve:  %8.3f ms   %d-point curve %8.3f ms   ratio %.2f "
                "(goal < 2)\n",
                kLong, longTime * 1e3, kShown, shortTime * 1e3, longTime / shortTime);
    // The goals are only printed: a ratio beyond them does not change the exit code.
    return 0;
}
