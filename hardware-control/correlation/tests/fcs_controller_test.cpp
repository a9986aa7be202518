// The correlation controller on fake devices: starts and refusals, the hooks' command order,
// lighting counts, the kinetics schedule, the carrier's visiting order and coordinates.
#include "fcs_fake_devices.h"

#include <hardware-control/correlation/fcs_controller_parts.h>
#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/scan/root_scan_services.h>
#include <hardware-control/testing/fake_root.h>

#include <platform/automation/dispatch_client.h>

#include <platform/base/clock.h>

#include <gtest/gtest.h>

#include <platform/automation/safe_array.h>
#include <platform/testing/wait_until.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include <unistd.h>

namespace mavik::fcs_test {
namespace {

using I = IFcsController;

// Workers on other threads change the state the tests watch, so a condition is asked repeatedly
// until it holds. A false answer means it did not come true in the time WaitUntil allows, which is
// why the calls are wrapped in ASSERT_TRUE or EXPECT_TRUE.
bool eventually(const std::function<bool()>& condition) {
    return platform::testing::WaitUntil(condition);
}

// Builds one controller on fake devices for each test and offers two ways in: call and put go
// through IDispatch as a client does, while p() reaches the controller's parts directly for what a
// test must arrange or inspect.
class FcsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.create();
        // The count goes first because the names that follow are put at indices 0 and 1 of that
        // list.
        p().beamPath.PutDetectorCount(2);
        p().beamPath.PutDetectorPinholeName(0, "PH_FCS1");
        p().beamPath.PutDetectorPinholeName(1, "PH_FCS2");
        p().measurement.PutCorrelationCount(1);
        p().measurement.PutCorrelationChannel(0, false, 1);
        // Ten milliseconds and one repeat keep a measurement short in the tests that let the
        // stream deliver. Several tests rely on this value being 0.01 or set their own.
        put<I::MeasureTime>(0.01);
        put<I::MeasureRepeatCount>(1);
        // Reports and log entries made by the setup are dropped last, so that a test counts only
        // what it caused itself.
        root.clearReports();
        bench.devices->log.clear();
    }
    CFcsController& c() { return *bench.controller; }
    FcsControllerParts& p() { return c().Parts(); }
    const FcsOperationFlags& flags() { return p().context.Flags(); }
    // An automation member called as a client calls it.
    template <const platform::MemberInfo& Row, class... A>
    auto call(A&&... args) {
        // Going through the dispatch interface includes the conversion of arguments and results,
        // which a direct call of the member would skip.
        auto result = platform::call<Row>(platform::ComPtr<platform::IDispatch>(bench.controller),
                                          std::forward<A>(args)...);
        EXPECT_TRUE(result.ok()) << Row.name;
        // A member without a result has nothing to unwrap. For the others a failed call has
        // already been recorded as a test failure, and the default value only lets the test run
        // on.
        if constexpr (!std::is_void_v<platform::ResultOf<Row>>) {
            return result.valueOr(platform::ResultOf<Row>{});
        }
    }
    template <const platform::MemberInfo& Row, class... A>
    void put(A&&... indicesAndValue) {
        // A put that fails is recorded and the test continues. A test that expects a refusal must
        // therefore use platform::put itself and look at the status.
        EXPECT_TRUE(platform::put<Row>(platform::ComPtr<platform::IDispatch>(bench.controller),
                                       std::forward<A>(indicesAndValue)...)
                        .ok())
            << Row.name;
    }
    // Messages reported on this thread and posted from the workers.
    std::vector<std::string> messages() {
        // The list holds this thread's reports first and the posted ones after them, so its order
        // says nothing about which message came earlier.
        std::vector<std::string> all = root.reports();
        for (const test_support::PostedError& posted : root.posted()) {
            all.push_back(posted.text);
        }
        return all;
    }
    // The whole text must be equal, line breaks included; a message that merely contains the text
    // does not count.
    bool reported(const std::string& text) {
        const auto all = messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // An operation that stays running: the stream delivers nothing.
    void holdStream() { bench.devices->dsp->manual = true; }
    // Runs the stage search to its end and then the focus search, since IsRunning answers for
    // both. An ASSERT that fails here leaves only this helper: the calling test goes on and fails
    // at its next step.
    void initialiseStageAndFocus() {
        ASSERT_TRUE(p().initialization.StartStage());
        ASSERT_TRUE(eventually([&] { return !p().initialization.IsRunning(); }));
        ASSERT_TRUE(p().initialization.StartFocus());
        ASSERT_TRUE(eventually([&] { return !p().initialization.IsRunning(); }));
    }

    // Declared before the bench, so it is constructed first and destroyed last; a controller the
    // bench still owns goes away while the root exists.
    test_support::FakeRoot root;
    FcsBench bench;
};

// ---- starts and refusals ----------------------------------------------------------------------

enum class Running { Measure, Pinhole, ZScan };
// Measure and OnePosition are two client members that both start a measurement, so the pinhole and
// z-scan refusals are checked through one of them each.
enum class Start { Measure, OnePosition, Pinhole, ZScan };

// One pair of a running operation and an attempted start, with the exact text that the refusal
// must report.
struct RefusalCase {
    Running running;
    Start start;
    const char* message;
};

class FcsRefusalTest : public FcsControllerTest,
                       public ::testing::WithParamInterface<RefusalCase> {};

// Brings one operation into its running state, tries a second start through the client interface
// and checks three things: the answer 0, the message, and that the first operation and its
// acquisition were not disturbed.
TEST_P(FcsRefusalTest, ARefusedStartAnswersFalseAndLeavesTheRunningOperationAlone) {
    const RefusalCase& param = GetParam();
    // Must come before the first start. With data flowing, the first operation could finish before
    // the second start is tried, and that start would then be accepted.
    holdStream();
    initialiseStageAndFocus();
    switch (param.running) {
    case Running::Measure:
        ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
        // A start returns before its worker has set the running flag, so the test waits for the
        // flag; otherwise the second start could meet an operation that is only requested.
        ASSERT_TRUE(eventually([&] { return flags().measure.running.load(); }));
        break;
    case Running::Pinhole:
        ASSERT_TRUE(p().pinholeAdjust.Start(0, "x", 30e-6, 0, 10, 5));
        ASSERT_TRUE(eventually([&] { return flags().pinhole.running.load(); }));
        break;
    case Running::ZScan:
        ASSERT_TRUE(p().zScan.Start(0, 3, 0.0, 1e-5));
        ASSERT_TRUE(eventually([&] { return flags().zScan.running.load(); }));
        break;
    }
    // Clears what the preparation reported, so that the message found below belongs to the refused
    // start.
    root.clearReports();
    // Minus one is neither the 1 of a start nor the 0 of a refusal, so the check cannot pass on a
    // value that no call has set.
    std::int16_t result = -1;
    switch (param.start) {
    case Start::Measure:
        result = call<I::StartMeasure>();
        break;
    case Start::OnePosition:
        result = call<I::StartMeasureOnePosition>(17);
        break;
    case Start::Pinhole:
        result = call<I::StartPinholeAdjust>(0, std::string("Y"), 30e-6, 0.0, 10.0, 5);
        break;
    case Start::ZScan:
        result = call<I::StartZScan>(0, 3, 0.0, 1e-5);
        break;
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(reported(param.message)) << param.message;
    // The operation that ran still runs.
    EXPECT_TRUE(param.running != Running::Measure || flags().measure.running.load());
    EXPECT_TRUE(param.running != Running::Pinhole || flags().pinhole.running.load());
    EXPECT_TRUE(param.running != Running::ZScan || flags().zScan.running.load());
    // The flags alone would not show a grab that was stopped underneath the operation, so the
    // shared acquisition is checked as well.
    EXPECT_TRUE(p().acquisition.IsRunning());
}

// Starting the same kind again gives "already running". A pinhole adjustment or z-scan blocked by
// another kind names itself on a first line and the blocker on a second, while a blocked
// measurement names the blocker alone.
INSTANTIATE_TEST_SUITE_P(
    Matrix, FcsRefusalTest,
    ::testing::Values(
        RefusalCase{Running::Pinhole, Start::Measure, "Pinhole adjust is running"},
        RefusalCase{Running::ZScan, Start::OnePosition, "z-Scan is running"},
        RefusalCase{Running::Measure, Start::Measure, "Measure is already running"},
        RefusalCase{Running::Measure, Start::Pinhole,
                    "Can not start pinhole adjust\nMeasure is running"},
        RefusalCase{Running::ZScan, Start::Pinhole,
                    "Can not start pinhole adjust\nz-Scan is running"},
        RefusalCase{Running::Pinhole, Start::Pinhole, "Pinhole adjust is already running"},
        RefusalCase{Running::Measure, Start::ZScan, "Can not start z-Scan\nMeasure is running"},
        RefusalCase{Running::Pinhole, Start::ZScan,
                    "Can not start z-Scan\nPinhole adjust is running"},
        RefusalCase{Running::ZScan, Start::ZScan, "z-Scan is already running"}));

// Each case takes away one thing a start needs, or passes an axis the adjustment does not know.
// Besides the message, the test checks that a refused start leaves no request flag set and no grab
// running, since either would stand in the way of the next start.
TEST_F(FcsControllerTest, StartsWithoutTheirDevicesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(FcsBench&)> remove;
        std::function<bool(FcsControllerParts&)> start;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no processor", [](FcsBench& b) { b.devices->dsp.reset(); },
         [](FcsControllerParts& p) { return p.measurement.Start(false); },
         "Unable to connect to DSP hardware object"},
        {"no sensor", [](FcsBench& b) { b.devices->sensor.reset(); },
         [](FcsControllerParts& p) { return p.measurement.Start(false); },
         "No temperature sensor available"},
        {"bad axis", [](FcsBench&) {},
         [](FcsControllerParts& p) { return p.pinholeAdjust.Start(0, "w", 1e-6, 0, 1, 3); },
         "Invalid axis name for pinhole adjustment"},
        {"empty axis", [](FcsBench&) {},
         [](FcsControllerParts& p) { return p.pinholeAdjust.Start(0, "", 1e-6, 0, 1, 3); },
         "Invalid axis name for pinhole adjustment"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Removing a device cannot be undone on a bench, so each case builds its own controller
        // and the fixture's stays complete.
        FcsBench local;
        local.create();
        root.clearReports();
        test.remove(local);
        FcsControllerParts& parts = local.controller->Parts();
        // The start is called on the part itself, so its plain bool answer is checked here and not
        // the number a client would get.
        EXPECT_FALSE(test.start(parts));
        EXPECT_TRUE(reported(test.message));
        EXPECT_FALSE(parts.context.Flags().measure.startRequested.load());
        EXPECT_FALSE(parts.context.Flags().pinhole.startRequested.load());
        EXPECT_FALSE(parts.acquisition.IsRunning());
    }
}

// ---- the acquisition hooks --------------------------------------------------------------------

std::vector<std::string> dspCommands(CallLog& log) {
    std::vector<std::string> commands;
    for (const std::string& entry : log.entries()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The entry "dsp 78 8192" passes and is kept as "78 8192"; entries of lines,
        // shutters or pinholes are left out.
        if (entry.rfind("dsp ", 0) == 0) {
            commands.push_back(entry.substr(4));
        }
    }
    return commands;
}

// Pins the full command sequence of one grab from start to stop. The commands up to "79" belong to
// the start and those from "stop" on to the end, so a hook that sends one more, one less or in
// another order fails here.
TEST_F(FcsControllerTest, TheHooksSendTheProcessorCommandsInOrder) {
    holdStream();
    ASSERT_TRUE(p().acquisition.Start());
    // The stop must wait for this state: stopping earlier could cut the start sequence short and
    // change the list of commands.
    ASSERT_TRUE(eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
    ASSERT_TRUE(p().acquisition.Stop());
    ASSERT_TRUE(eventually([&] { return !p().acquisition.IsRunning(); }));
    EXPECT_EQ(dspCommands(bench.devices->log),
              (std::vector<std::string>{"78 8192", "76", "82 2048", "82 2051", "83 5,1", "79",
                                        // switching the light off repeats the line command
                                        "stop", "83 5,1", "83 5,0", "77"}));
    EXPECT_EQ(p().acquisition.GetMeasureState(), eFcsStateReady);
    EXPECT_EQ(p().lighting.LightingRequests(), 0)
        << "the start hook's request is given back at the end";
}

// Provokes an overload in one grab and looks at the next. The third command, "82 2048" in an
// ordinary start, must then be "82 0", while the fourth stays "82 2051".
TEST_F(FcsControllerTest, AfterAnOverloadTheNextStartResetsTheDetectorInputsFirst) {
    holdStream();
    ASSERT_TRUE(p().acquisition.Start());
    ASSERT_TRUE(eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
    bench.devices->dsp->status = 0x100;
    const std::uint16_t words[4] = {0x0105, 0x0105, 0x0105, 0x0105};
    // The test hands the data to the receiver on its own thread in place of the held stream. The
    // false answer tells the grab not to go on, and the state becomes overload.
    EXPECT_FALSE(p().acquisition.OnAcquisitionData(words, 4));
    EXPECT_EQ(p().acquisition.GetMeasureState(), eFcsStateOverload);
    // The device reports no overload any more when the second start comes, so the different
    // command can come only from what the controller remembered of the first grab.
    bench.devices->dsp->status = 0;
    ASSERT_TRUE(p().acquisition.Stop());
    ASSERT_TRUE(eventually([&] { return !p().acquisition.IsRunning(); }));
    bench.devices->log.clear();

    ASSERT_TRUE(p().acquisition.Start());
    ASSERT_TRUE(eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
    const std::vector<std::string> commands = dspCommands(bench.devices->log);
    // The size is asserted before the elements are read, because indexing past the end of a vector
    // is undefined.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[2], "82 0");
    EXPECT_EQ(commands[3], "82 2051");
    EXPECT_EQ(p().lighting.LightingRequests(), 1)
        << "the light is asked for after the settling time";
}

// Runs `action` on a thread of its own and gives it `ms` to return. One that does not has
// deadlocked: its thread can be neither joined nor left behind, so the test program ends.
void finishesWithin(std::int64_t ms, const std::function<void()>& action, const char* what) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The thread captures the promise and the action by reference. That holds only because this
    // function returns after the join and in no other way; the timeout path ends the process.
    std::thread thread([&] {
        action();
        done.set_value();
    });
    if (finished.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not return within %lld ms: a deadlock\n", what,
                     static_cast<long long>(ms));
        // Returning here would destroy a thread that is still joinable, which terminates the
        // program anyway, but without the message that names the call.
        std::abort();
    }
    thread.join();
}

// Enabling a display starts a grab of its own and disabling the last one stops it. The third
// switch falls into the gap between the grab saying it has ended and its thread being gone.
// Waiting there with the lock held would block both threads for good.
TEST_F(FcsControllerTest, ADisplayEnabledAsTheLastGrabEndsWaitsForItWithoutHoldingTheLock) {
    holdStream();
    FcsDisplayStatistics& display = p().acquisition.Display();
    ASSERT_TRUE(display.EnableCountRateDetection(0, true));
    ASSERT_TRUE(eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
    // The ending grab says it no longer runs, then takes the controller's lock to reset the
    // operations' flags; a new start waits for that thread to end.
    bench.devices->dsp->resetDelayMs = 500;
    // The disable returns while the grab's thread is still in its delayed reset; the next wait
    // sees only that the grab no longer calls itself running, which is the moment the test needs.
    ASSERT_TRUE(display.EnableCountRateDetection(0, false));
    ASSERT_TRUE(eventually([&] { return !p().acquisition.IsRunning(); }));
    bool enabled = false;
    finishesWithin(
        10000, [&] { enabled = display.EnableCountRateDetection(0, true); },
        "Enabling the count rate display");
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(eventually([&] { return p().acquisition.IsRunning(); }));
}

// A display switched off while its grab is still starting, or on while the previous grab is
// still ending, at the program's own waits: neither wait may hold the lock that the grab's start
// and end hooks need, so both settle as soon as the grab does.
enum class DisplayOrder { OffRightAfterOn, OnRightAfterOff };

class FcsDisplayOrderTest : public FcsControllerTest,
                            public ::testing::WithParamInterface<DisplayOrder> {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which creates the controller with the bench's
        // settings.
        bench.waitScale = 1.0;
        FcsControllerTest::SetUp();
    }
};

// The parameter names the order of the two switches. OnRightAfterOff first needs a running grab to
// switch off, so only that order has a preparation, and the clock starts after it.
TEST_P(FcsDisplayOrderTest, SwitchingADisplaySettlesAsSoonAsTheGrabDoes) {
    holdStream();
    FcsDisplayStatistics& display = p().acquisition.Display();
    const bool onAtEnd = GetParam() == DisplayOrder::OnRightAfterOff;
    if (onAtEnd) {
        ASSERT_TRUE(display.EnableCountRateDetection(0, true));
        ASSERT_TRUE(
            eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
        bench.devices->dsp->resetDelayMs = 300; // the grab's end hooks run after it says so
    }
    const std::int64_t started = platform::tickCountMilliseconds();
    bool first = false;
    bool second = false;
    finishesWithin(
        20000,
        [&] {
            // With onAtEnd true this switches off and the next line on; with false it is on and
            // then off. The second call follows without a wait, so it meets the grab in the middle
            // of starting or ending.
            first = display.EnableCountRateDetection(0, !onAtEnd);
            second = display.EnableCountRateDetection(0, onAtEnd);
        },
        "Switching the count rate display");
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // A wait that held the lock would run to its own limit before giving up, so the elapsed time
    // shows it even if both calls answer true. The 300 ms delay of the end hooks fits well within
    // the second allowed.
    EXPECT_LT(platform::tickCountMilliseconds() - started, 1000);
    EXPECT_FALSE(reported("Unable to stop measure"));
    EXPECT_FALSE(reported("Unable to start FCS measure"));
    if (onAtEnd) {
        EXPECT_TRUE(eventually([&] {
            // The running state alone could still be the old grab's. Together with a stop request
            // that is no longer pending it shows that the display has its new grab.
            return p().acquisition.GetMeasureState() == eFcsStateRunning &&
                   !flags().acquisitionStopRequested.load();
        })) << "a new grab runs for the display";
    } else {
        EXPECT_TRUE(eventually([&] { return !p().acquisition.IsRunning(); }))
            << "no grab is left running without a display";
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, FcsDisplayOrderTest,
                         ::testing::Values(DisplayOrder::OffRightAfterOn,
                                           DisplayOrder::OnRightAfterOff));

// Destroys the controller while its grab is ending and watches the services through a weak
// pointer. They must outlive the controller until the grab has made its last call, and must be
// released after it, so a leak fails the test as well as an early release.
TEST_F(FcsControllerTest, AGrabThatEndsAfterTheControllerStillFindsItsReceiver) {
    // The parts hold the services: the system lives exactly as long as they do.
    std::weak_ptr<FakeSystem> system = bench.system;
    bench.system.reset();
    holdStream();
    ASSERT_TRUE(p().acquisition.Start());
    ASSERT_TRUE(eventually([&] { return p().acquisition.GetMeasureState() == eFcsStateRunning; }));
    // The grab says it no longer runs before its last call to the receiver.
    bench.devices->dsp->resetDelayMs = 500;
    // Gives up the bench's reference. From here on c() and p() must not be used, since both go
    // through this pointer.
    bench.controller.reset();
    // This check must fall within the 500 ms set above; with a shorter delay the grab could have
    // ended and let go already.
    EXPECT_FALSE(system.expired()) << "the ending grab still holds the parts";
    EXPECT_TRUE(eventually([&] { return system.expired(); })) << "the grab let go as it ended";
}

// The measurement component's temporary raw data file obeys the raw data folder.
class FcsTempRawFileTest : public FcsControllerTest {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time out of each other's
        // folder, which matters because TearDown deletes it with all its contents.
        m_folder =
            std::filesystem::temp_directory_path() / ("fcs_temp_raw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "sub");
        // Set before the base SetUp creates the controller, so that the controller starts with
        // this folder.
        bench.rawDataFolder = m_folder.string();
        FcsControllerTest::SetUp();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

// Names are judged by where they lead, not by how they begin. The second name starts with the
// folder's path but climbs out through "..", and the third ends at the folder itself, which is no
// file in it. A refusal must keep the last accepted name.
TEST_F(FcsTempRawFileTest, ANameOutsideTheRawDataFolderIsRefusedAndTheLastNameStays) {
    const std::string inside = (m_folder / "sub" / "photons.raw").string();
    ASSERT_EQ(call<I::SetTempFilenameForRawData>(inside, 0), 1);
    EXPECT_EQ(p().acquisition.TempRawDataFileName(), inside);
    const std::string outside[] = {"/tmp/elsewhere.raw", (m_folder / ".." / "up.raw").string(),
                                   (m_folder / "sub" / "..").string() + "/"};
    for (const std::string& name : outside) {
        // Each name must bring its own report; one left from the previous round would satisfy the
        // check below.
        root.clearReports();
        EXPECT_EQ(call<I::SetTempFilenameForRawData>(name, 0), 0) << name;
        EXPECT_TRUE(reported("Can not open the raw data file")) << name;
        EXPECT_EQ(p().acquisition.TempRawDataFileName(), inside) << name;
    }
    // The backslash counts as a separator, so the name ends up as relative.raw in the sub folder
    // and not as a single file name with a backslash in it.
    EXPECT_EQ(call<I::SetTempFilenameForRawData>("sub\\relative.raw", 0), 1)
        << "a relative name lies in the raw data folder";
    EXPECT_EQ(p().acquisition.TempRawDataFileName(), (m_folder / "sub" / "relative.raw").string());
    EXPECT_EQ(call<I::SetTempFilenameForRawData>("", 0), 1);
    EXPECT_EQ(p().acquisition.TempRawDataFileName(), "");
}

// ---- lighting ---------------------------------------------------------------------------------

TEST_F(FcsControllerTest, VetoesOutweighRequestsUntilTheLastIsGivenBack) {
    p().lighting.PutAttenuatorCount(1);
    // The wavelength is given in metres, so 4.88e-7 selects the 488 nm line that the fake reports
    // on.
    p().lighting.PutAttenuatorValue(0, false, 4.88e-7);
    p().lighting.PutAttenuatorAqcuire(0, 1);
    FakeLaserLines& lines = *bench.devices->laserLines;

    p().lighting.RequestLighting(true);
    EXPECT_TRUE(lines.isOn(488));
    EXPECT_EQ(call<I::DisableLighting>(1), 1);
    EXPECT_EQ(call<I::DisableLighting>(-1), 1) << "any non-zero value disables";
    EXPECT_FALSE(lines.isOn(488));
    EXPECT_EQ(call<I::DisableLighting>(0), 1);
    EXPECT_FALSE(lines.isOn(488)) << "two vetoes and one enable leave the light off";
    EXPECT_EQ(call<I::DisableLighting>(0), 1);
    EXPECT_TRUE(lines.isOn(488)) << "the last enable switches it on for the outstanding request";
    EXPECT_EQ(p().lighting.LightingRequests(), 1);
    EXPECT_EQ(p().lighting.LightingDisables(), 0);
    EXPECT_EQ(bench.devices->switches["MainShutter1"]->position.load(), 1);
}

// The attenuator is moved around the 488 nm line while the light is requested: 488.4 and 487.6 nm
// are 0.4 nm away and light it, 489 nm is 1 nm away and does not. Each change of the wavelength
// must take effect at once.
TEST_F(FcsControllerTest, ALaserLineMatchesAnAttenuatorWithinHalfANanometre) {
    const struct {
        double wavelength;
        bool on;
    } cases[] = {{4.884e-7, true}, {4.89e-7, false}, {4.876e-7, true}};
    p().lighting.PutAttenuatorCount(1);
    p().lighting.PutAttenuatorAqcuire(0, 1);
    // With true the value is the power as a fraction, and 0.25 appears in the log as "power 25".
    p().lighting.PutAttenuatorValue(0, true, 0.25);
    p().lighting.RequestLighting(true);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.wavelength);
        p().lighting.PutAttenuatorValue(0, false, test.wavelength);
        EXPECT_EQ(bench.devices->laserLines->isOn(488), test.on);
        EXPECT_EQ(p().lighting.IsLineAcquired(488.0), test.on);
    }
    // One command at this power for each of the two matching wavelengths; 489 nm adds none.
    EXPECT_EQ(bench.devices->log.count("line 488 track 5 power 25"), 2u);
}

// The mirror position brings a lighting request of its own, without attenuators being set up here.
// Swinging the mirror out must give back exactly that request, or the light would stay on for
// nobody.
TEST_F(FcsControllerTest, WithTheCameraMirrorInTheLightGoesToEveryLineAtTenPercent) {
    EXPECT_EQ(call<I::SwitchCameraMirror>(1), 1);
    EXPECT_EQ(p().lighting.LightingRequests(), 1);
    for (const char* entry : {"line 488 track 5 power 10", "line 488 track 0 power 10",
                              "line 633 track 5 power 10", "line 633 const voltage 2"}) {
        EXPECT_GE(bench.devices->log.count(entry), 1u) << entry;
    }
    EXPECT_EQ(bench.devices->switches["MainShutter1"]->position.load(), 1);
    EXPECT_EQ(bench.devices->switches["MainShutter2"]->position.load(), 1);
    EXPECT_EQ(call<I::SwitchCameraMirror>(0), 1);
    EXPECT_EQ(p().lighting.LightingRequests(), 0);
    EXPECT_EQ(bench.devices->switches["MainShutter2"]->position.load(), 0);
}

// Detector 0 uses filter set EF1 until its channel is taken out of use. The set is then blocked
// one time, and writing the correlation count again must not block it anew. Driving a filter
// vetoes the light for a while, and those vetoes must balance.
TEST_F(FcsControllerTest, AChannelFilterSetNoLongerInUseIsBlockedOnce) {
    p().beamPath.PutDetectorFilter(0, false, "EF1");
    p().beamPath.PutDetectorFilter(0, true, "BP 505-550");
    p().beamPath.PutChannelFilterSetCount(1);
    p().beamPath.PutChannelFilterSet(0, "EF1");
    ASSERT_TRUE(p().beamPath.SetChannelInUse(0, true));
    ASSERT_TRUE(p().beamPath.ApplyChannelFilters());
    // Cleared after the filters were applied, so that the count below covers only what follows the
    // channel going out of use.
    bench.devices->log.clear();
    ASSERT_TRUE(p().beamPath.SetChannelInUse(0, false));
    p().measurement.PutCorrelationCount(1);
    p().measurement.PutCorrelationCount(1);
    EXPECT_EQ(bench.devices->log.count("EF1 block"), 1u);
    EXPECT_EQ(p().lighting.LightingDisables(), 0) << "every veto of a drive is given back";
}

// ---- the measurement schedule -----------------------------------------------------------------

struct PauseCase {
    std::int32_t type;
    std::int32_t K;
    double measure; // one repeat; T = measure with R = 1 and no bleaching
    double duration;
    std::vector<double> pauses;
};

// For K steps of T seconds in a total of D seconds, type 0 shares the rest equally: (10 - 3 x 2) /
// 2 = 2 s. Type 1 lets the pauses grow in proportion to the step: the 6 s left of 9 split into 2
// and 4.
class FcsKineticsTest : public FcsControllerTest,
                        public ::testing::WithParamInterface<PauseCase> {};

TEST_P(FcsKineticsTest, PausesFollowTheType) {
    const PauseCase& test = GetParam();
    put<I::Kinetics>(1);
    put<I::KineticsType>(test.type);
    put<I::KineticsCount>(test.K);
    put<I::MeasureTime>(test.measure);
    put<I::KineticsMeasureDuration>(test.duration);
    holdStream();
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1); // takes the working copy of the settings
    for (std::int32_t k = 0; k < test.K; ++k) {
        // The last step has no pause after it, so its entry is 0 in every case. A duration too
        // short for the steps, such as 5 s for 6 s of measuring, gives pauses of 0 and not
        // negative ones.
        EXPECT_NEAR(p().measurement.KineticsPause(k), test.pauses[static_cast<std::size_t>(k)],
                    1e-9)
            << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, FcsKineticsTest,
    ::testing::Values(PauseCase{0, 3, 2.0, 10.0, {2.0, 2.0, 0.0}},
                      PauseCase{0, 3, 2.0, 5.0, {0.0, 0.0, 0.0}},
                      PauseCase{1, 3, 1.0, 9.0, {2.0, 4.0, 0.0}},
                      // g = (16 - 2) / 2 = 7: step 1 starts at 14 s, so 14 - 2 - 2 = 10 s.
                      PauseCase{2, 3, 2.0, 16.0, {0.0, 10.0, 0.0}},
                      PauseCase{2, 2, 2.0, 10.0, {0.0, 0.0}},
                      PauseCase{7, 3, 2.0, 10.0, {0.0, 0.0, 0.0}}));

TEST_F(FcsControllerTest, TheTotalTimeCountsBleachingOncePerStepAndPausesAfterTheLastRepeat) {
    put<I::Kinetics>(1);
    put<I::KineticsType>(0);
    put<I::KineticsCount>(3);
    put<I::MeasureRepeatCount>(2);
    put<I::MeasureTime>(0.5);
    put<I::BleachTime>(1.0);
    put<I::KineticsMeasureDuration>(12.0); // T = 2 s: pauses (12 - 6) / 2 = 3 s
    holdStream();
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
    // 3 steps x (1 s bleach + 2 x 0.5 s) + 2 pauses x 3 s = 12 s.
    EXPECT_EQ(p().measurement.EstimateTotalTicks(true), static_cast<std::int64_t>(12 * 2e7));
    // The worker publishes the time left after the start has returned, hence the wait. The value
    // then stays at 12 s because the held stream delivers no data to count down with.
    EXPECT_TRUE(eventually([&] { return std::fabs(call<I::GetTimeLeft>() - 12.0) < 1e-9; }));
}

// A measuring time that is no positive number would end every repeat at once with empty
// curves; it is refused and the time stays.
TEST_F(FcsControllerTest, AMeasureTimeThatIsNoPositiveNumberIsRefusedAndTheTimeStays) {
    const platform::ComPtr<platform::IDispatch> object(bench.controller);
    for (const double seconds : {std::nan(""), HUGE_VAL, -HUGE_VAL, 0.0, -1.0}) {
        // The status must be seen here, so the put does not go through the fixture's helper, which
        // expects success. Inside this loop the local variable hides that helper; after the loop
        // the name means the helper again.
        const platform::Status put = platform::put<I::MeasureTime>(object, seconds);
        EXPECT_EQ(put.code(), platform::DISP_E_OVERFLOW) << seconds;
        EXPECT_EQ(call<I::MeasureTime>(), 0.01) << seconds;
    }
    put<I::MeasureTime>(2.5e-3);
    EXPECT_EQ(call<I::MeasureTime>(), 2.5e-3);
}

// A bleach time beyond the tick range bleaches until the stop instead of wrapping into a
// phase that ends at once.
TEST_F(FcsControllerTest, ABleachTimeBeyondTheTickRangeLastsUntilTheStop) {
    put<I::MeasureTime>(0.01);
    put<I::BleachTime>(1e300);
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
    ASSERT_TRUE(eventually([&] { return flags().measure.running.load(); }));
    std::int64_t target = -1;
    ASSERT_TRUE(eventually([&] {
        // The worker sets the counters, so they are read under the controller's lock. The wait
        // goes on while the target reads -1.
        platform::CriticalSectionLock guard(p().context.Lock());
        target = p().acquisition.DataPath().Counters().bleachingTarget;
        return target != -1;
    }));
    EXPECT_EQ(target, std::numeric_limits<std::int64_t>::max())
        << "the bleach lasts until the stop";
    EXPECT_EQ(call<I::IsMeasureRunning>(), 1);
    c().StopOperations();
    EXPECT_TRUE(eventually([&] { return call<I::IsMeasureRunning>() == 0; }));
}

// A billion kinetics steps of equal pauses: the estimate is a product, not a walk over them.
TEST_F(FcsControllerTest, TheTotalTimeOfEqualPausesIsComputedForAnyNumberOfSteps) {
    constexpr std::int64_t K = 1000000000;
    put<I::Kinetics>(1);
    put<I::KineticsType>(0);
    put<I::KineticsCount>(static_cast<std::int32_t>(K));
    put<I::MeasureRepeatCount>(3);
    put<I::MeasureTime>(0.5);
    put<I::BleachTime>(1.0);
    // T = 2.5 s per step; pauses of (D - K T) / (K - 1) = 2 s.
    put<I::KineticsMeasureDuration>(2.5e9 + 2.0 * (K - 1));
    holdStream();
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
    std::int64_t total = 0;
    // Two seconds are ample for a product but not for evaluating a billion pauses one by one, so
    // the limit is what tells the two ways apart.
    finishesWithin(
        2000, [&] { total = p().measurement.EstimateTotalTicks(true); }, "The estimate");
    // One step is 20000000 ticks of bleaching and three repeats of 10000000, one pause is
    // 40000000. The sum is about 9e16, which fits in 64 bits; K is a 64-bit constant so that the
    // products do not overflow on the way.
    EXPECT_EQ(total, K * (20000000 + 3 * 10000000) + (K - 1) * 40000000);
}

// Growing pauses over 2147483647 steps must be walked; the walk gives way to a stop at once.
TEST_F(FcsControllerTest, AStopEndsAMeasurementStillEstimatingAnEndlessSchedule) {
    put<I::Kinetics>(1);
    put<I::KineticsType>(1);
    put<I::KineticsCount>(2147483647);
    put<I::MeasureTime>(0.01);
    // The steps themselves need about 2.1e7 s, so nearly all of this duration remains for the
    // pauses and none of the schedule collapses to zeros.
    put<I::KineticsMeasureDuration>(1e12);
    holdStream();
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
    ASSERT_TRUE(eventually([&] { return flags().measure.running.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // well into the estimate
    const std::int64_t started = platform::tickCountMilliseconds();
    // StopOperations waits for the worker, so the time it takes shows how soon the estimate
    // noticed the stop.
    c().StopOperations();
    EXPECT_LT(platform::tickCountMilliseconds() - started, 1000) << "the worker ended at the stop";
    EXPECT_TRUE(eventually([&] { return call<I::IsMeasureRunning>() == 0; }));
}

// ---- carrier and coordinates ------------------------------------------------------------------

struct WellCase {
    std::int32_t direction;
    std::int32_t rows;
    std::int32_t columns;
    std::vector<std::int32_t> distribution;
    std::vector<std::pair<std::int32_t, std::int32_t>> order;
};

class FcsWellOrderTest : public FcsControllerTest,
                         public ::testing::WithParamInterface<WellCase> {};

// Directions 2 and 3 run back and forth along rows and columns. With direction 3 and only column 1
// selected in a 2 x 2 carrier, the visit starts at the bottom: every odd column runs upwards even
// if the column before it has no selected well. Direction 4 yields no wells.
TEST_P(FcsWellOrderTest, SelectedWellsAreVisitedInTheWorkingDirection) {
    const WellCase& test = GetParam();
    put<I::WorkingDirection>(test.direction);
    put<I::CarrierRows>(test.rows);
    put<I::CarrierColumns>(test.columns);
    // The client passes the distribution as a byte array, four bytes for each well, so the numbers
    // are copied in their memory form.
    std::vector<std::uint8_t> bytes(test.distribution.size() * 4);
    std::memcpy(bytes.data(), test.distribution.data(), bytes.size());
    put<I::SampleDistribution>(platform::Variant(platform::SafeArray::fromBytes(bytes)));
    holdStream();
    ASSERT_EQ(call<I::StartMeasure>(), 1); // the working copy
    std::vector<std::pair<std::int32_t, std::int32_t>> order;
    std::int32_t row = 0;
    std::int32_t column = 0;
    // The index counts selected wells only, and the first one past the last answers false, which
    // ends the loop.
    for (std::int32_t n = 0; p().carrier.SelectedWellToRowColumn(n, row, column); ++n) {
        order.emplace_back(row, column);
    }
    EXPECT_EQ(order, test.order);
}

INSTANTIATE_TEST_SUITE_P(
    Meanders, FcsWellOrderTest,
    ::testing::Values(
        WellCase{2, 2, 3, {1, 1, 1, 1, 1, 1}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}},
        WellCase{3, 2, 2, {0, 1, 0, 1}, {{1, 1}, {0, 1}}},
        WellCase{3, 3, 2, {1, 1, 1, 1, 1, 1}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        WellCase{4, 2, 2, {1, 1, 1, 1}, {}}));

// Each axis may count against the controller's coordinates. Moving and reading must apply the same
// sign, or a position would come back negated; x and y differ in size and sign so that swapped
// axes show too.
TEST_F(FcsControllerTest, StagePositionsRoundTripWhateverTheDirections) {
    for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
        SCOPED_TRACE(std::to_string(dx) + " " + std::to_string(dy));
        bench.devices->stage->directionX = dx;
        bench.devices->stage->directionY = dy;
        // Repeated in every round, so that the move follows an initialisation made with the
        // directions just set.
        initialiseStageAndFocus();
        ASSERT_EQ(call<I::MoveStageToPosition>(1.5e-3, -2.25e-3), 1);
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(p().positioning.ReadStagePosition(x, y));
        EXPECT_NEAR(x, 1.5e-3, 1e-12);
        EXPECT_NEAR(y, -2.25e-3, 1e-12);
    }
    ASSERT_EQ(call<I::MoveFocusToPosition>(7e-6), 1);
    double z = 0.0;
    ASSERT_TRUE(p().positioning.ReadFocusPosition(z));
    EXPECT_NEAR(z, 7e-6, 1e-12);
}

// Follows one question through three stages: no correlation controller in the root, one whose
// stage is not initialised, and one that is ready. The first two answer false, and the second
// without the report that a client's move would cause.
TEST_F(FcsControllerTest, TheScanControllerReadsThePositionThroughTheRoot) {
    RootScanControllerServices scan({}, {});
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    EXPECT_FALSE(scan.CorrelationPosition(x, y, z)) << "a tree without a correlation controller";
    root.correlationPosition = &c();
    EXPECT_FALSE(scan.CorrelationPosition(x, y, z)) << "the stage is not initialised";
    EXPECT_FALSE(reported("Stage is not intialized")) << "a scan's question is no error";
    initialiseStageAndFocus();
    ASSERT_EQ(call<I::MoveStageToPosition>(1.5e-3, -2.25e-3), 1);
    ASSERT_EQ(call<I::MoveFocusToPosition>(7e-6), 1);
    ASSERT_TRUE(scan.CorrelationPosition(x, y, z));
    EXPECT_NEAR(x, 1.5e-3, 1e-12);
    EXPECT_NEAR(y, -2.25e-3, 1e-12);
    EXPECT_NEAR(z, 7e-6, 1e-12);
    // The root refers to the controller without the bench knowing, so the entry is taken out
    // before the bench destroys the controller.
    root.correlationPosition = nullptr;
}

TEST_F(FcsControllerTest, StageAndFocusNeedTheirInitialisation) {
    EXPECT_EQ(call<I::MoveStageToPosition>(0.0, 0.0), 0);
    EXPECT_TRUE(reported("Stage is not intialized"));
    EXPECT_EQ(call<I::MoveFocusToPosition>(1e-6), 0) << "a failed move is reported as a failure";
    EXPECT_TRUE(reported("Focus is not intialized"));
    // Starts at a value other than the expected one, so the 0.0 below proves that the call has
    // written it.
    double z = 1.0;
    EXPECT_TRUE(p().positioning.ReadFocusPosition(z)) << "reading needs no initialisation";
    EXPECT_EQ(z, 0.0);
}

TEST_F(FcsControllerTest, CalibrationOffsetsAreAllWrittenAndAFailedStoreIsReported) {
    // Success is -1 here and not the 1 that the start and move members answer; the failed store at
    // the end gives 0.
    ASSERT_EQ(call<I::SetCalibrationOffset>(0.0, 2e-6, 0.0), -1);
    // Nine is a value the controller never holds here. An output left untouched, or one that does
    // not convert, therefore shows as 9 and cannot pass for a zero offset.
    platform::Variant x(9.0);
    platform::Variant y(9.0);
    platform::Variant z(9.0);
    const auto read = platform::callMethod(
        platform::ComPtr<platform::IDispatch>(bench.controller), I::GetCalibrationOffset.id,
        platform::Variant::byRef(x), platform::Variant::byRef(y), platform::Variant::byRef(z));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->toI2().valueOr(0), -1);
    EXPECT_EQ(x.toR8().valueOr(9.0), 0.0) << "a zero offset is written too";
    EXPECT_EQ(y.toR8().valueOr(9.0), 2e-6);
    EXPECT_EQ(z.toR8().valueOr(9.0), 0.0);
    EXPECT_EQ(bench.system->offsets['y'], 2e-6);
    bench.system->storeWorks = false;
    EXPECT_EQ(call<I::SetCalibrationOffset>(1e-6, 0.0, 0.0), 0);
}

// ---- workers ----------------------------------------------------------------------------------

TEST_F(FcsControllerTest, APinholeAdjustmentScansABellOfCountRates) {
    ASSERT_TRUE(p().pinholeAdjust.Start(0, "y", 30e-6, 100, 10, 5));
    ASSERT_TRUE(eventually([&] { return call<I::IsPinholeAdjustRunning>() == 0; }));
    EXPECT_EQ(call<I::GetPinholeAdjustProgress>(), 5);
    std::vector<double> rates;
    {
        // The log is copied under the mutex that guards it, so the comparison below works on a
        // list that no other thread can change.
        std::lock_guard guard(bench.devices->dsp->rateMutex);
        rates = bench.devices->dsp->rateLog;
    }
    // The peak lies at 120 and the exponent is the squared distance divided by 8: 20 / 8 = 2.5
    // gives 6.25, and 10 / 8 = 1.25 gives 1.5625. At the peak itself 25000 x (1 + 1) = 50000.
    const double e1 = 25000 * (1 + std::exp(-6.25));
    const double e2 = 25000 * (1 + std::exp(-1.5625));
    ASSERT_EQ(rates.size(), 6u) << "five steps and the restored rate";
    const double expected[] = {e1, e2, 50000.0, e2, e1, 750000.0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(rates[i], expected[i], 1e-6) << i;
    }
    // Each of the five positions, 100 to 140, must be sent to the pinhole of detector 0 a single
    // time.
    for (std::int32_t y = 100; y <= 140; y += 10) {
        EXPECT_EQ(bench.devices->log.count("PH_FCS1 y " + std::to_string(y)), 1u);
    }
}

TEST_F(FcsControllerTest, AWorkerThatOutlivesTheControllerKeepsItsPartsUntilItEnds) {
    // The parts hold the services: the system lives exactly as long as they do.
    std::weak_ptr<FakeSystem> system = bench.system;
    bench.system.reset();
    bench.devices->stage->holdLimitSearch = true;
    ASSERT_TRUE(p().initialization.StartStage());
    // The search must really be under way before the controller goes; otherwise the worker might
    // end without ever having outlived it.
    ASSERT_TRUE(eventually([&] { return bench.devices->stage->searching.load(); }));
    bench.controller.reset(); // gives up on the search after the stop time
    EXPECT_FALSE(system.expired()) << "the search still holds the parts";
    // Releases the worker from the search. Its end drops the last reference to the parts and, with
    // them, to the system.
    bench.devices->stage->holdLimitSearch = false;
    EXPECT_TRUE(eventually([&] { return system.expired(); })) << "the worker let go as it ended";
}

// Each initialisation's stop aborts its own device's search, and only that one.
class FcsInitAbortTest : public FcsControllerTest, public ::testing::WithParamInterface<bool> {};

// Both devices are set to search until they are aborted, but only the one named by the parameter
// is started. An abort that reached the wrong device would leave the search running and set the
// other device's flag.
TEST_P(FcsInitAbortTest, AnAbortEndsTheSearchOfItsOwnDevice) {
    const bool stage = GetParam();
    FakeStage& stageDevice = *bench.devices->stage;
    FakeFocus& focusDevice = *bench.devices->focus;
    stageDevice.searchUntilAborted = true;
    focusDevice.searchUntilAborted = true;
    ASSERT_TRUE(stage ? p().initialization.StartStage() : p().initialization.StartFocus());
    ASSERT_TRUE(eventually(
        [&] { return stage ? stageDevice.searching.load() : focusDevice.searching.load(); }));
    const std::int64_t started = platform::tickCountMilliseconds();
    stage ? call<I::AbortInitializeStage>() : call<I::AbortInitializeFocus>();
    EXPECT_LT(platform::tickCountMilliseconds() - started, 1000);
    // Checked without waiting: the abort member returns only after the worker has ended.
    EXPECT_FALSE(p().initialization.IsRunning());
    EXPECT_EQ(stageDevice.aborted.load(), stage);
    EXPECT_EQ(focusDevice.aborted.load(), !stage);
}

INSTANTIATE_TEST_SUITE_P(StageAndFocus, FcsInitAbortTest, ::testing::Bool());

// Here the stream delivers, so the first repeat really completes and the measurement reaches its
// pause. A stop in that pause must end the worker and the grab, hand back the light once, and not
// be reported as an aborted measurement.
TEST_F(FcsControllerTest, AStopDuringAKineticsPauseEndsCleanly) {
    put<I::Kinetics>(1);
    put<I::KineticsCount>(2);
    put<I::MeasureTime>(0.005);
    put<I::KineticsMeasureDuration>(60.0); // a pause of almost a minute
    ASSERT_EQ(call<I::StartMeasureOnePosition>(0), 1);
    // The client collects the first repeat; the pause follows.
    ASSERT_TRUE(eventually([&] {
        (void)call<I::ActualizeBuffers>();
        return p().acquisition.GetMeasureState() == eFcsStateWaiting;
    }));
    // The buffers are still fetched while waiting, as a client would go on polling during the
    // pause.
    EXPECT_TRUE(eventually([&] {
        (void)call<I::ActualizeBuffers>();
        return p().lighting.LightingRequests() == 0;
    })) << "the light is given back during a long pause";
    c().StopOperations();
    EXPECT_TRUE(eventually([&] { return call<I::IsMeasureRunning>() == 0; }));
    EXPECT_FALSE(reported("Measuring aborted"));
    EXPECT_TRUE(eventually([&] { return !p().acquisition.IsRunning(); }));
    // Checked again after the stop, because a light request given back both in the pause and at
    // the end would leave the count below zero.
    EXPECT_EQ(p().lighting.LightingRequests(), 0);
}

} // namespace
} // namespace mavik::fcs_test

namespace mavik::fcs_test {
namespace {

// Every member called with the values a careless or hostile client might send: negative and
// huge indices and counts, non-finite numbers, empty texts and arrays. Each call answers (or
// fails with an error) and the controller stays usable.
TEST_F(FcsControllerTest, EveryMemberSurvivesHostileArguments) {
    using platform::Variant;
    holdStream();
    // Gives one extreme value for each parameter type. Variant 0 takes the largest numbers, 1e300
    // and a path that climbs upwards; variant 1 takes -1, not-a-number and a short array.
    const auto valueOf = [](platform::VarType type, int variant) -> Variant {
        switch (type) {
        case platform::VarType::I2:
            return Variant(static_cast<std::int16_t>(variant ? -1 : 32767));
        case platform::VarType::I4:
            return Variant(static_cast<std::int32_t>(variant ? -1 : 2147483647));
        case platform::VarType::R8:
            return Variant(variant ? std::nan("") : 1e300);
        case platform::VarType::Bstr:
            return Variant(std::string(variant ? "" : "../../x"));
        default:
            // Neither 61 nor 3 is a multiple of 4, so an array of 32-bit entries ends in an
            // incomplete one, and the complete ones read as -1.
            return Variant(
                platform::SafeArray::fromBytes(std::vector<std::uint8_t>(variant ? 3 : 61, 0xFF)));
        }
    };
    for (int variant = 0; variant < 2; ++variant) {
        // Walks the interface's own table, so a member added to it is covered without a change
        // here.
        for (const platform::MemberInfo* row : kIFcsControllerRows) {
            SCOPED_TRACE(row->name);
            // Sized in full before the loop because the by-reference arguments refer to its
            // elements; a vector that grew on the way would move them and leave those references
            // dangling.
            std::vector<Variant> outs(row->paramCount);
            std::vector<Variant> args;
            for (std::size_t i = 0; i < row->paramCount; ++i) {
                const platform::ParamInfo& param = row->params[i];
                outs[i] = valueOf(param.type, variant);
                args.push_back(param.byRef ? Variant::byRef(outs[i]) : outs[i]);
            }
            // The kinds are bits that can be combined, so the put bit is tested by itself and not
            // by equality.
            const bool property = (static_cast<unsigned>(row->kinds) &
                                   static_cast<unsigned>(platform::InvokeKind::PropertyPut)) != 0;
            (void)platform::invokeDispatch(
                bench.controller.get(), row->id,
                property ? platform::InvokeKind::PropertyGet : platform::InvokeKind::Method, args);
            // A property is read with its indices alone and then written with the same indices and
            // the new value appended as the last argument.
            if (property) {
                args.push_back(valueOf(row->result, variant));
                (void)platform::invokeDispatch(bench.controller.get(), row->id,
                                               platform::InvokeKind::PropertyPut, args);
            }
        }
        // Stops whatever the pass has started, after all its rows and not after each. Later
        // members are thus also called while operations started by earlier ones may be running.
        c().StopOperations();
        p().initialization.AbortStage();
        p().initialization.AbortFocus();
    }
    // Still usable: the lists took no absurd sizes.
    EXPECT_LE(p().beamPath.GetDetectorCount(), kFcsMaxListRecords);
    p().beamPath.PutDetectorCount(1);
    EXPECT_EQ(p().beamPath.GetDetectorCount(), 1);
}

} // namespace
} // namespace mavik::fcs_test
