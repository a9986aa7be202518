// The count-rate display, pinhole adjustment and z-scan windows on the offscreen application,
// with their workers against an in-process controller: what they open with, what they paint
// from the snapshots, how they react to their choices, to the mouse and to the workers' ends.
#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/ui/z_scan_dialogs.h>

#include "../../../model/tests/fake_fcs_control.h"
#include "../../tests/dialog_profile_fixture.h"
#include "../../tests/fake_fcs_dialog_controller.h"
#include "dialog_test_support.h"

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_control.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace ostra {
namespace {

using testing::FakeDialogControllerState;
using testing::FakeDialogDocuments;
using testing::FakeDialogState;
using testing::PumpUntil;

// Drives the count-rate, pinhole and z-scan windows through their own controls while a shared fake
// controller state supplies rates, profiles and failures. A test fills that state, opens a window
// and pumps messages until the worker's results have been painted. The pinhole dialogs block in
// DoModal, so their tests start a timer beforehand that clicks OK or Cancel from inside the modal
// loop. Once a worker runs, the state is read and changed through Locked. Messages to the user end
// up in the error box host, where the tests compare their exact text.
class DialogWindows : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        // The base prepares the profile first; the queue is tied to the test's thread before a
        // test body creates a window.
        DialogProfileTest::SetUp();
        (void)platform::uiQueue().attachToCurrentThread();
    }
    // Plain auto drops references, so the caller gets a copy made under the lock and may compare
    // it after the lock is released. This also lets a lambda that is just an assignment be passed.
    template <class F>
    auto Locked(F read) {
        std::lock_guard guard(m_state->lock);
        return read(*m_state);
    }
    QWidget* Control(QWidget* dialog, unsigned id) {
        return platform::findControl(dialog, int(id));
    }
    // It has to return void for ASSERT_TRUE to compile, and a failed assertion leaves this
    // function alone: the calling test goes on without the click. A missing control and one that
    // is no button both give null here and are reported by id.
    void Click(QWidget* dialog, unsigned id) {
        auto* button = qobject_cast<QAbstractButton*>(Control(dialog, id));
        ASSERT_TRUE(button) << id;
        button->click();
    }

    testing::FakeErrorBoxHost m_host;
    // Declared after the host and therefore destroyed before it, so the registration never
    // outlives the object it refers to.
    CErrorHostRegistration m_registration{m_host, platform::uiQueue()};
    FakeDialogState m_state = std::make_shared<FakeDialogControllerState>();
};

// ---- count rate ----

TEST_F(DialogWindows, CountRateDisplayOpensPerChannelAndPaintsTheRateAndItsDecades) {
    ASSERT_TRUE(WriteProfileLong(kCountRateDisplaySection, "Average", 3));
    m_state->countRate = {5000.0, 250000.0};
    CCountRateDisplayDialog display(FakeDialogDocuments(m_state));
    // In this test SetChannel returns true when the window opened or closed by the call and false
    // when it stayed as it was: index 2 is refused, adding channel 1 later gives false, and
    // switching off the last channel gives true.
    EXPECT_FALSE(display.SetChannel(2, true, true));
    EXPECT_FALSE(display.IsOpen());
    EXPECT_TRUE(display.SetChannel(0, true, true));
    ASSERT_TRUE(display.IsOpen());
    EXPECT_TRUE(display.IsChannelShown(0));
    EXPECT_FALSE(display.IsChannelShown(1));
    EXPECT_EQ(display.Settings().average, 2) << "a stored 3 opens as 2";
    EXPECT_GE(display.width(), kMinimumCountRateWidth);
    EXPECT_GE(display.height(), kMinimumCountRateHeight);

    // Painted() is what the window has drawn and is read without a lock, unlike Shared().snapshot
    // below. A cycle above 0 means that a first snapshot has been painted.
    ASSERT_TRUE(PumpUntil([&] { return display.Painted().cycle > 0; }));
    EXPECT_EQ(display.Painted().value[0], 5000.0);
    // The bar: decades 0-2 full, decade 3 to 0.70 of its segment, the rest in the face colour.
    QWidget* bar = Control(&display, CountRateIds::kBars[0]);
    ASSERT_TRUE(bar && bar->isVisible());
    const QImage picture = bar->grab().toImage();
    // Two pixels of frame are left out on both sides and the rest is split into seven decades.
    // With a picture 144 wide, a segment is 20 pixels; 5000 has the logarithm 3.70, so the bar
    // ends at 2 + 74 = 76, between the samples at 74 (3.6) and 78 (3.8).
    const int inside = picture.width() - 4;
    const double segment = inside / 7.0;
    const auto at = [&](double decades) {
        return picture.pixelColor(2 + int(decades * segment), picture.height() / 2);
    };
    EXPECT_EQ(at(0.5), QColor(47, 239, 0));
    EXPECT_EQ(at(2.5), QColor(143, 207, 0));
    EXPECT_EQ(at(3.6), QColor(191, 191, 0));
    EXPECT_NE(at(3.8), QColor(191, 191, 0)) << "decade 3 ends near 0.70 of its width";
    EXPECT_NE(at(5.5), QColor(223, 95, 0));

    // Type "Correlation" with both channels: the cross panel joins and the panels take thirds.
    EXPECT_FALSE(display.SetChannel(1, true, false));
    Click(&display, CountRateIds::kCorrelation);
    EXPECT_EQ(display.Shared().type.load(), kDisplayCorrelation);
    const CountRateLayout& layout = display.Layout();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(layout.panels[static_cast<std::size_t>(i)].panel.isEmpty()) << i;
    EXPECT_EQ(layout.panels[0].panel.height(), layout.panels[2].panel.height());
    EXPECT_TRUE(Control(&display, CountRateIds::kValues[2])->isVisible());
    EXPECT_TRUE(
        qobject_cast<QAbstractButton*>(Control(&display, CountRateIds::kCorrelation))->isChecked());

    // The last channel off closes; reopening with an unchanged Average sends no new time.
    ASSERT_TRUE(
        PumpUntil([&] { return Locked([](auto& s) { return s.averageTimes.size(); }) > 0; }));
    EXPECT_FALSE(display.SetChannel(0, false, false));
    EXPECT_TRUE(display.SetChannel(1, false, false));
    EXPECT_FALSE(display.IsOpen());
    EXPECT_FALSE(display.IsChannelShown(1));
    // The whole vector is compared, so a second sending of the same time would fail as well as a
    // wrong one.
    EXPECT_EQ(Locked([](auto& s) { return s.averageTimes; }), std::vector<double>{3.0});
    EXPECT_TRUE(display.SetChannel(0, true, true));
    // The counter is copied under the lock because the worker writes the snapshot. Waiting for
    // more than one cycle beyond it makes sure the reopened window paints fresh snapshots before
    // the sent times are checked again.
    const std::uint64_t cycle = [&] {
        std::lock_guard guard(display.Shared().lock);
        return display.Shared().snapshot.cycle;
    }();
    ASSERT_TRUE(PumpUntil([&] { return display.Painted().cycle > cycle + 1; }));
    EXPECT_EQ(Locked([](auto& s) { return s.averageTimes; }), std::vector<double>{3.0});
    display.DestroyWindow();
}

TEST_F(DialogWindows, CountRateScaleIndicesPushEachOtherAndAnOverloadClosesTheWindow) {
    CCountRateDisplayDialog display(FakeDialogDocuments(m_state));
    ASSERT_TRUE(display.SetChannel(0, true, true));
    auto* startEdit = qobject_cast<QLineEdit*>(Control(&display, CountRateIds::kStartEdits[0]));
    ASSERT_TRUE(startEdit);
    // Qt's setText clears the modified flag, so the flag has to be set after it. The routed
    // EN_KILLFOCUS then stands for leaving the field.
    startEdit->setText("6");
    startEdit->setModified(true); // as typing leaves it
    display.routeCommand(CountRateIds::kStartEdits[0], EN_KILLFOCUS, startEdit);
    // The start index is kept below the end index: a start of 6 puts the end at 7, and an end of 3
    // then pulls the start back to 2. The field just edited wins and the other one gives way.
    EXPECT_EQ(display.Settings().indexStart[0], 6);
    EXPECT_EQ(display.Settings().indexEnd[0], 7);
    auto* endEdit = qobject_cast<QLineEdit*>(Control(&display, CountRateIds::kEndEdits[0]));
    endEdit->setText("3");
    endEdit->setModified(true); // as typing leaves it
    display.routeCommand(CountRateIds::kEndEdits[0], EN_KILLFOCUS, endEdit);
    EXPECT_EQ(display.Settings().indexEnd[0], 3);
    EXPECT_EQ(display.Settings().indexStart[0], 2);
    EXPECT_EQ(startEdit->text(), "2");

    // From here on the fake reports state 5, which the window answers by closing itself and
    // reporting the overload once.
    Locked([](auto& s) { return s.measureState = 5; });
    ASSERT_TRUE(PumpUntil([&] { return !display.IsOpen(); }));
    EXPECT_EQ(m_host.texts(),
              std::vector<std::string>{"Too high light intensity.\nData acquisition was aborted."});
}

// ---- pinhole adjustment ----

TEST_F(DialogWindows, PinholeAdjustmentEndsWithOkAndItsPositions) {
    // A bell curve on a constant background: 60000 at the peak at 320, about 34700 at 60 to either
    // side and close to 20000 far away. The result is accepted within 15 of the peak.
    m_state->pinholeProfile = [](char, double at) {
        const double x = (at - 320.0) / 60.0;
        return 20000.0 + 40000.0 * std::exp(-x * x);
    };
    CAutoPinholeAdjustDialog dialog(nullptr, 0, "X", FakeDialogDocuments(m_state));
    dialog.SinglePass = true;
    dialog.WideFirstScan = true;
    bool okDuringRun = true;
    QTimer poll;
    // During the run the poll just records whether OK stayed enabled; one disabled moment leaves
    // okDuringRun false for good. After the run it waits for the first history entry to be painted
    // before it clicks.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (dialog.IsRunning())
            okDuringRun = okDuringRun && Control(&dialog, kIdOk)->isEnabled();
        else if (Control(&dialog, kIdOk)->isEnabled() && dialog.Painted().history.valid[0][0])
            Click(&dialog, kIdOk);
    });
    poll.start(20);
    EXPECT_EQ(dialog.DoModal(), int(kIdOk));
    EXPECT_NEAR(dialog.Positions()[kAxisX], 320.0, 15.0);
    // Y is not among the requested axes "X" and comes back at 250, without a scan result.
    EXPECT_EQ(dialog.Positions()[kAxisY], 250.0);
    EXPECT_TRUE(okDuringRun) << "a single axis can be stopped with OK";
    EXPECT_TRUE(dialog.Chart().XAxis && dialog.Chart().YData.size() == 2);
    EXPECT_TRUE(m_host.texts().empty());
}

TEST_F(DialogWindows, PinholeOkDuringTheScanEndsItWithWhatWasMeasured) {
    m_state->pinholeProfile = [](char, double at) {
        const double x = (at - 150.0) / 60.0;
        return 20000.0 + 40000.0 * std::exp(-x * x);
    };
    CAutoPinholeAdjustDialog dialog(nullptr, 0, "X", FakeDialogDocuments(m_state));
    QTimer poll;
    bool clicked = false;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        // Six measured points are enough to stop in the middle of the scan. The flag limits this
        // to one click, since the timer may fire again before the dialog has ended.
        if (!clicked && dialog.Painted().scan.measured.size() >= 6) {
            clicked = true;
            Click(&dialog, kIdOk);
        }
    });
    poll.start(10);
    EXPECT_EQ(dialog.DoModal(), int(kIdOk)) << ::testing::PrintToString(m_host.texts());
    // Fewer than ten points prove that the scan was cut short. The position comes from this
    // partial profile, hence a tolerance of 20 where the complete run is held to 15.
    EXPECT_LT(dialog.Painted().scan.measured.size(), 10u);
    EXPECT_NEAR(dialog.Positions()[kAxisX], 150.0, 20.0);
}

TEST_F(DialogWindows, PinholeFailureDisablesOkAndCancelEndsWithoutPositions) {
    m_state->hardwareOk = false;
    CAutoPinholeAdjustDialog dialog(nullptr, 1, "XYZ", FakeDialogDocuments(m_state));
    dialog.SinglePass = false;
    dialog.WideFirstScan = false;
    QTimer poll;
    bool okDisabled = false;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        // Waiting for the report as well as for the end of the run keeps the poll from clicking
        // before the failure has arrived. The state of OK is sampled first, because the click ends
        // the dialog.
        if (!dialog.IsRunning() && !m_host.texts().empty()) {
            okDisabled = !Control(&dialog, kIdOk)->isEnabled();
            Click(&dialog, kIdCancel);
        }
    });
    poll.start(20);
    EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
    EXPECT_TRUE(okDisabled);
}

TEST_F(DialogWindows, PinholeTargetsBeyondTheDevicesLimitsAreRefused) {
    testing::FakeState unit = testing::TwoChannelUnit();
    // Two separate fakes take part: this unit feeds the device from which the limits are read,
    // while m_state stands behind the controller that would receive the scan. The 100 and 400 in
    // the entry return in the message as the drive range.
    unit->pinholeItems["FCS_PH1"] = {10.0, 200.0, 100, 400, 0, 500, 0, 300};
    auto device = platform::makeCom<CFcsDevice>(testing::FakeDocuments(unit));
    CAutoPinholeAdjustDialog dialog(nullptr, 0, "X", FakeDialogDocuments(m_state));
    ASSERT_TRUE(dialog.SetDeviceLimits(*device));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!dialog.IsRunning() && !m_host.texts().empty())
            Click(&dialog, kIdCancel);
    });
    poll.start(20);
    EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
    EXPECT_EQ(m_host.texts(),
              std::vector<std::string>{
                  "Pinhole position 1 of axis X lies outside the drive range of pinhole FCS_PH1 "
                  "(100 ... 400).\nThe pinhole is not moved there."});
    EXPECT_TRUE(Locked([](auto& s) { return s.pinholeScans.empty(); })) << "never sent";
}

// ---- z-scan ----

// The settings are attached while no controller is there (nothing is seeded from a device);
// then the fake controller answers their focus calls.
class FakeMeasureControl final : public IFcsMeasureControl {
public:
    explicit FakeMeasureControl(const FakeDialogState& state)
        : m_controller(testing::FakeDialogControllerObject(state)) {}
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    // The flag is looked at on every call, so a caller that asks again after it was set gets the
    // controller; before that it gets an empty driver.
    CMavikFcsControllerDriver GetFcsController() override {
        return connected ? m_controller : CMavikFcsControllerDriver();
    }
    IFcsHardwareUi* GetHardwareUi() override { return nullptr; }
    bool connected = false;

private:
    CMavikFcsControllerDriver m_controller;
    platform::ComPtr<CFcsDevice> m_device = platform::makeCom<CFcsDevice>();
};

TEST_F(DialogWindows, ZScanSetupBindsTheRangeAndTheWarningNamesIt) {
    double start = 0.0005, end = 0.0015;
    std::int32_t positions = 10, channel = 1;
    CZScanSetupDialog setup;
    // The dialog works directly on these four variables, so they must outlive it. Positions are in
    // metres here and in micrometres in the fields: 0.00123 is shown as 1230.0000. Channel 1
    // counts from zero and selects the second button.
    ASSERT_TRUE(setup.Prepare(&start, &end, &positions, &channel, false, 0.00123, 0.01));
    ASSERT_TRUE(setup.ensureCreated());
    EXPECT_EQ(setup.GetItemText(ZScanIds::kCurrentPosition).value_or(""), "1230.0000");
    EXPECT_FALSE(setup.IsItemEnabled(ZScanIds::kChannel1));
    EXPECT_TRUE(setup.IsItemEnabled(ZScanIds::kChannel2));
    EXPECT_EQ(setup.GetCheck(ZScanIds::kChannel2), 1);
    auto* startEdit = qobject_cast<QLineEdit*>(Control(&setup, ZScanIds::kStartEdit));
    auto* endEdit = qobject_cast<QLineEdit*>(Control(&setup, ZScanIds::kEndEdit));
    ASSERT_TRUE(startEdit && endEdit);
    EXPECT_EQ(startEdit->text().toDouble(), 500.0) << "micrometres";
    startEdit->setText("2000");
    startEdit->setModified(true); // as typing leaves it
    // Leaving the field writes through the pointers at once, without OK. 2000 micrometres lie
    // beyond the old end of 1500, so the end is raised to the same value; the later end of 700
    // lowers the start likewise.
    setup.routeCommand(ZScanIds::kStartEdit, EN_KILLFOCUS, startEdit);
    EXPECT_NEAR(start, 0.002, 1e-12);
    EXPECT_NEAR(end, 0.002, 1e-12) << "the end follows the start";
    EXPECT_EQ(endEdit->text().toDouble(), 2000.0);
    endEdit->setText("700");
    endEdit->setModified(true); // as typing leaves it
    setup.routeCommand(ZScanIds::kEndEdit, EN_KILLFOCUS, endEdit);
    EXPECT_NEAR(start, 0.0007, 1e-12) << "the start follows the end";

    CZScanWarningDialog warning(nullptr, 0.0005, 0.0015);
    ASSERT_TRUE(warning.ensureCreated());
    EXPECT_EQ(warning.GetItemText(ZScanIds::kWarningTitle).value_or(""),
              "Z-Scan from 0.500 mm to 1.500 mm. ");
    // A search with rfind from position 0 can match nowhere but at the beginning, so 0 means that
    // the text starts with these words.
    EXPECT_EQ(warning.GetItemText(ZScanIds::kWarningText).value_or("").rfind("Warning!!!", 0), 0u);
}

TEST_F(DialogWindows, ZScanRunDrawsTheProfileAndTheDraggedMarkerMovesTheFocus) {
    m_state->focus = 0.00125;
    // A straight line, 5000 at the start of the range and 15000 at its end.
    m_state->zProfile = [](double z) { return 1e7 * z; };
    FakeMeasureControl control(m_state);
    auto parameters = platform::makeCom<CFcsMeasureParameters>();
    // Attaching must come before `connected` is set, otherwise the parameters would meet a
    // controller while they are being attached.
    ASSERT_TRUE(parameters->AttachController(&control));
    control.connected = true;
    {
        CZScanRunDialog run(nullptr, parameters.get(), 0, ZScanRunPositions(10), 0.0005, 0.0015,
                            FakeDialogDocuments(m_state));
        run.resize(600, 420);
        ASSERT_TRUE(run.ensureCreated());
        run.show();
        ASSERT_TRUE(PumpUntil([&] { return run.WorkerEnded(); }));
        // Ten intervals have eleven positions, both ends of the range included.
        EXPECT_EQ(run.Painted().values.size(), 11u);
        CDiagramWithText& chart = run.Chart();
        ASSERT_TRUE(chart.XAxis);
        EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 0.0005);
        EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 0.0015);
        EXPECT_EQ(chart.LeftMarker, 7) << "trunc((1.25 - 0.5) x 10 / 1.0)";
        EXPECT_EQ(chart.LeftMarkerShown, 1);
        EXPECT_EQ(chart.MouseMode, CDiagram::kMouseLeftMarker);
        QWidget* field = run.ChartField();
        ASSERT_TRUE(field);
        (void)field->grab(); // drawn once: PlotRect is known
        // Turns a position index into a pixel of the field: the position in metres, its fraction
        // of the displayed axis, then the offset into the plot rectangle. Index 5 is 0.001 m,
        // which on an axis showing the full range is the middle of the plot.
        const auto xOf = [&](int index) {
            const double v = 0.0005 + 0.0001 * index;
            const double f = (v - chart.XAxis->GetDisplayMin()) /
                             (chart.XAxis->GetDisplayMax() - chart.XAxis->GetDisplayMin());
            return run.ChartRect().x() + chart.PlotRect.left +
                   int(std::lround(f * chart.PlotRect.Width()));
        };
        const int y = run.ChartRect().y() + (chart.PlotRect.top + chart.PlotRect.bottom) / 2;
        testing::DragOnWidget(field, QPoint(xOf(7), y), QPoint(xOf(5), y));
        EXPECT_EQ(chart.LeftMarker, 5);
        const auto moves = Locked([](auto& s) { return s.focusMoves; });
        // One move for the whole drag, not one for each marker position passed. The assertion also
        // guards the access to moves[0].
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(moves[0], 0.001, 1e-12);
        // A press and release without a drag moves nothing.
        testing::DragOnWidget(field, QPoint(xOf(5), y), QPoint(xOf(5), y));
        EXPECT_EQ(Locked([](auto& s) { return s.focusMoves.size(); }), 1u);
        Click(&run, kIdOk);
    }
    // The block above has already destroyed the dialog that uses the parameters, so they can now
    // let go of the control.
    parameters->AttachController(nullptr);
}

} // namespace
} // namespace ostra
