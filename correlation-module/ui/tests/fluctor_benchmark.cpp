// `fluctor_benchmark [rounds]`: painting a 16 x 24 carrier map into an image beside the same 384
// squares filled and outlined with QPainter alone, measured in the same run. The goal: the map
// takes at most three times the baseline.
#include <correlation-module/ui/carrier_map_painter.h>

#include <platform/ui/application.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

template <class Work>
double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    fluctor::CCarrierMap map;
    map.Attach({0, 0, 508, 320}, {}, {});
    map.Load({16, 24, 0.0045, 0.0045, -1, -1});
    for (int i = 0; i < map.ChamberCount(); i += 3)
        map.SetMark(i, fluctor::ChamberMark::Measure);
    QImage image(508, 320, QImage::Format_RGB32);

    const double mapSeconds = Seconds([&] {
        for (int r = 0; r < rounds; ++r) {
            QPainter painter(&image);
            fluctor::PaintCarrierMap(painter, map);
        }
    });
    const double plainSeconds = Seconds([&] {
        for (int r = 0; r < rounds; ++r) {
            QPainter painter(&image);
            painter.fillRect(0, 0, 508, 320, QColor(192, 192, 192));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            for (int i = 0; i < map.ChamberCount(); ++i) {
                const fluctor::MapRect s = map.ChamberRect(i);
                painter.drawRect(s.left, s.top, s.width() - 1, s.height() - 1);
            }
        }
    });
    const double ratio = mapSeconds / plainSeconds;
    std::printf("carrier map 16 x 24: %.3f ms per paint, 384 plain squares %.3f ms, ratio %.2f "
                "(goal <= 3)\n",
                mapSeconds * 1e3 / rounds, plainSeconds * 1e3 / rounds, ratio);
    return ratio <= 3 ? 0 : 1;
}
