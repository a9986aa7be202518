// fcs_view_benchmark [rounds]: the costs of a correlation window's two busiest paths, each beside
// a baseline measured in the same run, offscreen:
// - a status-bar progress update through the frame's tick (the view reads the document's
//   operation, the bar stores the new progress and repaints only the progress bar) beside a
//   repaint of the unchanged status bar; goal: at most 2 times;
// - a switch between two existing views (the window manager's SwitchToView with its bars and
//   placement) beside showing and hiding the same two view widgets directly; goal: at most 3
//   times.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/presentation/ui/fcs_stand_in_view.h>
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>
#include <data-server/correlation/presentation/ui/tests/fcs_frame_fixture.h>

#include <platform/ui/application.h>

#include <QApplication>
#include <QStackedWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// An operation that is never started: its progress is set by the benchmark.
class IdleOperation final : public ostra::CFcsQueuedOperation {
private:
    ~IdleOperation() override = default;
};

double MicrosecondsPerRound(int rounds, const std::function<void(int)>& step) {
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        step(i);
    QApplication::processEvents();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

bool Report(const char* what, double measured, const char* baseline, double base, double goal) {
    const double ratio = base > 0 ? measured / base : 0;
    std::printf("%-34s %9.2f us   %-30s %9.2f us   ratio %5.2f (goal <= %.0f)\n", what, measured,
                baseline, base, ratio, goal);
    return ratio <= goal;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ostra;
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const auto settings = std::filesystem::temp_directory_path() / "fcs_view_benchmark";
    bool ok = true;
    {
        testing::FcsFrameFixture fixture(settings);
        if (!fixture.Open()) {
            std::fprintf(stderr, "no correlation frame\n");
            return 1;
        }
        CFcsWindowManager& manager = fixture.Manager();
        auto* operation = new IdleOperation;
        (void)operation->Create();
        operation->SetStatusTextId(CFcsOperation::kStatusMeasureRunning);
        operation->ResetProgress(1.0 / rounds);
        (void)fixture.document->AttachOperation(operation);
        operation->Release();
        auto* view = static_cast<CFcsStandInView*>(manager.View(eFcsViewCorrelation));
        CFcsStatusBarWindow* status = fixture.Host()->StatusBarWindow();
        view->OnTick();
        QApplication::processEvents();

        const double tick = MicrosecondsPerRound(rounds, [&](int) {
            operation->AdvanceProgress(1);
            view->OnTick();
        });
        const double repaint = MicrosecondsPerRound(rounds, [&](int) { status->repaint(); });
        ok &=
            Report("status progress (tick path)", tick, "repaint of the unchanged bar", repaint, 2);

        (void)manager.SwitchToView(eFcsViewFit);
        (void)manager.SwitchToView(eFcsViewCorrelation);
        QApplication::processEvents();
        const int switches = std::max(10, rounds / 10);
        const double switching = MicrosecondsPerRound(switches, [&](int i) {
            (void)manager.SwitchToView(i % 2 == 0 ? eFcsViewFit : eFcsViewCorrelation);
            QApplication::processEvents();
        });
        auto* fit = static_cast<CFcsStandInView*>(manager.View(eFcsViewFit));
        QStackedWidget& views = fixture.Host()->Frame()->Views();
        const double direct = MicrosecondsPerRound(switches, [&](int i) {
            views.setCurrentWidget(i % 2 == 0 ? static_cast<QWidget*>(fit) : view);
            QApplication::processEvents();
        });
        ok &= Report("switch between two views", switching, "showing and hiding them", direct, 3);
    }
    std::filesystem::remove_all(settings);
    return ok ? 0 : 2;
}
