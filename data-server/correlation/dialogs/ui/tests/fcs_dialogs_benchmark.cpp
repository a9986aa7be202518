// `fcs_dialogs_benchmark [rounds]`: the pinhole profile's smoothing on a 2000-point grid beside a
// tridiagonal solve of the same size, and one count-rate display cycle (a new snapshot taken
// and its fields painted) beside painting the same fields from an unchanged snapshot.
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include "../../tests/fake_fcs_dialog_controller.h"

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tridiagonal.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/application.h>
#include <platform/ui/control_id.h>

#include <QByteArray>
#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times two pairs of operations and prints each pair with its ratio and the goal for it. Seconds
// runs a piece of work a given number of times on the steady clock, passing the round number, and
// returns the total, from which the callers derive microseconds per round. The first pair is plain
// arithmetic; the second needs a live window, whose worker is made to end early so that the
// benchmark itself supplies the snapshots.
template <class F>
double Seconds(int rounds, F&& work) {
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        work(i);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Volatile, so the compiler has to keep the computations whose results are added here.
volatile double g_sink = 0.0;

void SmoothingBeside(int rounds) {
    constexpr int kPoints = 2000;
    std::vector<double> measured(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double x = (i - 1100.0) / 300.0;
        // A bell curve around point 1100 with a small ripple of 0 to 6, which gives the smoothing
        // something to remove.
        measured[static_cast<std::size_t>(i)] = 1000.0 + 5000.0 * std::exp(-x * x) + (i % 7);
    }
    const double smoothing = Seconds(rounds, [&](int) {
        const ostra::ProfileSmoothing s = ostra::SmoothPinholeProfile(measured, 1.0, 1.0, false);
        g_sink = g_sink + s.maximumPosition;
    });
    std::vector<double> a(kPoints), b(kPoints), c(kPoints), r(kPoints);
    // The right-hand side goes in through r and the solution is read back from it, so the system
    // is filled again in every round; the filling counts in the measured time.
    const double tridiagonal = Seconds(rounds, [&](int) {
        for (int i = 0; i < kPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            a[k] = -1.0;
            b[k] = 4.0;
            c[k] = -1.0;
            r[k] = measured[k];
        }
        (void)ostra::SolveTridiagonal(kPoints, a.data(), b.data(), c.data(), r.data(), true);
        g_sink = g_sink + r[1000];
    });
    std::printf("smoothing of %d grid points: %.2f us, tridiagonal solve: %.2f us, ratio %.2f "
                "(goal <= 10)\n",
                kPoints, 1e6 * smoothing / rounds, 1e6 * tridiagonal / rounds,
                smoothing / tridiagonal);
}

void CountRateCycleBeside(int rounds) {
    ostra::testing::FakeErrorBoxHost host;
    ostra::CErrorHostRegistration registration(host, platform::uiQueue());
    auto state = std::make_shared<ostra::testing::FakeDialogControllerState>();
    state->reachable = false; // the worker ends at once: the benchmark hands the snapshots
    ostra::CCountRateDisplayDialog display(ostra::testing::FakeDialogDocuments(state));
    (void)display.SetChannel(0, true, true);
    // A fixed number of turns through both queues lets the end of the worker be handled before the
    // timing starts.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        (void)platform::uiQueue().processPending();
    }
    QWidget* value = platform::findControl(&display, int(ostra::CountRateIds::kValues[0]));
    QWidget* bar = platform::findControl(&display, int(ostra::CountRateIds::kBars[0]));
    if (!value || !bar)
        return;
    // Qt's repaint draws immediately, whereas update would merge the requests until the event loop
    // runs.
    const auto paint = [&] {
        value->repaint();
        bar->repaint();
    };
    const double cycle = Seconds(rounds, [&](int i) {
        {
            // The inner braces release the lock before TakeSnapshot. The new cycle number and a
            // value that differs each round (1000, 1037, 1074) make it a changed snapshot.
            std::lock_guard guard(display.Shared().lock);
            ostra::CountRateSnapshot& s = display.Shared().snapshot;
            s.cycle += 1;
            s.shown = {true, false, false};
            s.value[0] = 1000.0 + 37.0 * i;
        }
        display.TakeSnapshot();
        paint();
    });
    const double unchanged = Seconds(rounds, [&](int) { paint(); });
    std::printf("count-rate cycle (snapshot to painted fields): %.1f us, painting an unchanged "
                "snapshot: %.1f us, ratio %.2f (goal <= 3)\n",
                1e6 * cycle / rounds, 1e6 * unchanged / rounds, cycle / unchanged);
    display.DestroyWindow();
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the application is constructed, so this must come first; a
    // value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    // Text that is no number counts as 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    SmoothingBeside(rounds);
    // Painting gets about a quarter of the rounds, 501 for 2000; the added one keeps it from being
    // zero.
    CountRateCycleBeside(rounds / 4 + 1);
    return 0;
}
