// The windows' part of the correlation hardware operations on the offscreen application: a
// hardware wait keeps timers, posted messages and widgets running, and the mouse drain drops
// the waiting mouse events alone.
#include <data-server/correlation/ui/fcs_window_hardware_ui.h>

#include "../../model/tests/fake_fcs_control.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/sync/message_queue.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace ostra {
namespace {

class ClickCounter final : public QWidget {
public:
    int presses = 0;
    int others = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            ++others;
        return QWidget::event(e);
    }
};

void PostPress(QWidget& widget) {
    const QPointF at(5, 5);
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, at, at,
                                                         widget.mapToGlobal(at), Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
}

// The current settings with windows: the recording controller of the fake unit, this UI.
class WindowControl final : public IFcsMeasureControl {
public:
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    CMavikFcsControllerDriver GetFcsController() override {
        return CMavikFcsControllerDriver(controller);
    }
    IFcsHardwareUi* GetHardwareUi() override { return &ui; }

    CFcsWindowHardwareUi ui;
    platform::ComPtr<testing::RecordingFcsController> controller =
        platform::makeCom<testing::RecordingFcsController>();

private:
    platform::ComPtr<CFcsDevice> m_device =
        platform::makeCom<CFcsDevice>(testing::FakeDocuments(testing::TwoChannelUnit()));
};

TEST(FcsWindowHardwareUiTest, AHardwareWaitKeepsTheWindowsAndTheMessagesGoing) {
    testing::RegisteredFakeHost host;
    WindowControl control;
    const auto method = platform::makeCom<CFcsMeasureParameters>();
    ASSERT_TRUE(method->AttachController(&control));
    control.controller->answers["IsMeasureRunning"] = platform::Variant(std::int16_t{1});

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    bool posted = false;
    platform::uiQueue().post([&] { posted = true; });
    ClickCounter window;
    window.show();

    // A measurement that never stops: the wait gives up at its time-out, having let the timer,
    // the UI queue's message and the window's events run meanwhile.
    EXPECT_FALSE(method->StopMeasureAndWait(300));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(posted);
    EXPECT_EQ(control.controller->CountOf("StopMeasure"), 1u);
    method->AttachController(nullptr);
}

TEST(FcsWindowHardwareUiTest, TheMouseDrainDropsWaitingMouseEventsAndHandlesTheRest) {
    ClickCounter window;
    window.resize(50, 50);
    window.show();
    PostPress(window);
    PostPress(window);
    QCoreApplication::postEvent(&window, new QEvent(QEvent::User));

    CFcsWindowHardwareUi ui;
    ui.DiscardPendingMouseInput();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 0);
    EXPECT_EQ(window.others, 1);

    PostPress(window); // a click after the drain arrives as usual
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 1);
}

TEST(FcsWindowHardwareUiTest, TheDrivePromptIsTheOneGiven) {
    testing::RegisteredFakeHost host;
    WindowControl control;
    std::vector<std::pair<bool, bool>> asked;
    control.ui = CFcsWindowHardwareUi([&](CFcsMeasureParameters&, bool stage, bool focus) {
        asked.emplace_back(stage, focus);
        return false;
    });
    const auto method = platform::makeCom<CFcsMeasureParameters>();
    ASSERT_TRUE(method->AttachController(&control));
    control.controller->answers["IsStageInitialized"] = platform::Variant(std::int16_t{0});
    EXPECT_FALSE(method->StartMeasure());
    EXPECT_EQ(asked, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(control.controller->CountOf("StartMeasure"), 0u);
    method->AttachController(nullptr);
}

} // namespace
} // namespace ostra
