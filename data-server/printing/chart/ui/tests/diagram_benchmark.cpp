// diagram_benchmark [rounds]: the plot-only redraw of live data in a diagram's window beside
// QPainter's own polyline of the same points.
//
//   four curves of 100,000 points in an 800 x 400 pane: DrawData (through the pane's redraw) vs
//   drawPolyline into an image of the plot's size plus one copy of it to the pane (goal: < 1.5x)
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using ostra::CDiagramAxis;
using ostra::CDiagramData;
using ostra::CDiagramPane;
using ostra::ChartRect;

constexpr int kPoints = 100000;
constexpr int kCurves = 4;
constexpr double kTop = 1000;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The two kinds of work in turns, so that a busy moment of the machine falls on both; the median
// of each.
std::pair<double, double> TimeInTurns(int rounds, const std::function<void()>& a,
                                      const std::function<void()>& b) {
    a(); // warm up
    b();
    std::vector<double> ta, tb;
    for (int i = 0; i < rounds; ++i) {
        ta.push_back(Seconds(a));
        tb.push_back(Seconds(b));
    }
    return {Median(ta), Median(tb)};
}

std::vector<double> Wave(int curve) {
    std::vector<double> values(static_cast<std::size_t>(kPoints));
    for (int i = 0; i < kPoints; ++i)
        values[static_cast<std::size_t>(i)] =
            500 + 400 * std::sin(i * 0.001 + curve) + 50 * std::sin(i * 0.37);
    return values;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    CDiagramPane pane;
    ostra::CDiagramWithText& diagram = pane.Diagram();
    auto x = std::make_unique<CDiagramAxis>();
    x->SetRange(0, kPoints - 1);
    auto y = std::make_unique<CDiagramAxis>();
    y->SetRange(0, kTop);
    diagram.SetXAxis(std::move(x));
    diagram.SetYAxis(std::move(y));
    std::vector<std::vector<double>> curves;
    for (int c = 0; c < kCurves; ++c) {
        curves.push_back(Wave(c));
        auto xs = std::make_unique<CDiagramData>();
        xs->SetImplicitValues(0, 1, kPoints);
        xs->SetValid(1);
        auto ys = std::make_unique<CDiagramData>();
        ys->CopyDoubles(curves.back().data(), kPoints, true);
        ys->SetLineStyle(0x0000FFu << (4 * c), 1, 0);
        ys->SetValid(1);
        diagram.AddXData(xs, true);
        diagram.AddYData(ys, true);
    }
    pane.resize(800, 400);
    pane.RedrawAll();

    // The same points in the plot's own coordinates, one call per curve, into an image of the
    // plot's size, then copied once to a picture of the pane's size.
    const ChartRect plot = diagram.PlotRect;
    const int w = plot.Width(), h = plot.Height();
    std::vector<std::vector<QPointF>> points(kCurves);
    for (int c = 0; c < kCurves; ++c)
        for (int i = 0; i < kPoints; ++i)
            points[static_cast<std::size_t>(c)].emplace_back(
                i * w / double(kPoints - 1),
                h - curves[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] * h / kTop);
    QImage plotImage(w + 1, h + 1, QImage::Format_RGB888);
    QImage paneImage(800, 400, QImage::Format_RGB32);
    const auto [redraw, baseline] = TimeInTurns(
        rounds, [&] { pane.RedrawData(); },
        [&] {
            plotImage.fill(Qt::white);
            {
                QPainter painter(&plotImage);
                for (int c = 0; c < kCurves; ++c)
                    painter.drawPolyline(points[static_cast<std::size_t>(c)].data(), kPoints);
            }
            QPainter painter(&paneImage);
            painter.drawImage(plot.left, plot.top, plotImage);
        });
    std::printf("DrawData, %d x %d points in 800 x 400: %8.3f ms   drawPolyline + copy %8.3f ms"
                "   ratio %.2f (goal < 1.5; medians)\n",
                kCurves, kPoints, redraw * 1e3, baseline * 1e3, redraw / baseline);
    return 0;
}
