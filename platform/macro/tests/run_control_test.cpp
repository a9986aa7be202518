// Runs under the host's control: a break from another thread, single-stepping and the yield
// hook that keeps the host alive while code runs.
#include "memory_host.h"

#include <platform/macro/machine.h>
#include <platform/macro/macro_project.h>
#include <platform/macro/run_error.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// Asks for a break from its own thread until the project takes it.
class BreakingThread {
public:
    explicit BreakingThread(MacroProject& project)
        : m_thread([&project] {
              // requestBreak gives false while nothing runs, so the thread can start before the
              // run does and simply asks again a millisecond later. It stops at the first request
              // that is taken.
              while (!project.requestBreak()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    // Joining here means that leaving the scope waits until the break was taken. The project must
    // therefore outlive this object, and something must run in it, or the join does not return.
    ~BreakingThread() { m_thread.join(); }

private:
    std::thread m_thread;
};

// Spin and Pump both set Count to 5 before they loop, so a later Show can tell a reset project,
// which prints 0, from one that kept its variables. Spin also turns on On Error Resume Next, which
// must not swallow the break.
constexpr const char* kSpinning = R"(Public Count As Long
Sub Spin()
    On Error Resume Next
    Count = 5
    Do: Loop
End Sub
Sub Pump()
    Count = 5
    Do
        DoEvents
        Debug.Print "after DoEvents"
    Loop
End Sub
Sub Show()
    Debug.Print Count
End Sub
)";

TEST(MacroBreak, EndsALoopAtItsStatementPastOnErrorAndResetsTheProject) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", kSpinning));
    ASSERT_TRUE(project.compile());
    EXPECT_FALSE(project.requestBreak()); // nothing runs
    // Declared outside the block because the result is checked only after the breaking thread has
    // been joined at the block's end.
    Expected<Variant> r = Variant();
    {
        BreakingThread breaker(project);
        r = project.run("Spin");
    }
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, kExecutionInterrupted);
    ASSERT_NE(project.lastFailure(), nullptr);
    EXPECT_EQ(project.lastFailure()->procedure, "Spin");
    // The project must still be usable after the break. Count was 5 when Spin was interrupted, so
    // the 0 printed here shows that the module variables were cleared.
    ASSERT_TRUE(project.run("Show"));
    EXPECT_EQ(host.output(), " 0 ");
}

TEST(MacroBreak, ABreakDuringDoEventsEndsTheRunBeforeTheNextStatement) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", kSpinning));
    host.onDoEvents = [&] {
        // Two passes of the loop print normally and the break comes in the third pump. The thread
        // is joined before the hook returns, so the request is already in place when DoEvents ends
        // and the third Debug.Print must not run. That leaves two printed lines.
        if (host.eventPumps == 3) {
            BreakingThread breaker(project);
        }
    };
    auto r = project.run("Pump");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, kExecutionInterrupted);
    EXPECT_EQ(host.printed.size(), 2u);
    // A break asked for while nothing runs does not reach the next run.
    EXPECT_FALSE(project.requestBreak());
    ASSERT_TRUE(project.run("Show"));
}

TEST(MacroBreak, EndsEventProceduresAndTheRunTheyInterrupted) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", kSpinning));
    ASSERT_TRUE(project.addModule("ThisDocument", "Sub Document_Tick()\nDo: Loop\nEnd Sub\n",
                                  ModuleKind::Document));
    Status inner;
    host.onDoEvents = [&] {
        // Only the first pump fires the event, so a second pass of Pump's loop would not start
        // another endless Tick.
        if (host.eventPumps > 1) {
            return;
        }
        // Pump is already running here, so the request may be taken before Tick starts or while it
        // loops. Either way one break must end both runs: the inner status and the outer result
        // carry the same code, and Pump never reaches its first Debug.Print.
        BreakingThread breaker(project);
        inner = project.fireEvent("Document", "Tick");
    };
    auto r = project.run("Pump");
    ASSERT_FALSE(inner);
    EXPECT_EQ(inner.code(), kExecutionInterrupted);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, kExecutionInterrupted);
    EXPECT_EQ(host.printed.size(), 0u);
}

TEST(MacroSingleStep, TheHookSeesEveryStatementInOrderAcrossACall) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", R"(Sub Main()
    x = 1
    Helper x
    Debug.Print x
End Sub
Sub Helper(n)
    n = n + 1
End Sub
)"));
    // Stepping is asked for once and lasts for one run; the second run below records no steps
    // although nothing switched it off.
    project.setSingleStep(true);
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Module1.Main:2", "Module1.Main:3", "Module1.Helper:7",
                                        "Module1.Helper:8", "Module1.Main:4", "Module1.Main:5"}));
    // Off after the run.
    host.steps.clear();
    ASSERT_TRUE(project.run("Main"));
    EXPECT_TRUE(host.steps.empty());
}

// A clock that moves one millisecond every time it is read.
class TickingClock : public Clock {
public:
    std::int64_t wallMilliseconds() const override { return 0; }
    // Time passes only through reads, so the intervals depend on how often the clock is asked and
    // not on the speed of the machine. The method is const, hence the mutable counter.
    std::int64_t tickMilliseconds() const override { return ++m_now; }
    void sleepMilliseconds(std::int64_t) override {}

private:
    mutable std::int64_t m_now = 0;
};

TEST(MacroYield, TheHostIsCalledEveryHundredMillisecondsOfRunningCode) {
    MemoryHost host;
    TickingClock clock;
    host.clockInUse = &clock;
    std::vector<std::int64_t> at;
    host.onYield = [&] { at.push_back(clock.tickMilliseconds()); };
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", "Sub Main()\nFor i = 1 To 20000\nNext\nEnd Sub\n"));
    ASSERT_TRUE(project.run("Main"));
    // With fewer than two yields the loop below would compare nothing and pass, so a minimum is
    // required first.
    ASSERT_GE(at.size(), 5u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        // The hook's own clock read counts one millisecond.
        EXPECT_LE(at[i] - at[i - 1], 101) << i;
    }
}

} // namespace
} // namespace platform::macro
