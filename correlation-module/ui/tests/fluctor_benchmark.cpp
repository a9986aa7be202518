// `fluctor_benchmark [rounds]`: painting a 16 x 24 carrier map into an image beside the same 384
// squares filled and outlined with QPainter alone; and filling the Method Selection list with 500
// methods beside reading the same rows through the method database object alone. Both are
// measured in the same run; the goal: each takes at most three times its baseline.
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/method_list_ctrl.h>
#include <correlation-module/ui/method_select_dialog.h>

#include <platform/ui/application.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Database = ostra::IOleFcsMethodDatabase;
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

    // 500 methods on 25 beam paths.
    fluctor::test_support::FakeMethodDatabase database;
    constexpr int kMethods = 500;
    for (int i = 0; i < 25; ++i)
        database.AddBeamPath("Path " + std::to_string(i));
    for (int i = 0; i < kMethods; ++i)
        database.AddMethod("Method " + std::to_string(i), "Path " + std::to_string(i % 25),
                           46000.0 + i, "stored");
    const int listRounds = std::max(1, rounds / 25);
    std::size_t listed = 0;
    const double listSeconds = Seconds([&] {
        for (int r = 0; r < listRounds; ++r) {
            fluctor::CMethodSelectDlg dialog(nullptr);
            dialog.AttachDataServer(database.server.get());
            dialog.InitDialog();
            listed += static_cast<std::size_t>(dialog.List()->Model().rowCount());
        }
    });
    const double readSeconds = Seconds([&] {
        const auto driver = database.server->MethodDatabase().Driver();
        for (int r = 0; r < listRounds; ++r)
            for (std::int32_t i = 0; driver.Call<Database::MethodMoveIndex>(i); ++i) {
                listed += driver.Call<Database::MethodName>().size() +
                          driver.Call<Database::MethodCategory>().size() +
                          driver.Call<Database::MethodUser>().size() +
                          driver.Call<Database::MethodBeamPathName>().size() +
                          driver.Call<Database::MethodStatus>().size();
                listed += driver.Call<Database::MethodDateTime>().value > 0 ? 1 : 0;
            }
    });
    const double listRatio = listSeconds / readSeconds;
    std::printf("method list of %d: %.3f ms per fill, the rows read alone %.3f ms, ratio %.2f "
                "(goal <= 3; %zu read)\n",
                kMethods, listSeconds * 1e3 / listRounds, readSeconds * 1e3 / listRounds, listRatio,
                listed);
    return ratio <= 3 && listRatio <= 3 ? 0 : 1;
}
