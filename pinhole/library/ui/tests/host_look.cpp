// tolven_host_look: for a look at the library's boxes on a display. A stand-in caller's window
// opens, and an adjustment on the simulated instrument in dummy mode asks the library's Qt host
// for its warning box, owned by that window; the program ends when the box is confirmed.
// Built, never run by ctest.
#include <pinhole/engine/tests/engine_bench.h>
#include <pinhole/library/ui/qt_adjust_host.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    QMainWindow caller;
    caller.setWindowTitle("Stand-in caller");
    caller.setCentralWidget(new QLabel("The user interface that called AdjustPinhole"));
    caller.resize(520, 300);
    caller.show();
    caller.activateWindow();

    pinhole::test_support::EngineBench bench;
    bench.sim.bootMode = 2;
    pinhole::AdjustEngine engine(bench.sim, tolven::CQtAdjustHost::Instance(), bench.settings,
                                 bench.line, bench.call);
    QTimer::singleShot(300, [&] {
        (void)engine.AdjustLoop();
        QCoreApplication::quit();
    });
    return app.exec();
}
