// Lasers: binding a row, power in per cent through the DAC calibration, the state machine with
// its warm-up and cool-down on a test clock, the shared LED, the offline laser and the switch-off
// at shut-down with its warning.
#include <hardware-control/devices/laser/laser.h>
#include <hardware-control/devices/laser/laser_notices.h>
#include <hardware-control/devices/laser/tests/fake_light_devices.h>
#include <hardware-control/devices/laser/tests/fake_serial_line.h>
#include <hardware-control/devices/laser/tests/manual_laser_timers.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <thread>

namespace mavik {
namespace {

using LaserCommon = FamilyCommonRows<kLaserIds>;
using laser_test::FakeDac;
using laser_test::FakeDioPort;
using laser_test::FakeRelay;

// "Argon": power and beamlock relays, 12-bit power DAC over 10 V (regulation value 4095), minimum
// 10 %, warm-up 5 s, cool-down 300 s. "HeNe": relay only, no delays. "Fiber": control port and
// relay. "Dark": no line.
constexpr const char* kLaserRows = R"sql(
DELETE FROM "Mavik Lasers";
INSERT INTO "Mavik Lasers" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Power", "Control Beamlock", "Control LED", "Control Status", "Control ReadCurrent",
    "Control Manual", "Laser Off On Exit", "Power on delay", "Power off delay", "Version",
    "Maximum Power", "Minimum Power", "Regulation Value", "a0", "a1", "a2", "Maximum Voltage",
    "Beamlock") VALUES
  ('Argon', 'Laser Argon', 'connected', 'Argon', 'Argon Power', 'DAC Argon', 'Argon Beamlock', 'LED Lasers',
   '', '', 0, 0, 5, 300, '', 25.0, 10, 0, 0.0, 1.0, 0.0, 10.0, -1),
  ('HeNe', 'Laser Helium/Neon', 'connected', 'HeNe', 'HeNe Power', '', '', 'LED Lasers',
   '', '', 0, 0, 0, 0, '', 1.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
  ('Fiber', 'Fiber Laser', 'connected', 'Fiber', 'Fiber Port', '', '', 'LED Lasers',
   '', '', 0, 0, 0, 0, '', 1.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1),
  ('Dark', 'Laser Argon', 'connected', 'no line', 'HeNe Power', '', '', '', '', '', 0, 0, 0, 0,
   '', 1.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1);
DELETE FROM "Available Laser Wavelength";
INSERT INTO "Available Laser Wavelength" ("ID Available", "Wavelength", "Color") VALUES
  ('Argon', 458, 'Blue'), ('Argon', 488, 'Blue'), ('HeNe', 633, 'Red'), ('Fiber', 405, 'UV');
)sql";

// Installs itself as the receiver of laser notices for its own lifetime, so it has to exist before
// the action whose warnings a test checks. The destructor sets the receiver to null instead of
// restoring an earlier one, so two of them must not overlap.
class RecordingNotices : public ILaserNotices {
public:
    RecordingNotices() { SetLaserNotices(this); }
    ~RecordingNotices() override { SetLaserNotices(nullptr); }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ShowLaserWarning(const LaserWarning& warning) override { warnings.push_back(warning); }
    std::vector<std::string> messages;
    std::vector<LaserWarning> warnings;
};

// SetUp registers rows and fake devices but creates no laser; a test first adds what it needs
// (another row, a link, offline mode) and then calls Boot. Members are destroyed in reverse order,
// so the fixture lets go of `lasers` before the relays, the DAC and the ports, and the root and
// the timers go last.
class LaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kLaserRows);
        for (auto* relay :
             {argonPower.get(), argonBeamlock.get(), henePower.get(), fiberRelay.get()})
            root.AddObject("Mavik Switches", relay->GetName(), relay);
        root.AddObject("Mavik DACs", "DAC Argon", dac.get());
        root.AddObject("Mavik DIOs", "LED Lasers", led.get());
        root.AddObject("Mavik DIOs", "Fiber Port", fiberPort.get());
    }

    void Boot() {
        lasers = platform::makeCom<CLaserOle>();
        root.AddCollection(CLaserColl::kTable, lasers);
        ASSERT_TRUE(lasers->CreateObjects());
    }

    // EXPECT does not return, so a name that is not found fails the test and still reaches the
    // cast; a null item, or one that is not a CLaser, comes back as null.
    CLaser* Item(std::string_view name) {
        CKyrObject* item = nullptr;
        EXPECT_TRUE(lasers->ReturnObject(name, item));
        return dynamic_cast<CLaser*>(item);
    }
    platform::ComPtr<platform::IDispatch> Dispatch(std::string_view name) {
        return platform::ComPtr<platform::IDispatch>(Item(name));
    }

    laser_test::ManualLaserTimers timers;
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeRelay> argonPower = platform::makeCom<FakeRelay>("Argon Power");
    platform::ComPtr<FakeRelay> argonBeamlock = platform::makeCom<FakeRelay>("Argon Beamlock");
    platform::ComPtr<FakeRelay> henePower = platform::makeCom<FakeRelay>("HeNe Power");
    platform::ComPtr<FakeRelay> fiberRelay = platform::makeCom<FakeRelay>("Fiber Port");
    platform::ComPtr<FakeDac> dac = platform::makeCom<FakeDac>("DAC Argon");
    platform::ComPtr<FakeDioPort> led = platform::makeCom<FakeDioPort>("LED Lasers");
    platform::ComPtr<FakeDioPort> fiberPort = platform::makeCom<FakeDioPort>("Fiber Port");
    platform::ComPtr<CLaserOle> lasers;
};

// Dark's row says connected and its relay exists; what it lacks is a row in the wavelength table,
// and that is enough to keep it inaccessible.
TEST_F(LaserTest, ARowWithoutLinesStaysInaccessible) {
    Boot();
    CLaser* dark = Item("Dark");
    EXPECT_TRUE(root.Reported("Init: NbOfLaserlines = 0"));
    EXPECT_EQ(dark->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(Item("Argon")->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(Item("Argon")->GetSummary(), "Argon Blue Blue");
    // Argon's row has regulation value 0; the 4095 expected here is the maximum value that the
    // fake DAC reports.
    EXPECT_EQ(Item("Argon")->GetRegulationValue(), 4095);
    auto argon = Dispatch("Argon");
    // Line indices start at 0, so 1 is the second line. Index 2 is past the end and still
    // succeeds, with an empty text: had the call failed, the fallback "x" would show up.
    EXPECT_EQ(platform::call<ILaser::strWavelength>(argon, std::int32_t{1}).valueOr(""), "488");
    EXPECT_EQ(platform::call<ILaser::strWavelength>(argon, std::int32_t{2}).valueOr("x"), "");
    EXPECT_EQ(platform::call<ILaser::lLineCount>(argon).valueOr(-1), 2);
}

TEST_F(LaserTest, PowerInPerCentIsLimitedRoundedAndCalibrated) {
    Boot();
    auto argon = Dispatch("Argon");
    // Automation's true is -1, and this test passes it where others pass 1; both have to switch
    // the laser on. The mode is On at once, although the warm-up has not had a tick yet.
    ASSERT_TRUE(platform::put<ILaser::bLaserOn>(argon, std::int16_t{-1}).ok());
    ASSERT_EQ(Item("Argon")->Mode(), eLaserStateOn);
    // 150 is cut to 100 %, which is 10 V and 4095. 3 is raised to the row's minimum of 10 %: 1 V,
    // 409.5, rounded to 410. 42.5 is first rounded to 43 %: 4.3 V, 1760.85, so 1761, where an
    // unrounded 42.5 would give 1740. 50 % is 2047.5, so 2048.
    const std::pair<double, std::int32_t> cases[] = {
        {150.0, 4095}, {3.0, 410}, {42.5, 1761}, {50.0, 2048}};
    for (const auto& [percent, value] : cases) {
        ASSERT_TRUE(platform::put<ILaser::dTotalPowerPerc>(argon, percent).ok());
        EXPECT_EQ(dac->values.back(), value) << percent;
    }
    EXPECT_EQ(platform::call<ILaser::dTotalPowerPerc>(argon).valueOr(-1.0), 50.0);
    // NaN is neither below the minimum nor above the maximum, so comparing it with the limits
    // would not stop it; the put has to fail with an overflow and leave the last DAC output at
    // 2048.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const platform::Status refused = platform::put<ILaser::dTotalPowerPerc>(argon, nan);
    EXPECT_EQ(refused.code(), platform::DISP_E_OVERFLOW);
    EXPECT_EQ(dac->values.back(), 2048);
    // Changes the DAC without going through the laser: the power must come from the DAC and not
    // from the last setting. 1000 of 4095 is 24.42 %, which reads as 24.
    dac->value = 1000;
    EXPECT_EQ(platform::call<ILaser::dTotalPowerPerc>(argon).valueOr(-1.0), 24.0);
}

TEST_F(LaserTest, ACalibrationWithoutSlopeIsRefusedAndLeftAlone) {
    Boot();
    CLaser* argon = Item("Argon");
    ASSERT_TRUE(argon->SelectMode(eLaserStateOn));
    argon->SetCalibration({5.0, 0.0, 0.0});
    // Drops what switching on may have sent, so an empty list afterwards proves that SetPower
    // stopped before the DAC.
    dac->values.clear();
    EXPECT_FALSE(argon->SetPower(50));
    EXPECT_TRUE(dac->values.empty());
    EXPECT_TRUE(root.Reported("a1 must not be zero!"));
    EXPECT_EQ(argon->GetCalibration().a1, 0.0);
    EXPECT_EQ(argon->GetCalibration().a0, 5.0);
}

// Argon warms up for 5 s and cools for 300 s, and one tick of the manual timers counts as one
// second. Each phase is checked one tick before its end and again at its end, so a count that is
// off by one fails.
TEST_F(LaserTest, WarmUpAndCoolDownFollowTheTimerTicks) {
    Boot();
    auto argon = Dispatch("Argon");
    ASSERT_TRUE(platform::put<ILaser::bLaserOn>(argon, std::int16_t{1}).ok());
    EXPECT_EQ(platform::call<LaserCommon::lStatus>(argon).valueOr(0), eStatusCodeWarmingUp);
    EXPECT_EQ(platform::call<ILaser::bIsBusy>(argon).valueOr(0), 1);
    timers.Tick(4);
    EXPECT_EQ(platform::call<LaserCommon::lStatus>(argon).valueOr(0), eStatusCodeWarmingUp);
    timers.Tick();
    EXPECT_EQ(platform::call<LaserCommon::lStatus>(argon).valueOr(0), eStatusCodeReady);
    EXPECT_EQ(platform::call<ILaser::bIsBusy>(argon).valueOr(1), 0);
    EXPECT_EQ(timers.Running(), 0u);

    argonPower->selected.clear();
    ASSERT_TRUE(platform::put<ILaser::lState>(argon, std::int32_t{0}).ok());
    EXPECT_EQ(platform::call<LaserCommon::lStatus>(argon).valueOr(0), eStatusCodeCooling);
    // While it cools the relay may not be switched off by hand.
    EXPECT_FALSE(Item("Argon")->SetPowerOn(false));
    timers.Tick(299);
    EXPECT_TRUE(argonPower->selected.empty());
    timers.Tick();
    EXPECT_EQ(platform::call<LaserCommon::lStatus>(argon).valueOr(0), eStatusCodeConnected);
    // Exactly one entry: the relay goes off at tick 300, and the refused SetPowerOn(false) above
    // did not reach it.
    EXPECT_EQ(argonPower->selected, std::vector<std::int16_t>{0});
    EXPECT_EQ(timers.Running(), 0u);
}

// "Ent": a polled serial laser with a warm-up of 5 s.
constexpr const char* kSerialRow = R"sql(
INSERT INTO "Mavik Lasers" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Power", "Control Beamlock", "Control LED", "Control Status", "Control ReadCurrent",
    "Control Manual", "Laser Off On Exit", "Power on delay", "Power off delay", "Version",
    "Maximum Power", "Minimum Power", "Regulation Value", "a0", "a1", "a2", "Maximum Voltage",
    "Beamlock") VALUES
  ('Ent', 'Laser Enterprise', 'connected', 'Ent', 'COM9', '', '', '', '', '', 1, 0, 5, 0,
   'ENT 2.0', 10.0, 0, 4095, 0.0, 1.0, 0.0, 0.0, -1);
INSERT INTO "Available Laser Wavelength" ("ID Available", "Wavelength", "Color") VALUES
  ('Ent', 514, 'Green');
)sql";

// Update runs on its own thread and is held inside a serial read. If the laser kept a lock across
// that read which the ticks or the status call also need, those would hang until Resume.
TEST_F(LaserTest, APollWaitingForASilentSerialLaserHoldsUpNoOtherCallAndPublishesAtTheEnd) {
    auto line = platform::makeCom<laser_test::FakeSerialLine>("COM9");
    root.AddLink("COM9", line.get());
    root.Sql(kSerialRow);
    line->Answer("EC=0\r\n", {"OK\r"});
    line->Answer("?VERSION\r\n", {"ENT 2.0\r"});
    line->Answer("?MO\r\n", {"0\r"});
    line->Answer("?LA\r\n", {"0\r"});
    for (const char* text : {"LASER=1\r\n", "CO\r\n"})
        line->Answer(text, {"\r"});
    line->Answer("?CU\r\n", {"12.5\r"});
    line->Answer("?DA\r\n", {"2048\r"});
    Boot();
    CLaser& ent = *Item("Ent");
    ASSERT_EQ(ent.GetStatusText(), "connected");
    auto face = Dispatch("Ent");
    ASSERT_TRUE(platform::put<ILaser::bLaserOn>(face, std::int16_t{1}).ok());
    ASSERT_TRUE(ent.IsInUpdateList());
    root.clearEvents();

    line->Stall();
    std::thread poll([&] { ent.Update(); });
    // Without this wait the calls below could finish before the poll reaches its read, and the
    // test would prove nothing.
    ASSERT_TRUE(line->WaitForStalledRead(std::chrono::seconds(10)));
    // While the poll waits, the warm-up ticks and the cached members answer at once.
    auto calls = std::async(std::launch::async, [&] {
        // Five ticks are Ent's whole warm-up, so the status must become ready while the poll is
        // still held.
        timers.Tick(5);
        return platform::call<LaserCommon::lStatus>(face).valueOr(0);
    });
    const bool answered =
        calls.wait_for(platform::testing::kWaitDeadline) == std::future_status::ready;
    // The wait above has a limit, and its result is checked only after Resume and join, so a laser
    // that does block fails the test instead of hanging it.
    line->Resume();
    poll.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(calls.get(), 7); // ready

    // The readings are published when the poll ends.
    const auto events = root.events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
        return e.code == eEventLaser && e.value == 1 && e.data.toR8().valueOr(0.0) == 12.5;
    }));
    double current = 0.0;
    line->Answer("?CU\r\n", {"12.5\r"});
    EXPECT_TRUE(ent.ReadTubeCurrent(current));
    EXPECT_EQ(current, 12.5);
    // The scripted "?DA" answer, 2048, is 50.01 % of the regulation value 4095.
    EXPECT_EQ(ent.GetPowerSetting(), 50);
}

TEST_F(LaserTest, SwitchingOnStopsACoolDown) {
    Boot();
    CLaser* argon = Item("Argon");
    ASSERT_TRUE(argon->SelectMode(eLaserStateOn));
    timers.Tick(5);
    ASSERT_TRUE(argon->SelectMode(eLaserStateOff));
    ASSERT_TRUE(argon->IsTimerRunning(true));
    ASSERT_TRUE(argon->SelectMode(eLaserStateOn));
    EXPECT_FALSE(argon->IsTimerRunning(true));
    argonPower->selected.clear();
    // 400 ticks are more than the cool-down of 300, so a timer left running would have switched
    // the relay off by now and left a 0 in the list.
    timers.Tick(400);
    EXPECT_TRUE(argonPower->selected.empty());
}

// HeNe's row names no power DAC, so there is no output to turn down and the request ends in the On
// state; Argon has a DAC and does reach Standby.
TEST_F(LaserTest, StandbyWithoutPowerDacLeavesTheLaserOn) {
    Boot();
    auto hene = Dispatch("HeNe");
    ASSERT_TRUE(platform::put<ILaser::bStandby>(hene, std::int16_t{1}).ok());
    EXPECT_EQ(Item("HeNe")->Mode(), eLaserStateOn);
    EXPECT_EQ(platform::call<ILaser::bLaserOn>(hene).valueOr(0), 1);

    CLaser* argon = Item("Argon");
    ASSERT_TRUE(argon->SelectMode(eLaserStateStandby));
    EXPECT_EQ(argon->Mode(), eLaserStateStandby);
    // `written` is the log that FakeDac inherits from FakeDacChannel; it is separate from
    // `values`, which ValueOut fills.
    EXPECT_EQ(dac->written.back(), 0.1);
}

TEST_F(LaserTest, TheSharedLedStaysLitWhileAnyLaserIsOn) {
    Boot();
    CLaser* argon = Item("Argon");
    CLaser* hene = Item("HeNe");
    ASSERT_TRUE(argon->SelectMode(eLaserStateOn));
    ASSERT_TRUE(hene->SelectMode(eLaserStateOn));
    EXPECT_EQ(led->value, 1);
    ASSERT_TRUE(argon->SelectMode(eLaserStateOff));
    EXPECT_EQ(led->value, 1);
    ASSERT_TRUE(hene->SelectMode(eLaserStateOff));
    EXPECT_EQ(led->value, 0);
    EXPECT_EQ(CLaserColl::LasersOnCount(), 0);

    // HeNe is switched on first and stays on, so the 0 below shows the fiber laser clearing the
    // LED although another laser still runs.
    ASSERT_TRUE(hene->SelectMode(eLaserStateOn));
    ASSERT_TRUE(Item("Fiber")->SelectMode(eLaserStateOn));
    ASSERT_TRUE(Item("Fiber")->SelectMode(eLaserStateOff));
    EXPECT_EQ(led->value, 0); // a fiber laser switching off puts it out
}

// Two threads switch one laser each, 200 times on and off, while a third reads from both. Return
// values are ignored; what counts is the end state: each thread finishes with Off, so a lost or
// doubled update of the shared count would leave it different from 0.
TEST_F(LaserTest, LaserOnCountSurvivesSwitchingFromSeveralThreads) {
    Boot();
    CLaser* hene = Item("HeNe");
    CLaser* argon = Item("Argon");
    std::vector<std::thread> threads;
    for (CLaser* laser : {hene, argon})
        threads.emplace_back([laser] {
            for (int i = 0; i < 200; ++i) {
                (void)laser->SelectMode(eLaserStateOn);
                (void)laser->SelectMode(eLaserStateOff);
            }
        });
    std::thread poller([&] {
        for (int i = 0; i < 200; ++i) {
            double current = 0.0;
            (void)hene->ReadTubeCurrent(current);
            std::int32_t state = 0;
            (void)argon->ReadMode(state, true);
        }
    });
    // The threads must be joined before the LED is checked, because `value` is a plain integer
    // read there without the port's lock.
    for (auto& thread : threads)
        thread.join();
    poller.join();
    EXPECT_EQ(CLaserColl::LasersOnCount(), 0);
    EXPECT_EQ(led->value, 0);
}

TEST_F(LaserTest, ShutDownPutsRunningLasersToStandbyAndWarns) {
    RecordingNotices notices;
    Boot();
    ASSERT_TRUE(Item("Argon")->SelectMode(eLaserStateOn));
    // With the general switch-off disabled Argon is left running, so the warning speaks of a
    // running laser and its `cooling` flag is false.
    CLaserColl::SetAllLaserOffOnExit(false);
    argonPower->position = 1;
    lasers->DeleteCollection();
    ASSERT_EQ(notices.warnings.size(), 1u);
    EXPECT_EQ(notices.warnings[0].laserName, "Argon");
    EXPECT_FALSE(notices.warnings[0].cooling);
    EXPECT_EQ(notices.warnings[0].text, "Don't switch off the system\nlaser still running!\n\n");
    // No tick was given, so Argon's warm-up was still under way; deleting the collection has to
    // stop its timer as well.
    EXPECT_EQ(timers.Running(), 0u);
}

TEST_F(LaserTest, ShutDownSwitchesEveryLaserOffAndWarnsAboutCooling) {
    Boot();
    ASSERT_TRUE(Item("Argon")->SelectMode(eLaserStateOn));
    ASSERT_TRUE(Item("HeNe")->SelectMode(eLaserStateOn));
    // Removes the entries from switching on, so an empty list afterwards means that the shut-down
    // did not touch Argon's power relay. The 5 min in the message are Argon's cool-down of 300 s.
    argonPower->selected.clear();
    lasers->DeleteCollection();
    // Without the program's windows the warning is logged, and the cool-down that was cut
    // short does not switch the relay off.
    EXPECT_TRUE(
        root.Reported("Don't switch off the system\nuntil laser cooling is finished!\n[5 min]"));
    EXPECT_TRUE(argonPower->selected.empty());
    EXPECT_EQ(timers.Running(), 0u);
}

TEST_F(LaserTest, OfflineLasersSwitchAtOnce) {
    // Set before Boot so that the lasers are created offline. Argon's warm-up of 5 s must then be
    // skipped: it is not busy after switching on, and no timer runs.
    root.offline = true;
    Boot();
    auto argon = Dispatch("Argon");
    ASSERT_TRUE(platform::put<ILaser::bLaserOn>(argon, std::int16_t{1}).ok());
    EXPECT_EQ(platform::call<ILaser::bIsBusy>(argon).valueOr(1), 0);
    ASSERT_TRUE(platform::put<ILaser::dTotalPowerPerc>(argon, 40.0).ok());
    EXPECT_DOUBLE_EQ(platform::call<ILaser::dTubeCurrent>(argon).valueOr(0.0), 1.6);
    EXPECT_EQ(timers.Running(), 0u);
}

// This thread alone pumps the queue, so ticks can run only inside runUntil and runFor. Start and
// Stop are called from other threads, which are joined while nothing is pumped, so neither call
// may wait for the queue.
TEST(LaserTimers, TicksRunOnTheQueueThreadWhicheverThreadStartedThem) {
    platform::MessageQueue queue;
    ASSERT_TRUE(queue.attachToCurrentThread());
    auto timers = MakeQueueLaserTimers(queue);
    std::atomic<int> ticks{0};
    std::thread::id tickThread;
    std::uint32_t id = 0;
    std::thread worker([&] {
        id = timers->Start(5, [&] {
            tickThread = std::this_thread::get_id();
            ++ticks;
        });
    });
    worker.join();
    ASSERT_TRUE(queue.runUntil([&] { return ticks.load() >= 2; },
                               platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(tickThread, std::this_thread::get_id());
    std::thread stopper([&] { timers->Stop(id); });
    stopper.join();
    // A tick already queued when Stop returned may still run here; the count is taken after it and
    // must not change from then on.
    queue.runFor(20);
    const int after = ticks.load();
    queue.runFor(30);
    EXPECT_EQ(ticks.load(), after);
}

} // namespace
} // namespace mavik
