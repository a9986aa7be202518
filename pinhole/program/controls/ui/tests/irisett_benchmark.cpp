// irisett_benchmark [lines]: the program's controls beside Qt's own, in the same run: 10 000
// AddLine calls on a coloured list beside adding the same lines to a plain QListWidget (with
// their colours, scrolled to the end once). Prints both times and their ratio; the goal is at
// most 2. Then one SetData of 512 points on the curve plot with its repaint beside a bare
// QPainter::drawPolyline of 512 points into an image of the plot's size; the goal is at most 3.
// Last the main view's history list (history_list_benchmark.cpp).
#include <pinhole/program/controls/ui/cx_color_list.h>
#include <pinhole/program/controls/ui/cx_curve_plot.h>
#include <pinhole/program/shell/ui/tests/history_list_benchmark.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::vector<QString> texts;
    std::vector<irisett::ColorRef> colours;
    for (int i = 0; i < lines; ++i) {
        texts.push_back(QString("Line %1: Can't adjust : intensity line is not stable").arg(i));
        colours.push_back(i % 3 == 0 ? 0x0000FF : 0x800000);
    }
    // Both in turns, each figure the best turn's.
    double ours = 1e300, plain = 1e300;
    for (int turn = 0; turn < 5; ++turn) {
        irisett::CXColorList list;
        list.resize(400, 200);
        list.show();
        auto start = Clock::now();
        for (int i = 0; i < lines; ++i)
            (void)list.AddLine(texts[static_cast<std::size_t>(i)],
                               colours[static_cast<std::size_t>(i)]);
        QCoreApplication::processEvents();
        ours = std::min(ours, Micros(Clock::now() - start));

        QListWidget widget;
        widget.resize(400, 200);
        widget.show();
        start = Clock::now();
        for (int i = 0; i < lines; ++i) {
            auto* item = new QListWidgetItem(texts[static_cast<std::size_t>(i)], &widget);
            const irisett::ColorRef c = colours[static_cast<std::size_t>(i)];
            item->setForeground(QColor(irisett::RedOf(c), irisett::GreenOf(c), irisett::BlueOf(c)));
        }
        // Scrolled once: a QListWidget scrolled after every line lays them all out each time.
        widget.scrollToBottom();
        QCoreApplication::processEvents();
        plain = std::min(plain, Micros(Clock::now() - start));
    }
    std::printf("%d AddLine calls, coloured list:       %10.1f us\n", lines, ours);
    std::printf("the same lines into a QListWidget:    %10.1f us\n", plain);
    std::printf("ratio AddLine / QListWidget:          %10.3f (goal <= 2)\n", ours / plain);
    const bool listMet = ours <= 2.0 * plain;

    // ---- one scan line on the plot beside a bare polyline ----
    irisett::CXCurvePlot plot;
    plot.resize(400, 436);
    plot.show();
    plot.SetGrid(4, 4);
    irisett::CXPlotCurve* curve = plot.AddCurve(0xFFFFFF);
    curve->SetRange(0, 255, 512);
    curve->Enable(true);
    QCoreApplication::processEvents();
    constexpr int kLines = 200;
    std::vector<std::vector<double>> scans(kLines, std::vector<double>(512));
    std::vector<std::vector<QPoint>> polylines(kLines, std::vector<QPoint>(512));
    for (int l = 0; l < kLines; ++l)
        for (int i = 0; i < 512; ++i) {
            const double v = 120.0 + 80.0 * std::sin((i + 3 * l) / 37.0) + (i * 7 + l) % 13;
            scans[static_cast<std::size_t>(l)][static_cast<std::size_t>(i)] = v;
            polylines[static_cast<std::size_t>(l)][static_cast<std::size_t>(i)] =
                QPoint(i * 400 / 512, 436 - static_cast<int>(v * 436 / 255));
        }
    double fed = 1e300, bare = 1e300;
    QImage image(400, 436, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int turn = 0; turn < 5; ++turn) {
        auto start = Clock::now();
        for (const std::vector<double>& scan : scans) {
            curve->SetData(scan);
            plot.repaint(plot.Updates().empty() ? plot.rect() : plot.Updates().back());
            plot.ClearUpdates();
        }
        fed = std::min(fed, Micros(Clock::now() - start) / kLines);
        start = Clock::now();
        for (const std::vector<QPoint>& points : polylines) {
            QPainter painter(&image);
            painter.setPen(QColor(0, 255, 255));
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        }
        bare = std::min(bare, Micros(Clock::now() - start) / kLines);
    }
    std::printf("SetData of 512 points and its repaint: %10.1f us\n", fed);
    std::printf("a bare drawPolyline of 512 points:     %10.1f us\n", bare);
    std::printf("ratio SetData / drawPolyline:          %10.3f (goal <= 3)\n", fed / bare);
    const bool historyMet = irisett::benchmark::RunHistoryListBenchmark();
    return listMet && fed <= 3.0 * bare && historyMet ? 0 : 1;
}
