// The count-rate display, an automatic X adjustment and a z-scan run against a separate mavik
// on the offline instrument: each worker opens its own "Mavik.Document" client, as in the
// program.
#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/ui/z_scan_dialogs.h>

#include "dialog_test_support.h"

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_control.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using testing::PumpUntil;

// Stands in for the session's measure control: it hands out the controller reached in the other
// process and a device made here. There is no hardware window, so GetHardwareUi gives null.
class ProcessControl final : public IFcsMeasureControl {
public:
    explicit ProcessControl(ComPtr<IDispatch> controller) : m_controller(std::move(controller)) {}
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    CMavikFcsControllerDriver GetFcsController() override { return m_controller; }
    IFcsHardwareUi* GetHardwareUi() override { return nullptr; }

private:
    CMavikFcsControllerDriver m_controller;
    platform::ComPtr<CFcsDevice> m_device = platform::makeCom<CFcsDevice>();
};

class FcsDialogsProcess : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        (void)platform::uiQueue().attachToCurrentThread();
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        const ComPtr<IDispatch> hardware =
            platform::call<mavik::IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        m_controller = platform::call<mavik::IHardware::pFcsController>(hardware).valueOr(nullptr);
        // A failed read of the controller property becomes null and stops the test here, before
        // anything is attached to it.
        ASSERT_TRUE(m_controller) << "the offline instrument has a correlation unit";
        // The current measurement settings send the beam path (detectors, pinholes) to the
        // controller, as the session's correlation control does.
        m_control = std::make_unique<ProcessControl>(m_controller);
        m_parameters = platform::makeCom<CFcsMeasureParameters>();
        ASSERT_TRUE(m_parameters->AttachController(m_control.get()));
        // The detector of channel 1, as a method's beam path names it.
        using C = IFcsController;
        // One detector at index 0 is enough, since the tests below use channel 0 and read pinhole
        // positions at index 0.
        ASSERT_TRUE(Controller().Put<C::DetectorCount>(std::int32_t{1}));
        ASSERT_TRUE(
            Controller().Put<C::DetectorPinholeName>(std::int32_t{0}, std::string("FCS_PH1")));
    }
    // Also runs after SetUp has stopped at an assertion, so m_parameters may still be null. The
    // parameters were given a raw pointer to m_control, so they are detached and released before
    // the control goes. The controller and document are let go before the base class tears down.
    void TearDown() override {
        if (m_parameters)
            m_parameters->AttachController(nullptr);
        m_parameters.reset();
        m_control.reset();
        m_controller.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }
    // Wraps the held pointer in a new driver on every call, so the tests talk to the same
    // controller as the dialogs without going through them.
    CMavikFcsControllerDriver Controller() const { return CMavikFcsControllerDriver(m_controller); }

    // Declared before m_registration, which refers to it: members are destroyed in reverse order,
    // so the registration ends while the host still exists.
    testing::FakeErrorBoxHost m_host;
    CErrorHostRegistration m_registration{m_host, platform::uiQueue()};
    ComPtr<IDispatch> m_document;
    ComPtr<IDispatch> m_controller;
    std::unique_ptr<ProcessControl> m_control;
    ComPtr<CFcsMeasureParameters> m_parameters;
};

TEST_F(FcsDialogsProcess, CountRateDisplayShowsTheSimulatedRateOfChannelOne) {
    CCountRateDisplayDialog display;
    // Taken before SetChannel, so the printed time includes the start of the worker and its
    // connection.
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(display.SetChannel(0, true, true));
    // A painted cycle alone is not enough. The value must also be finite and above zero, because
    // an infinite rate would pass the last comparison by itself.
    ASSERT_TRUE(PumpUntil([&] {
        return display.Painted().cycle > 0 && std::isfinite(display.Painted().value[0]) &&
               display.Painted().value[0] > 0.0;
    })) << ::testing::PrintToString(m_host.texts());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - opened)
                        .count();
    std::cout << "first count rate " << display.Painted().value[0] << " Hz after " << ms << " ms\n";
    // Asked over the test's own connection, as a check independent of the display. A failed call
    // gives -1 and fails the next line.
    const double direct = Controller().Call<IFcsController::GetAverageCountRate>(0).valueOr(-1.0);
    EXPECT_GT(direct, 0.0);
    // The two readings are taken at different moments, so half the direct rate is allowed either
    // way: for 100000 Hz, anything from 50000 to 150000 passes.
    EXPECT_NEAR(display.Painted().value[0], direct, 0.5 * direct);
    // Closed before the texts are checked, so that a report made while closing counts too.
    display.DestroyWindow();
    EXPECT_TRUE(m_host.texts().empty()) << ::testing::PrintToString(m_host.texts());
}

TEST_F(FcsDialogsProcess, AutomaticXAdjustmentRunsToOkAndItsPositionsComeBack) {
    CAutoPinholeAdjustDialog dialog(nullptr, 0, "X");
    dialog.SinglePass = true;
    dialog.WideFirstScan = true;
    QTimer poll;
    // DoModal blocks this function, so the timer acts for the user from inside the modal loop. It
    // is declared after the dialog and therefore destroyed first.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        auto* ok = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, int(kIdOk)));
        // IsRunning is also false before a run has begun, so a valid first history entry is
        // required as proof that a scan took place.
        if (!dialog.IsRunning() && ok && ok->isEnabled() && dialog.Painted().history.valid[0][0])
            ok->click();
        // An error text ends the dialog with Cancel. The assertion on DoModal then fails and
        // prints the text, where otherwise the test would wait without end.
        if (!dialog.IsRunning() && !m_host.texts().empty())
            dialog.done(int(kIdCancel));
    });
    poll.start(50);
    ASSERT_EQ(dialog.DoModal(), int(kIdOk)) << ::testing::PrintToString(m_host.texts());
    const auto positions = dialog.Positions();
    using C = IFcsController;
    // Compared exactly: the controller must hold the very values the dialog returns, also for Y
    // and Z, which this run was not asked to adjust.
    EXPECT_EQ(Controller().Call<C::DetectorPinholePositionX>(0).valueOr(-1.0), positions[kAxisX]);
    EXPECT_EQ(Controller().Call<C::DetectorPinholePositionY>(0).valueOr(-1.0), positions[kAxisY]);
    EXPECT_EQ(Controller().Call<C::DetectorPinholePositionZ>(0).valueOr(-1.0), positions[kAxisZ]);
    EXPECT_GT(positions[kAxisX], 50.0);
    EXPECT_LT(positions[kAxisX], 450.0) << "the simulated bell stands in the middle";
}

TEST_F(FcsDialogsProcess, ZScanRunDrawsElevenPointsAndTheMarkerMovesTheFocusDrive) {
    CFcsMeasureParameters* parameters = m_parameters.get();
    // The focus drive is initialised before a scan moves it, as before a measurement.
    using C = IFcsController;
    // The call merely starts the initialisation, so its end is awaited by polling while the
    // message queue keeps running.
    ASSERT_NE(Controller().Call<C::StartInitializeFocus>().valueOr(0), 0);
    ASSERT_TRUE(
        PumpUntil([&] { return Controller().Call<C::IsFocusInitialized>().valueOr(0) != 0; }));
    // Inside the offline focus drive's travel (0 to 250 um).
    const double start = 0.00005, end = 0.00020;
    {
        // Ten steps from 50 to 200 um lie 15 um apart and, with both ends counted, give the eleven
        // values expected below.
        CZScanRunDialog run(nullptr, parameters, 0, ZScanRunPositions(10), start, end);
        run.resize(600, 420);
        // Shown without a modal loop, so the test itself can wait for the worker and then drag the
        // marker.
        ASSERT_TRUE(run.ensureCreated());
        run.show();
        ASSERT_TRUE(PumpUntil([&] { return run.WorkerEnded(); }));
        ASSERT_EQ(run.Painted().values.size(), 11u) << ::testing::PrintToString(m_host.texts());
        CDiagramWithText& chart = run.Chart();
        ASSERT_EQ(chart.LeftMarkerShown, 1);
        QWidget* field = run.ChartField();
        (void)field->grab();
        // Gives the pixel column of a scan point. Index 3 stands for 50 + 150 * 3 / 10 = 95 um;
        // its share of the displayed axis range is scaled to the plot width and added to the left
        // edge of the plot.
        const auto xOf = [&](int index) {
            const double v = start + (end - start) * index / 10.0;
            const double f = (v - chart.XAxis->GetDisplayMin()) /
                             (chart.XAxis->GetDisplayMax() - chart.XAxis->GetDisplayMin());
            return run.ChartRect().x() + chart.PlotRect.left +
                   int(std::lround(f * chart.PlotRect.Width()));
        };
        const int y = run.ChartRect().y() + (chart.PlotRect.top + chart.PlotRect.bottom) / 2;
        const int from = chart.LeftMarker;
        // The target must differ from the marker's present point, wherever the scan has put it, or
        // the drag would move nothing.
        const int to = from == 3 ? 8 : 3;
        testing::DragOnWidget(field, QPoint(xOf(from), y), QPoint(xOf(to), y));
        ASSERT_EQ(chart.LeftMarker, to);
        // The same formula as in xOf: 95 um for point 3, 170 um for point 8.
        const double target = start + (end - start) * to / 10.0;
        double now = 0.0;
        // The drive needs time to arrive. The 2 um tolerance is far below the 15 um between
        // points, so a neighbouring point cannot pass for the target.
        ASSERT_TRUE(PumpUntil([&] {
            return parameters->GetCurrentFocusPosition(now) != 0 && std::fabs(now - target) < 2e-6;
        })) << now
            << " for " << target;
    }
    // Checked after the block has destroyed the run dialog, so reports from its closing are
    // included.
    EXPECT_TRUE(m_host.texts().empty()) << ::testing::PrintToString(m_host.texts());
}

} // namespace
} // namespace ostra
