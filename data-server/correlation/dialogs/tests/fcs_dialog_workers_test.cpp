// The measuring workers of the correlation dialogs against an in-process controller: what they
// configure and read, the snapshots and commands they hand to the window, their reports, and
// that they stop the controller's run and let go of their connection.
#include <data-server/correlation/dialogs/auto_pinhole_adjust_thread.h>
#include <data-server/correlation/dialogs/count_rate_display_thread.h>
#include <data-server/correlation/dialogs/z_scan_thread.h>

#include "fake_fcs_dialog_controller.h"

#include <data-server/core/string_table.h>
#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::FakeDialogControllerState;
using testing::FakeDialogDocuments;
using testing::FakeDialogState;

// Runs real worker threads against the fake controller and checks both ends of the exchange. A
// test fills the fake's state and a shared settings object, starts a worker through Running, and
// then pumps the host's queue until the expected command or snapshot has come. Snapshots are read
// under the shared object's lock and controller calls under the fake's own lock. Leaving the
// Running scope stops the worker, so what it does on its way out can be checked only after that
// block. This limit bounds each wait, so a worker that hangs fails the test instead of blocking
// it.
constexpr std::int64_t kWaitMs = 20000;

// A worker for the length of a test: stopped (5 s) and let go at the end.
template <class T>
struct Running {
    // Held by one reference that the destructor gives up, so the pointer must not be used after
    // this object is gone.
    T* thread;
    explicit Running(T* t) : thread(t) { EXPECT_TRUE(thread->Start()); }
    // Stop comes first, because after Release the thread object may no longer exist.
    ~Running() {
        (void)thread->Stop(5000);
        (void)thread->Release();
    }
    // A copy would stop and release the same thread twice.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

class DialogWorkers : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures the fixture, so TearDown has to detach it before the members are
        // destroyed.
        m_mailbox->Attach([this](std::uint32_t command) { m_commands.push_back(command); });
    }
    void TearDown() override { m_mailbox->Detach(); }

    // Gives false when the time runs out, so callers assert the result and do not go on with
    // half-finished data.
    bool PumpUntil(const std::function<bool()>& done) {
        return m_app.host.queue.runUntil(done, kWaitMs);
    }
    // Looks at everything received since m_commands was last cleared; tests that loop over cases
    // must clear it first.
    bool Received(std::uint32_t command) const {
        return std::count(m_commands.begin(), m_commands.end(), command) > 0;
    }
    // The plain auto return type makes a copy while the lock is held, so the result stays valid
    // and unchanged after the lock is released.
    template <class F>
    auto Locked(F read) {
        std::lock_guard guard(m_state->lock);
        return read(*m_state);
    }

    // Declared first and therefore destroyed last, after the mailbox and the state.
    testing::RegisteredFakeHost m_app;
    FakeDialogState m_state = std::make_shared<FakeDialogControllerState>();
    std::shared_ptr<CFcsDialogMailbox> m_mailbox = CFcsDialogMailbox::Create();
    std::vector<std::uint32_t> m_commands;
};

// ---- count-rate display ----

TEST_F(DialogWorkers, CountRateWorkerConfiguresReadsAndFollowsTheWindowsChoices) {
    // The second channel gets a value of its own, so a NaN in its place later proves that it was
    // left out and not merely zero.
    m_state->countRate = {5000.0, 777.0};
    m_state->correlation = {1.5, 1.25};
    m_state->crossCorrelation = 1.125;
    // Outlives both workers of this test, since the second one must find the averaging choice that
    // the first one applied.
    auto shared = std::make_shared<CCountRateDisplayShared>();
    shared->channel1 = true;
    {
        Running worker(
            new CCountRateDisplayThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        ASSERT_TRUE(PumpUntil([&] {
            std::lock_guard guard(shared->lock);
            return shared->snapshot.cycle > 0 && Received(kSnapshotChangedCommand);
        }));
        {
            std::lock_guard guard(shared->lock);
            EXPECT_EQ(shared->snapshot.value[0], 5000.0);
            EXPECT_TRUE(std::isnan(shared->snapshot.value[1])) << "channel 2 is not shown";
        }
        // The equality is exact although several cycles may have passed, so the worker must
        // configure the displays once and not in every cycle.
        EXPECT_EQ(Locked([](auto& s) { return s.switches; }),
                  CountRateConfiguration(kDisplayCountRate, true, false));
        // Averaging index 0 is sent as 0.0 seconds, and only once.
        EXPECT_EQ(Locked([](auto& s) { return s.averageTimes; }), std::vector<double>{0.0});

        // The type is set last because the wait below looks only at the type: a snapshot that
        // shows the new type must already include channel 2.
        shared->average = 2;
        shared->channel2 = true;
        shared->type = kDisplayCorrelation;
        ASSERT_TRUE(PumpUntil([&] {
            std::lock_guard guard(shared->lock);
            return shared->snapshot.type == kDisplayCorrelation;
        }));
        // Declared after the worker and so released before the worker's destructor waits for the
        // thread, which may need this lock to finish.
        std::lock_guard guard(shared->lock);
        EXPECT_EQ(shared->snapshot.value[0], 1.5);
        EXPECT_EQ(shared->snapshot.value[1], 1.25);
        EXPECT_EQ(shared->snapshot.value[kCrossPanel], 1.125);
    }
    // Read after the block, when the worker has stopped and sent its final switches.
    const auto switches = Locked([](auto& s) { return s.switches; });
    // Keeps end() - 7 in the next line from pointing before the start of the vector.
    ASSERT_GE(switches.size(), 7u);
    EXPECT_EQ(std::vector<DisplaySwitch>(switches.end() - 7, switches.end()),
              CountRateDisplaysOff());
    // Index 2 stands for 3 seconds, and stopping the worker sends no further time.
    EXPECT_EQ(Locked([](auto& s) { return s.averageTimes; }), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(shared->appliedAverage.load(), 2);

    // A new worker for the same display sends no averaging time for an unchanged Average.
    {
        Running again(new CCountRateDisplayThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        // The cycle count goes on from the first worker, so its present value is needed to
        // recognise new snapshots.
        const std::uint64_t before = [&] {
            std::lock_guard guard(shared->lock);
            return shared->snapshot.cycle;
        }();
        ASSERT_TRUE(PumpUntil([&] {
            std::lock_guard guard(shared->lock);
            // The count has to grow by at least two, so the check of the averaging times does not
            // rest on the new worker's first cycle alone.
            return shared->snapshot.cycle > before + 1;
        }));
    }
    EXPECT_EQ(Locked([](auto& s) { return s.averageTimes; }).size(), 2u);
    EXPECT_TRUE(m_app.host.texts().empty());
}

TEST_F(DialogWorkers, CountRateWorkerEndsOnOverloadOverheatingOrAMissingController) {
    struct Case {
        const char* name;
        std::int32_t state;
        bool controller;
        std::uint32_t command; // 0: none
        const char* report;    // nullptr: none
    };
    const Case cases[] = {
        {"overload", 5, true, kCountRateOverloadCommand, nullptr},
        {"over-temperature", 6, true, kCountRateOverTemperatureCommand, nullptr},
        {"no controller", 0, false, 0, "No connetction to hardware for count rate display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a command from the previous case would satisfy Received.
        m_commands.clear();
        // Written without the lock because the previous case's worker has already been stopped at
        // the end of the loop body.
        m_state->measureState = c.state;
        m_state->controllerPresent = c.controller;
        auto shared = std::make_shared<CCountRateDisplayShared>();
        shared->channel1 = true;
        Running worker(
            new CCountRateDisplayThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        // No stop is requested here; the wait succeeds only if the worker leaves its loop on its
        // own.
        ASSERT_TRUE(worker.thread->WaitUntilEnded(kWaitMs)) << "the worker ends by itself";
        // Commands and reports may still be queued when the thread ends. Draining the queue first
        // gives the check for no report its meaning.
        ASSERT_TRUE(PumpUntil([&] { return m_app.host.queue.pendingCount() == 0; }));
        if (c.command) {
            EXPECT_TRUE(Received(c.command));
        }
        // The thread has ended, so the snapshot can be read without its lock.
        EXPECT_EQ(shared->snapshot.cycle, 0u) << "no values";
        const auto texts = m_app.host.texts();
        if (c.report) {
            // The host's texts add up over the cases. Comparing the whole list works because the
            // only reporting case comes last; a case placed after it would still see this text.
            EXPECT_EQ(texts, std::vector<std::string>{c.report});
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

// ---- pinhole adjustment ----

double Bell(double at, double centre, double width) {
    // The curve peaks at 60000 in the centre and falls towards 20000; one width away it is at
    // about 34700.
    const double x = (at - centre) / width;
    return 20000.0 + 40000.0 * std::exp(-x * x);
}

std::shared_ptr<CAutoPinholeAdjustShared> AdjustOf(const char* axes, bool wide) {
    auto shared = std::make_shared<CAutoPinholeAdjustShared>();
    shared->axes = axes;
    // A single axis needs one pass only, while two or more letters leave singlePass false.
    shared->singlePass = std::string(axes).size() < 2;
    shared->wideFirstScan = wide;
    shared->pinholeName = "PH-A";
    return shared;
}

TEST_F(DialogWorkers, PinholeAdjustmentFindsTheMaximumAndWritesItBack) {
    m_state->pinholeProfile = [](char, double at) { return Bell(at, 300.0, 60.0); };
    m_state->surplus = 100000; // values beyond the ten positions are not taken
    auto shared = AdjustOf("X", true);
    Running worker(new CAutoPinholeAdjustThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
    ASSERT_TRUE(PumpUntil([&] { return Received(kPinholeAdjustSucceededCommand); }))
        << ::testing::PrintToString(m_app.host.texts());
    // Ten positions from 1 to 500 are 499 / 9 = 55.444 apart. Exactly one scan is expected.
    EXPECT_EQ(Locked([](auto& s) { return s.pinholeScans; }),
              std::vector<std::string>{"X 1.000000 55.444444 10"});
    const double x = Locked([](auto& s) { return s.pinhole[0]; });
    // The nearest measured positions are about 278.2 and 333.7, both more than 15 away from 300.
    // Passing therefore takes a maximum found between the measured points, not just the highest
    // one of them.
    EXPECT_NEAR(x, 300.0, 15.0);
    EXPECT_EQ(x, std::trunc(x)) << "a whole grid position";
    std::lock_guard guard(shared->lock);
    // The position reported to the window must be the same one that was written to the controller.
    EXPECT_EQ(shared->positions[kAxisX], x);
    EXPECT_EQ(shared->positions[kAxisY], 250.0) << "read at the start, not adjusted";
    EXPECT_TRUE(shared->snapshot.history.valid[kAxisX][0]);
    // The fake returns 100010 values here, and only the ten belonging to the positions may be
    // kept.
    EXPECT_EQ(shared->snapshot.scan.measured.size(), 10u);
    EXPECT_GT(shared->snapshot.scan.smoothed.size(), 400u);
    EXPECT_GE(Locked([](auto& s) { return s.stopMeasureCalls; }), 1);
    EXPECT_TRUE(m_app.host.texts().empty());
}

TEST_F(DialogWorkers, PinholeAdjustmentRefusesAndReports) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<double(char, double)> profile;
        bool limitX;
        bool hardwareOk;
        const char* report;
        bool scanned;
    };
    // In the first case only the fifth position, about 222.8, falls between 200 and 260, so one
    // NaN among ten values is enough to give up. In the second the values rise up to the last
    // position, 500. The third wants to reach 500 although X ends at 300, and is refused before
    // any scan.
    const Case cases[] = {
        {"a value the hardware could not measure",
         [nan](char, double at) { return at > 200 && at < 260 ? nan : Bell(at, 300, 60); }, false,
         true, "Not enough positions for maximum detection.", true},
        {"a maximum at the border", [](char, double at) { return at * 10.0; }, false, true,
         "Maximum position found at the border of the drive range.\nCan not adjust the pinhole "
         "automatically under these conditions.",
         true},
        {"a target beyond the device's limits", nullptr, true, true,
         "Pinhole position 500 of axis X lies outside the drive range of pinhole PH-A (1 ... "
         "300).\nThe pinhole is not moved there.",
         false},
        {"a hardware fault", nullptr, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_commands.clear();
        {
            std::lock_guard guard(m_state->lock);
            m_state->pinholeProfile = c.profile;
            m_state->hardwareOk = c.hardwareOk;
            m_state->pinholeScans.clear();
        }
        auto shared = AdjustOf("X", true);
        if (c.limitX)
            shared->deviceLimits = std::array<PinholeDriveRange, 3>{
                PinholeDriveRange{1, 300}, PinholeDriveRange{1, 500}, PinholeDriveRange{1, 200}};
        // Reports of earlier cases stay in the list, so the new one is recognised by the growing
        // number.
        const std::size_t before = m_app.host.texts().size();
        Running worker(
            new CAutoPinholeAdjustThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        ASSERT_TRUE(PumpUntil([&] { return Received(kPinholeAdjustFailedCommand); }));
        // The failure command and the report are waited for separately, because one may arrive
        // before the other.
        ASSERT_TRUE(PumpUntil([&] { return m_app.host.texts().size() > before; }));
        const std::string shown = m_app.host.texts().back();
        if (c.report) {
            EXPECT_EQ(shown, c.report);
        } else {
            EXPECT_EQ(shown, FindResourceText(StringId::kHardwareErrorNoMeasurement));
        }
        // The last two cases must fail before StartPinholeAdjust is called, the first two only
        // after one scan.
        EXPECT_EQ(Locked([](auto& s) { return s.pinholeScans.size(); }), c.scanned ? 1u : 0u);
        // The position is not reset between cases, so this also shows that no earlier case moved
        // the pinhole.
        EXPECT_EQ(Locked([](auto& s) { return s.pinhole[0]; }), 250.0) << "nothing written";
    }
}

TEST_F(DialogWorkers, PinholeStopDuringAScanAnalysesWhatWasMeasured) {
    auto shared = AdjustOf("X", true);
    // Runs on the worker's thread, inside a progress query and with the fake's lock held, so it
    // only sets the flag and computes a value. The sixth position is about 278.2 and the seventh
    // about 333.7, so the stop comes with the seventh.
    m_state->pinholeProfile = [shared](char, double at) {
        if (at > 300.0)
            shared->stopRequested = true; // OK pressed while the seventh value is measured
        return Bell(at, 150.0, 60.0);
    };
    Running worker(new CAutoPinholeAdjustThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
    // A stop during the scan must still end in success, since the values around the maximum at 150
    // have already been measured.
    ASSERT_TRUE(PumpUntil([&] { return Received(kPinholeAdjustSucceededCommand); }))
        << ::testing::PrintToString(m_app.host.texts());
    std::lock_guard guard(shared->lock);
    EXPECT_LT(shared->snapshot.scan.measured.size(), 10u);
    EXPECT_NEAR(shared->positions[kAxisX], 150.0, 20.0);
}

// ---- z-scan ----

TEST_F(DialogWorkers, ZScanDeliversTheProfileAndKeepsThePartOneBeforeAnOverload) {
    struct Case {
        const char* name;
        std::int32_t overloadAfter;
        std::size_t values;
        const char* report;
    };
    // The -2 in the second row is only a mark for the surplus case. The line with std::max turns
    // it into -1, which means no overload, and the line after it sets 50 extra values.
    const Case cases[] = {
        {"whole", -1, 11, nullptr},
        {"values beyond the positions asked for are dropped", -2, 11, nullptr},
        {"overload", 4, 4, "Too high light intensity.\nData acquisition was aborted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_commands.clear();
        {
            std::lock_guard guard(m_state->lock);
            m_state->measureState = 0;
            m_state->overloadAfter = std::max(c.overloadAfter, -1);
            m_state->surplus = c.overloadAfter == -2 ? 50 : 0;
            // The profile is linear, so each value identifies its position: 0.0005 gives 500 and
            // 0.0015 gives 1500.
            m_state->zProfile = [](double z) { return 1e6 * z; };
        }
        auto shared = std::make_shared<CZScanShared>();
        shared->channel = 1;
        // Ten becomes the 11 positions that the recorded scan shows.
        shared->positionCount = ZScanRunPositions(10);
        shared->start = 0.0005;
        shared->end = 0.0015;
        const std::size_t before = m_app.host.texts().size();
        const int stops = Locked([](auto& s) { return s.stopMeasureCalls; });
        Running worker(new CZScanThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        ASSERT_TRUE(PumpUntil([&] { return Received(kZScanEndedCommand); }));
        {
            std::lock_guard guard(shared->lock);
            ASSERT_EQ(shared->snapshot.values.size(), c.values);
            // The last value kept must belong to the last position reached: index 10 gives 1500
            // for a whole scan, and index 3 gives 800 when the overload ends it after four.
            EXPECT_NEAR(shared->snapshot.values.back(),
                        1e6 * ZScanPosition(0.0005, 0.0015, 11, int(c.values) - 1), 1e-6);
        }
        // Exactly one stop per run is expected, even when the scan has already finished by itself.
        EXPECT_EQ(Locked([](auto& s) { return s.stopMeasureCalls; }), stops + 1);
        EXPECT_EQ(Locked([](auto& s) { return s.zScans.back(); }), "1 11 0.000500 0.001500");
        if (c.report) {
            ASSERT_TRUE(PumpUntil([&] { return m_app.host.texts().size() > before; }));
            EXPECT_EQ(m_app.host.texts().back(), c.report);
        } else {
            EXPECT_EQ(m_app.host.texts().size(), before);
        }
    }
}

TEST_F(DialogWorkers, ZScanRefusesTooFewPositionsAndAnUnreachableProgram) {
    auto shared = std::make_shared<CZScanShared>();
    // One position is too few for a scan, and the worker must still send its end command so that
    // the window does not wait for ever.
    shared->positionCount = 1;
    {
        // The block ends the first worker before the shared settings and the state are changed for
        // the second.
        Running worker(new CZScanThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        ASSERT_TRUE(PumpUntil([&] { return Received(kZScanEndedCommand); }));
    }
    m_commands.clear();
    m_state->reachable = false;
    shared->positionCount = 11;
    {
        Running worker(new CZScanThread(shared, m_mailbox, FakeDialogDocuments(m_state)));
        ASSERT_TRUE(PumpUntil([&] { return Received(kZScanEndedCommand); }));
    }
    // Both reports are awaited together, and the comparison then also fixes their order.
    ASSERT_TRUE(PumpUntil([&] { return m_app.host.texts().size() >= 2; }));
    EXPECT_EQ(m_app.host.texts(),
              (std::vector<std::string>{"Internal program error in z-scan routine.",
                                        "No connetction to hardware for z-scan"}));
    // Neither refusal may get as far as starting a scan on the controller.
    EXPECT_TRUE(Locked([](auto& s) { return s.zScans.empty(); }));
}

} // namespace
} // namespace ostra
