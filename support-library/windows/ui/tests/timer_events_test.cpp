// cTimer's ThatTime in macros, on Qt's timers of the test's thread: a WithEvents variable counts
// ticks and pulses until it lets the timer go, and a failing handler ends the waiting macro
// with its error while the timer, and the Qt event loop that ticks it, run on.
#include "platform/macro/tests/memory_host.h"

#include <support-library/server/class_registration.h>
#include <support-library/testing/timer_sink.h>
#include <support-library/windows/timer.h>
#include <support-library/windows/ui/qt_timer_service.h>

#include <platform/macro/macro_project.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace calivox {
namespace {

using platform::makeCom;
using platform::Variant;

constexpr const char* kCounting = R"(Private WithEvents T As Object
Public Count As Long
Sub Pulses()
    Dim Keep As Object
    Set T = CreateObject("Calivox.cTimer")
    Set Keep = T
    T.PulseTimer
    T.PulseTimer
    Debug.Print Count
    Set T = Nothing
    Keep.PulseTimer
    Debug.Print Count
End Sub
Sub Ticks()
    Set T = CreateObject("Calivox.cTimer")
    T.Interval = 20
    Do While Count < 5
        DoEvents
    Loop
    T.Interval = 0
    Debug.Print Count
End Sub
Sub OnACollection()
    Set T = CreateObject("Calivox.cColl")
End Sub
Private Sub T_ThatTime()
    Count = Count + 1
End Sub
)";

class TimerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerClasses(host.registry));
        useQtTimers(); // also for the timers the test makes itself
        host.onDoEvents = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
    }
    platform::macro::testing::MemoryHost host;
    platform::macro::MacroProject project{host};
};

TEST_F(TimerEvents, AWithEventsVariableCountsPulsesAndTicksUntilItLetsTheTimerGo) {
    ASSERT_TRUE(project.addModule("Module1", kCounting));
    ASSERT_TRUE(project.run("Pulses"));
    EXPECT_EQ(host.output(), " 2 | 2 ") << "after Set T = Nothing no pulse reaches the macro";
    host.printed.clear();
    host.stopAfterPumps = 100000; // should the ticks never come
    ASSERT_TRUE(project.run("Ticks"));
    EXPECT_EQ(host.output(), " 5 ");
    EXPECT_EQ(mTimer::RunningTimers(), 0);
}

TEST_F(TimerEvents, AWithEventsVariableRefusesACollectionWith459) {
    ASSERT_TRUE(project.addModule("Module1", kCounting));
    auto refused = project.run("OnACollection");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, 459);
}

TEST_F(TimerEvents, AFailingHandlerEndsTheWaitingMacroWith11AndTheTimerRunsOn) {
    auto timer = makeCom<cTimer>();
    host.globals["ticker"] = timer;
    ASSERT_TRUE(project.addModule("Module1", R"(Private WithEvents T As Object
Private Count As Long
Sub Wait()
    Set T = Ticker
    T.Interval = 20
    On Error Resume Next
    Do
        DoEvents
    Loop
End Sub
Private Sub T_ThatTime()
    Count = Count + 1
    If Count = 3 Then Err.Raise 11
End Sub
)"));
    host.stopAfterPumps = 100000; // should the error not end it
    auto run = project.run("Wait");
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().code, 11) << run.error().message;
    EXPECT_EQ(timer->Interval(), 20);
    EXPECT_NE(mTimer::SlotOf(*timer), 0);
    EXPECT_EQ(timer->eventPoint().connections(), 0u) << "the project was reset";
    // The timer still ticks to the sinks it has.
    auto sink = makeCom<testing::TimerSink>();
    ASSERT_TRUE(timer->eventPoint().Advise(sink));
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return sink->count >= 2; }));
    timer->SetInterval(0);
}

} // namespace
} // namespace calivox
