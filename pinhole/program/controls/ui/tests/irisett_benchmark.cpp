// irisett_benchmark [lines]: the program's controls beside Qt's own, in the same run: 10 000
// AddLine calls on a coloured list beside adding the same lines to a plain QListWidget (with
// their colours, scrolled to the end once). Prints both times and their ratio; the goal is at
// most 2.
#include <pinhole/program/controls/ui/cx_color_list.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QListWidget>

#include <chrono>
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
    return ours <= 2.0 * plain ? 0 : 1;
}
