// Driver P over the fake board library, a simulated camera on a pseudo-terminal and the
// simulated SIM positioner: opening and the camera's set-up, the device's status texts, the
// binning split and its board calls, the bounded wait for an acquisition, double buffering,
// plain and SIM grabs into an image, and the order of closing.
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/image-operations/camera/drivers/simulated_sim_positioner.h>
#include <data-server/image-operations/camera/drivers/tests/fake_grabber_p_state.h>
#include <data-server/image-operations/camera/drivers/tests/stop_switch.h>
#include <data-server/image-operations/camera/drivers/tests/tv_image.h>

#include <platform/base/shared_library.h>
#include <platform/hwlink/tests/pty_instrument.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace ostra {
namespace {

using platform::hwlink::testing::PtyInstrument;
using testing::FakeGrabberPPixel;
using testing::FakeGrabberPState;
using testing::TvImage;
using Strings = std::vector<std::string>;
namespace code = sim_positioner_code;

constexpr const char* kCamera = CFrameGrabberP::kCameraCode;

using testing::StopSwitch;

// Each test gets a fresh driver, positioner and camera, while the fake library's state is shared
// and has to be reset. The member order matters: the camera's answer function reads iniDelayMs,
// which must be built before the camera and destroyed after it.
class GrabberPDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs; that is why it checks
        // the driver for null.
        ASSERT_TRUE(camera.ready());
        ::setenv("KYR_DEVICE_COM2", camera.slavePath().c_str(), 1);
        // The driver is pointed at the same folder below. Loading one file twice in a process
        // gives the same instance, so the state seen here is the one the driver's calls change.
        ASSERT_TRUE(fake.open(std::string(KYR_TEST_FAKES_DIR "/") +
                              platform::SharedLibrary::fileNameFor(grabber_p::kLibraryBaseName))
                        .ok())
            << fake.lastError();
        auto entry = reinterpret_cast<testing::FakeGrabberPStateEntry>(
            fake.resolve(testing::kFakeGrabberPStateEntry));
        ASSERT_NE(entry, nullptr);
        state = entry();
        // Clears logs, counters and settings that an earlier test may have left while the library
        // stayed loaded.
        state->Reset();
        auto owned = std::make_unique<CSimulatedSimPositioner>();
        // Taken before ownership moves to the driver; the pointer is valid only as long as the
        // driver lives.
        positioner = owned.get();
        driver = new CFrameGrabberP(std::move(owned));
        driver->SetLibraryFolder(KYR_TEST_FAKES_DIR);
    }
    void TearDown() override {
        if (driver != nullptr)
            (void)driver->Release();
        ::unsetenv("KYR_DEVICE_COM2");
    }
    // The commands the camera received since the last call.
    Strings CameraCommands() {
        // The camera's log keeps growing and `seen` marks how much of it was already returned, so
        // a call that discards the result starts a new section.
        const Strings all = camera.commands();
        Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    // The board calls logged since the last call.
    Strings BoardCalls() {
        std::lock_guard guard(state->lock);
        Strings calls = std::move(state->calls);
        // A moved-from vector has no guaranteed content, so it is cleared before the fake logs to
        // it again.
        state->calls.clear();
        return calls;
    }
    // Three letters and the carriage return are enough for the link to count one reply line.
    static std::optional<std::string> Answer(const std::string& command) {
        return command.substr(0, 3) + "\r";
    }

    std::atomic<int> iniDelayMs{0};
    PtyInstrument camera{[this](const std::string& command) {
        if (command == "INI\r" && iniDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(iniDelayMs.load()));
        return Answer(command);
    }};
    std::size_t seen = 0;
    platform::SharedLibrary fake;
    FakeGrabberPState* state = nullptr;
    CSimulatedSimPositioner* positioner = nullptr; // owned by the driver
    CFrameGrabberP* driver = nullptr;
};

TEST_F(GrabberPDriver, OpenSetsUpBoardAndCamera) {
    ASSERT_TRUE(driver->Open(kCamera));
    EXPECT_EQ(driver->GetSensorWidth(), 1280);
    EXPECT_EQ(driver->GetSensorHeight(), 1024);
    EXPECT_TRUE(driver->HasTwoFrames());
    // SHT 299 is the count for 0.032 s at binning 1.
    EXPECT_EQ(CameraCommands(), (Strings{"INI\r", "AMD N\r", "SHA F\r", "SMD N\r", "AMD N\r",
                                         "NMD S\r", "SHT 299\r", "SFD F\r"}));
    // Held to the end of the body, since the state is read directly. The driver must not be called
    // from here on: the fake's entries take the same lock.
    std::lock_guard guard(state->lock);
    EXPECT_EQ(state->script,
              (Strings{"[BOARD]", "SetLogDevice \"mv.log\"", "SetMemBase 0 0xA0000000 0",
                       "AllocFrameBuffer 0x400000L", "InitBoard", "SetInputPitch 1280L"}));
    // The request is for two full frames: 2 x 1280 x 1024 samples of 2 bytes.
    EXPECT_EQ(state->calls.front(), "650 5242880");
    // The table scales 16 bits to 12: entry 65535 holds 4095. Reset() fills it with 0xFFFF, which
    // no expected entry equals, so an entry left unwritten fails.
    for (std::size_t i = 0; i < state->lookup.size(); ++i)
        ASSERT_EQ(state->lookup[i], i / 16) << i;
}

TEST_F(GrabberPDriver, TheCameraHasTenSecondsToInitialise) {
    // The reply to INI comes 1.5 s late, so opening succeeds only if that command is given a
    // longer time-out.
    iniDelayMs = 1500; // more than a plain command's second
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(driver->Open(kCamera));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(GrabberPDriver, AnotherCameraOrNoneLeavesTheSensorEmpty) {
    EXPECT_FALSE(driver->Open("Some Other Camera"));
    EXPECT_EQ(driver->GetSensorWidth(), 0);
    EXPECT_EQ(driver->GetSensorHeight(), 0);
    EXPECT_FALSE(driver->Open(nullptr)) << "no camera was ever requested";
    EXPECT_EQ(driver->GetSensorWidth(), 0);
    EXPECT_EQ(driver->GetSensorHeight(), 0);
}

// One requirement is taken away at a time and the earlier ones are restored, so each failure has a
// single cause. /dev/null can be opened but is no terminal, which makes the port's set-up fail.
TEST_F(GrabberPDriver, OpenFailsQuietlyWithoutLibraryPortOrPositioner) {
    driver->SetLibraryFolder("/nonexistent");
    testing::RegisteredFakeHost app;
    EXPECT_FALSE(driver->Open(kCamera));
    driver->SetLibraryFolder(KYR_TEST_FAKES_DIR);
    positioner->SetRefuseOpen(true);
    EXPECT_FALSE(driver->Open(kCamera));
    positioner->SetRefuseOpen(false);
    ::setenv("KYR_DEVICE_COM2", "/dev/null", 1);
    EXPECT_FALSE(driver->Open(kCamera));
    EXPECT_TRUE(app.host.texts().empty());
}

TEST_F(GrabberPDriver, AStatusAfterOpeningShowsTheDevicesText) {
    // The two top bits choose the text: without 0x8000 it is an error, with 0x8000 alone a
    // warning, with both nothing is shown. Opening fails whenever the low 12 bits are not zero,
    // even for 0xC042, which fails silently.
    struct Case {
        std::uint16_t status;
        bool opens;
        Strings shown;
    };
    const Case cases[] = {
        {0x0000, true, {}},
        {0x8000, true, {}}, // no code in the low 12 bits
        {0x0042, false, {"Error: board says no"}},
        {0x4042, false, {"Error: board says no"}},
        {0x8042, false, {"Warning: board says no"}},
        {0xC042, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        {
            std::lock_guard guard(state->lock);
            state->status = c.status;
            state->message = "board says no";
        }
        testing::RegisteredFakeHost app;
        EXPECT_EQ(driver->Open(kCamera), c.opens);
        // The text is delivered through the host's queue, so it can be compared only after the
        // queue has run.
        app.host.queue.processPending();
        EXPECT_EQ(app.host.texts(), c.shown);
        // The fake puts the status into its record when it is opened, so every case needs an
        // opening of its own.
        driver->Close();
    }
}

TEST_F(GrabberPDriver, BinningIsSplitBetweenCameraAndBoard) {
    // d and e are the sensor's size after the camera's binning, rx and ry the factors left to the
    // board. For 16 x 16 the camera takes 8, giving 160 x 128, and the board's 2 and 2 leave 80 x
    // 64. Odd divisions truncate: 1280 / 3 is 426.
    struct Case {
        std::int32_t bx, by;
        Strings commands;
        std::int32_t d, e, rx, ry;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {2, 4, {"SMD S\r", "SPX 2\r"}, 640, 512, 1, 2, 640, 256},
        {3, 3, {"SMD N\r"}, 1280, 1024, 3, 3, 426, 341},
        {3, 3, {}, 1280, 1024, 3, 3, 426, 341}, // the camera keeps its binning
        {16, 16, {"SMD S\r", "SPX 8\r"}, 160, 128, 2, 2, 80, 64},
    };
    ASSERT_TRUE(driver->Open(kCamera));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bx << " x " << c.by);
        (void)CameraCommands();
        (void)BoardCalls();
        {
            std::lock_guard guard(state->lock);
            state->interpreted.clear();
        }
        driver->SetBinningX(c.bx);
        driver->SetBinningY(c.by);
        ASSERT_TRUE(driver->SendBinning());
        EXPECT_EQ(CameraCommands(), c.commands);
        // The fourth call carries the last sample of a line scaled by rx: 639 for 2 x 4, 1279 x 3
        // = 3837 for 3 x 3. The sixth carries the last line, e - 1, without ry; the vertical
        // factor travels in the record instead.
        const Strings expected{"162 273",
                               "170 18",
                               "470 0 0 4095 1 32 0",
                               "470 0 0 " + std::to_string((c.d - 1) * c.rx) + " " +
                                   std::to_string(c.rx) + " 32 1",
                               "470 1 0 4095 1 32 0",
                               "470 1 0 " + std::to_string(c.e - 1) + " 1 32 1",
                               "470 1 0 4095 1 128 0",
                               "470 0 0 4095 1 2 0",
                               "470 0 0 4095 1 1 0",
                               "470 0 0 4095 1 8 0",
                               "466",
                               "182 1"};
        EXPECT_EQ(BoardCalls(), expected);
        {
            std::lock_guard guard(state->lock);
            EXPECT_EQ(state->interpreted, Strings{"SetInputPitch " + std::to_string(c.d) + "L"});
            const auto& r = state->record;
            // The two low bits must be set; the others are masked out and not checked. The enable
            // word is masked to its low half in the same way.
            EXPECT_EQ(r[grabber_p::field::kMode] & 3u, 3u);
            EXPECT_EQ(r[grabber_p::field::kLineLength], std::uint32_t(c.d));
            EXPECT_EQ(r[grabber_p::field::kLineCount], std::uint32_t(c.e));
            EXPECT_EQ(r[grabber_p::field::kLineFactor], std::uint32_t(c.ry));
            // An integer division: 640 gives 1 + 2 = 3, 1280 gives 0 + 2 = 2 and 160 gives 6 + 2 =
            // 8.
            EXPECT_EQ(r[grabber_p::field::kLinePitch], std::uint32_t(1024 / c.d + 2));
            EXPECT_EQ(r[grabber_p::field::kEnable] & 0xFFFFu, 1u);
        }
        // Run after the comparisons above, because what it sends would mix with the expected
        // calls. The next round empties both logs first.
        ASSERT_TRUE(driver->PrepareAcquisition(nullptr, false));
        EXPECT_EQ(driver->GetFrameBuffer(0).width, c.width);
        EXPECT_EQ(driver->GetFrameBuffer(0).height, c.height);
    }
}

TEST_F(GrabberPDriver, TheWaitForAnAcquisitionIsBoundedAndHonoursAStop) {
    ASSERT_TRUE(driver->Open(kCamera));
    // Returns the counters and sets them back, so each case counts its own questions. The pair
    // holds copies, taken before the reset.
    const auto questionsAndAborts = [&] {
        std::lock_guard guard(state->lock);
        const auto got = std::pair{state->busyQuestions, state->aborts};
        state->busyQuestions = state->aborts = 0;
        return got;
    };
    struct Case {
        std::int32_t busyAnswers;
        double exposure;
        bool stop;
        bool done;
        std::int32_t questions;
        std::int32_t aborts;
    };
    // The questions include the one that finds the board idle, so three busy answers make four.
    // For 0.0001 s the bound is 1 + trunc(40.024) = 41 polls after the first question, 42 in all.
    // A stop ends the wait after one question and leaves the abort to others.
    const Case cases[] = {
        {0, 0.032, false, true, 1, 0},
        {3, 0.032, false, true, 4, 0},
        // 1 + trunc(240 x 0.032 + 40) = 48 polls after the first question, then the abort.
        {-1, 0.032, false, false, 49, 1},
        {-1, 0.0001, false, false, 42, 1},
        {-1, 0.032, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.busyAnswers << ", " << c.exposure << ", " << c.stop);
        driver->SetExposureTime(c.exposure);
        {
            std::lock_guard guard(state->lock);
            // Set directly, because no acquisition is started here; a start would load it from
            // busyAnswers.
            state->busyLeft = c.busyAnswers;
        }
        (void)questionsAndAborts();
        auto* stop = new StopSwitch;
        stop->stop = c.stop;
        EXPECT_EQ(driver->WaitAcquisitionDone(stop), c.done);
        (void)stop->Release();
        EXPECT_EQ(questionsAndAborts(), std::pair(c.questions, c.aborts));
    }
}

// With room for two frames the first live start goes to the second one, at 2621440, and the
// targets then alternate. With room for one, every start must go to 0, the only place where a
// frame fits.
TEST_F(GrabberPDriver, LiveGrabsAlternateBetweenTwoFramesOnlyWhenMemoryAllows) {
    constexpr std::uint32_t kFrameBytes = 1280 * 1024 * 2;
    struct Case {
        std::int32_t grant;
        bool twoFrames;
        std::vector<std::uint32_t> targets;
    };
    const Case cases[] = {
        {0x500000, true, {kFrameBytes, 0, kFrameBytes, 0}},
        {static_cast<std::int32_t>(kFrameBytes), false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant);
        {
            std::lock_guard guard(state->lock);
            state->grantBytes = c.grant;
            // The log of targets spans openings, so the first case's entries would otherwise
            // appear in the second.
            state->targets.clear();
        }
        ASSERT_TRUE(driver->Open(kCamera));
        EXPECT_EQ(driver->HasTwoFrames(), c.twoFrames);
        ASSERT_TRUE(driver->PrepareAcquisition(nullptr, true));
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(driver->GrabNext(nullptr));
        {
            std::lock_guard guard(state->lock);
            EXPECT_EQ(state->targets, c.targets);
        }
        driver->Close();
    }
}

TEST_F(GrabberPDriver, SettingsMayChangeWhileALiveSeriesRuns) {
    ASSERT_TRUE(driver->Open(kCamera));
    ASSERT_TRUE(driver->PrepareAcquisition(nullptr, true));
    TvImage image(1280, 1024);
    ASSERT_TRUE(image.ok);
    (void)CameraCommands();
    // Shared by both threads without a lock, hence atomic.
    std::atomic<bool> done{false};
    std::thread settings([&] {
        for (int i = 0; !done; ++i) {
            // The two times lie on either side of the frame-mode bound, so the changes switch the
            // kind of command as well as its number.
            driver->SetExposureTime(i % 2 == 0 ? 0.2 : 0.032);
            driver->SetSimMode(i % 3 == 0 ? 2 : 1);
            driver->SetOffsetX(i % 5);
        }
    });
    // The result is kept and checked after the join: a fatal assertion here would leave the
    // function with the thread still running, and destroying a joinable std::thread ends the
    // program.
    bool grabbed = true;
    for (int i = 0; i < 20 && grabbed; ++i)
        grabbed = driver->GrabNext(nullptr) && driver->CopyFrame(image.image, true);
    done = true;
    settings.join();
    EXPECT_TRUE(grabbed);
    EXPECT_TRUE(driver->EndAcquisition(nullptr, image.image, true));
    const Strings sent = CameraCommands();
    // 0.2 s gives FBL 2 and 0.032 s gives SHT 299. Earlier commands were discarded, so finding the
    // former shows that a changed exposure reached the camera during the series.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "FBL 2\r"), sent.end());
}

TEST_F(GrabberPDriver, ASingleGrabDeliversTheCentredRegion) {
    ASSERT_TRUE(driver->Open(kCamera));
    driver->SetBinningX(2);
    driver->SetBinningY(2);
    driver->SetSizeX(400);
    driver->SetSizeY(300);
    driver->SetOffsetX(100);
    ASSERT_TRUE(driver->PrepareAcquisition(nullptr, false));
    ASSERT_TRUE(driver->GrabSingle(nullptr));
    // The start can be last although the driver then waits for the board: the fake counts status
    // questions but does not log them.
    EXPECT_EQ(BoardCalls().back(), "214 1000");
    TvImage image(200, 150);
    ASSERT_TRUE(image.ok);
    ASSERT_TRUE(driver->CopyFrame(image.image, false));
    // Size and offset are in unbinned sensor pixels, and the region is centred before the offset
    // is added. Left is (100 + 440) / 2 = 270 and top 362 / 2 = 181 in the binned frame; the image
    // is 400 / 2 by 300 / 2.
    const std::int32_t left = (100 + (1280 - 400) / 2) / 2;
    const std::int32_t top = ((1024 - 300) / 2) / 2;
    for (std::int32_t y = 0; y < 150; y += 7)
        for (std::int32_t x = 0; x < 200; x += 3)
            ASSERT_EQ(image.At(x, y), FakeGrabberPPixel(0, left + x, top + y)) << x << ", " << y;
    // One column too many is enough to refuse the copy; the frame is neither cut nor padded to the
    // image.
    TvImage wrongSize(201, 150);
    EXPECT_FALSE(driver->CopyFrame(wrongSize.image, false));
}

TEST_F(GrabberPDriver, ASimGrabTakesThreePhasesAndCombinesThem) {
    ASSERT_TRUE(driver->Open(kCamera));
    driver->SetBinningX(4);
    driver->SetBinningY(4);
    driver->SetSimMode(2);
    driver->SetSimOffset(100);
    driver->SetSimStep(40);
    driver->SetSimLinearity(5);
    // The time gives two values: 0.0401 x 9360 truncates to the trigger count 375, and 40.1 ms
    // becomes 40 ms in the positioner's records.
    driver->SetExposureTime(0.0401);
    (void)CameraCommands();
    ASSERT_TRUE(driver->PrepareAcquisition(nullptr, false));
    EXPECT_EQ(CameraCommands(), (Strings{"SMD S\r", "SPX 4\r", "AMD E\r", "EMD E\r", "EST 375\r"}));
    ASSERT_TRUE(driver->GrabSingle(nullptr));
    // The output is first set to offset + step, 140, without the linearity. The phases then lie at
    // 100 - 40, 100 and 100 + 40 + 5; the 5 belongs to the last phase alone. Positions are shifted
    // by 32767, and 10 is the settle time.
    const std::vector<CSimulatedSimPositioner::Call> moves{
        {code::kSetOutput, {32767 + 140, 0, 0}},
        {code::kMoveAndExpose, {32767 + 60, 40, 10}},
        {code::kMoveAndExpose, {32767 + 100, 40, 10}},
        {code::kMoveAndExpose, {32767 + 145, 40, 10}}};
    EXPECT_EQ(positioner->Calls(), moves);
    TvImage image(320, 256);
    ASSERT_TRUE(image.ok);
    ASSERT_TRUE(driver->CopyFrame(image.image, false));
    for (std::int32_t y = 0; y < 256; y += 5)
        for (std::int32_t x = 0; x < 320; x += 3) {
            // The three phases are frames 0, 1 and 2, added per pixel and limited to 12 bits. At
            // (0, 0) the sum is 0 + 1000 + 2000 = 3000; at (300, 100) it is 1600 + 2600 + 3600 =
            // 7800, delivered as 4095.
            const int sum = FakeGrabberPPixel(0, x, y) + FakeGrabberPPixel(1, x, y) +
                            FakeGrabberPPixel(2, x, y);
            ASSERT_EQ(image.At(x, y), std::min(sum, 4095)) << x << ", " << y;
        }
    // The mode switches between the SIM kinds at once, not back to none.
    driver->SetSimMode(1);
    EXPECT_EQ(driver->GetSimMode(), 1);
}

TEST_F(GrabberPDriver, ASimGrabStopsWhileThePositionerIsBusy) {
    ASSERT_TRUE(driver->Open(kCamera));
    driver->SetSimMode(1);
    ASSERT_TRUE(driver->PrepareAcquisition(nullptr, false));
    // This value makes the positioner busy at once, so the wait is met before the first move. The
    // stop is what ends it, for the single grab as for the live one.
    positioner->SetBusyAnswers(CSimulatedSimPositioner::kBusyForEver);
    auto* stop = new StopSwitch;
    stop->stop = true;
    EXPECT_FALSE(driver->GrabSingle(stop));
    EXPECT_FALSE(driver->GrabNext(stop));
    (void)stop->Release();
}

TEST_F(GrabberPDriver, ALivePhaseIsStoredOnlyAfterItsExposure) {
    ASSERT_TRUE(driver->Open(kCamera));
    driver->SetSimMode(1);
    ASSERT_TRUE(driver->PrepareAcquisition(nullptr, true));
    // Idle before the first move, then exposing for long: the stop comes during phase 0.
    positioner->SetBusyAnswers(1000000);
    // The switch is already on, but it takes effect only where the driver waits for a busy
    // positioner, which here is the exposure after the first move.
    auto* stop = new StopSwitch;
    stop->stop = true;
    EXPECT_FALSE(driver->GrabNext(stop));
    EXPECT_EQ(driver->GetSimPhaseIndex(), 0) << "the exposing phase was stored";
    (void)stop->Release();
    // A positioner that ends its exposures lets the series go round all three phases.
    ASSERT_TRUE(positioner->Stop());
    positioner->SetBusyAnswers(2);
    ASSERT_TRUE(driver->GrabNext(nullptr));
    // One completed grab leaves the index at the last of the three phases, 2.
    EXPECT_EQ(driver->GetSimPhaseIndex(), 2);
}

TEST_F(GrabberPDriver, CloseStopsThePositionerBeforeClosingIt) {
    ASSERT_TRUE(driver->Open(kCamera));
    driver->Close();
    EXPECT_FALSE(positioner->IsOpen());
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(positioner->Calls().empty());
    // Closing itself leaves no record, so the stop must be the last one. Sent after the closing it
    // would not be recorded but counted as a call to a closed device, which the next line
    // excludes.
    EXPECT_EQ(positioner->Calls().back().code, code::kStop);
    EXPECT_EQ(positioner->CallsWhileClosed(), 0);
    std::lock_guard guard(state->lock);
    EXPECT_EQ(state->closes, 1);
}

} // namespace
} // namespace ostra
