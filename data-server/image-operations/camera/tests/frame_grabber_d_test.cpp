// The second board's driver against its fake libraries: the sensor of each standard, channels
// kept without a board call, a region outside the mapped frame, acquisitions started for a single
// frame and for a series (and a board that never delivers), the live row table built only when
// the region moved, and the container's own rows after the series.
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <platform/testing/wait_until.h>

#include <data-server/image-operations/camera/tests/board_grabber_support.h>
#include <data-server/image-operations/camera/tests/fake_board_control.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace ostra {
namespace {

using testing::BoardHeld;
using testing::CameraImage;
using testing::FakeBoardPattern;
using testing::Sample;

// The fixture's controls and the driver both load from this folder, so a knob set through a
// control acts on the very library the driver calls.
const std::filesystem::path kGrabberDFakes = KYR_TEST_FAKES_DIR;

class FrameGrabberDTest : public ::testing::Test {
protected:
    // The fakes keep knobs, logs and counters inside their libraries, so they are reset before
    // each test. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(frames.IsOpen());
        ASSERT_TRUE(device.IsOpen());
        frames.Reset();
        device.Reset();
        grabber->SetLibraryFolder(kGrabberDFakes);
    }
    // Writing the ClearLog knob is a command: it empties the log of that library. The knobs set
    // earlier stay in force.
    void ClearLogs() {
        frames.SetKnob("ClearLog", 0);
        device.SetKnob("ClearLog", 0);
    }
    // Every sample of the container equals frame `frame` at (x + left, y + top).
    static bool Holds(CImageContainer& image, std::int64_t frame, std::int32_t left,
                      std::int32_t top) {
        // Compares every third sample of every third line, about one in nine. The pattern depends
        // on frame number and position, so a stale frame or a shifted region shows up as a
        // mismatch.
        const ImageDimensions d = image.GetDimensions();
        for (std::uint32_t y = 0; y < d.lines; y += 3)
            for (std::uint32_t x = 0; x < d.samples; x += 3)
                if (Sample(image, 0, x, y) != FakeBoardPattern(frame, x + left, y + top))
                    return false;
        return true;
    }

    testing::FakeBoardControl frames{kGrabberDFakes /
                                     platform::SharedLibrary::fileNameFor("grabberd_frames")};
    testing::FakeBoardControl device{kGrabberDFakes /
                                     platform::SharedLibrary::fileNameFor("grabberd_device")};
    // Declared last, so it is destroyed first: the grabber lets go of the board while both
    // controls still hold the fakes open.
    BoardHeld<CFrameGrabberD> grabber{new CFrameGrabberD};
};

TEST_F(FrameGrabberDTest, EachStandardGivesItsSensor) {
    struct Case {
        const char* camera;
        // Without a camera name the driver takes the same sensor as for CCIR.
        std::int32_t width, height;
    } cases[] = {{"CCIR", 768, 576}, {"RS170", 640, 480}, {nullptr, 768, 576}};
    for (const Case& c : cases) {
        // A new grabber for each case, so no sensor size is left over from the case before.
        BoardHeld<CFrameGrabberD> fresh(new CFrameGrabberD);
        fresh->SetLibraryFolder(kGrabberDFakes);
        ASSERT_TRUE(fresh->Open(c.camera));
        EXPECT_EQ(fresh->GetSensorWidth(), c.width) << (c.camera ? c.camera : "none");
        EXPECT_EQ(fresh->GetSensorHeight(), c.height) << (c.camera ? c.camera : "none");
    }
    EXPECT_FALSE(grabber->Open("PAL")); // not one of its cameras
    // Three successful openings, three calls: the refused "PAL" never reached the board.
    EXPECT_EQ(device.Count("OlImgGetDeviceInfo 52 52"), 3u);
    EXPECT_EQ(device.Count("OlImgOpenDevice BOARD-D0"), 3u);
    // Counts devices open at this moment. It is back at 0 because each grabber of the loop closed
    // its device when it was released.
    EXPECT_EQ(device.Counter("Open"), 0);
}

TEST_F(FrameGrabberDTest, AChannelIsKeptWithoutABoardCall) {
    ASSERT_TRUE(grabber->Open("CCIR"));
    // Opening has filled the logs; they are emptied so that the comparison below sees only what
    // the selection does.
    ClearLogs();
    EXPECT_TRUE(grabber->SelectChannel("Channel 2"));
    EXPECT_EQ(grabber->GetSelectedChannel(), 1);
    EXPECT_FALSE(grabber->SelectChannel("Channel 5"));
    EXPECT_EQ(grabber->GetSelectedChannel(), 1);
    // Both logs together are empty, so neither library was called, for the accepted channel or for
    // the refused one.
    EXPECT_EQ(frames.Log() + device.Log(), "");
}

TEST_F(FrameGrabberDTest, ABoardThatDoesNotOpenFailsQuietly) {
    device.SetKnob("FailOpen", 1);
    EXPECT_FALSE(grabber->Open("CCIR"));
    EXPECT_FALSE(grabber->IsLoaded());
    EXPECT_TRUE(grabber->SelectChannel("Channel 3")); // kept for the next Open
    BoardHeld<CImageContainer> image(CameraImage(768, 576));
    // Without an open board, preparing and grabbing return false and do not have to be guarded by
    // the caller.
    EXPECT_FALSE(grabber->PrepareAcquisition(image.p, false));
    EXPECT_FALSE(grabber->GrabSingle(nullptr));
}

TEST_F(FrameGrabberDTest, ARegionOutsideTheMappedFrameLeavesTheContainerAlone) {
    frames.SetKnob("FrameWidth", 700); // narrower than the 768 pixels of the standard
    ASSERT_TRUE(grabber->Open("CCIR"));
    BoardHeld<CImageContainer> image(CameraImage(768, 576));
    // A known value in each sample, so that a partly written frame could be told from an untouched
    // container.
    const std::vector<std::uint8_t> marks(768, 0x55);
    for (std::int32_t y = 0; y < 576; ++y)
        ASSERT_TRUE(image.p->WriteLine(0, 0, 0, y, 768, SampleType::k8Bit, marks.data()));
    // Preparing and grabbing still succeed: the region is checked against the mapped frame only
    // when the frame is copied.
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
    ASSERT_TRUE(grabber->GrabSingle(nullptr));
    // At full width the region covers columns 0 .. 767 of a frame that is 700 wide. Both ways of
    // delivery have to refuse it, the copy of samples and the row table into the frame.
    for (bool live : {false, true})
        EXPECT_FALSE(grabber->CopyFrame(image.p, live));
    EXPECT_EQ(Sample(*image.p, 0, 0, 0), 0x55u);
    EXPECT_EQ(Sample(*image.p, 0, 767, 575), 0x55u);
    grabber->SetSizeX(600); // 84 .. 683 now lies inside
    BoardHeld<CImageContainer> fits(CameraImage(600, 576));
    // No new grab is needed: the board holds the whole frame, and the region only decides which
    // part of it is read.
    EXPECT_TRUE(grabber->CopyFrame(fits.p, false));
}

TEST_F(FrameGrabberDTest, GrabSingleAcquiresTheFrameItDelivers) {
    ASSERT_TRUE(grabber->Open("CCIR"));
    grabber->SetSizeX(600);
    grabber->SetOffsetX(20); // left edge 20 + (768 - 600) / 2
    grabber->SetSizeY(400);
    grabber->SetOffsetY(-30); // top edge -30 + 88
    BoardHeld<CImageContainer> image(CameraImage(600, 400));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
    // Preparation alone delivers no frame, so there is nothing to copy until GrabSingle has
    // succeeded.
    EXPECT_FALSE(grabber->CopyFrame(image.p, false)); // nothing acquired yet
    // One preparation serves both grabs. The pattern differs by frame number, so the second pass
    // fails if the first frame is delivered again.
    for (std::int64_t frame = 1; frame <= 2; ++frame) {
        ASSERT_TRUE(grabber->GrabSingle(nullptr));
        ASSERT_TRUE(grabber->CopyFrame(image.p, false));
        // Left edge 84 + 20 = 104, top edge 88 - 30 = 58, both counted in the full frame.
        EXPECT_TRUE(Holds(*image.p, frame, 104, 58)) << frame;
    }
    EXPECT_EQ(frames.CountCalls("OlFgAcquireFrameToDevice"), 2u);
}

TEST_F(FrameGrabberDTest, BinnedFramesAreMappedAtTheBinnedSize) {
    // Half of 768 x 576, the frame the board maps at a binning of 2 on both axes.
    frames.SetKnob("FrameWidth", 384);
    frames.SetKnob("FrameHeight", 288);
    ASSERT_TRUE(grabber->Open("CCIR"));
    grabber->SetBinningX(2);
    grabber->SetBinningY(2);
    BoardHeld<CImageContainer> image(CameraImage(384, 288));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false)); // kept: same size
    // The first preparation allocates two built-in frames. The second finds them at the right size
    // and keeps them, so the count stays at two.
    EXPECT_EQ(frames.CountCalls("OlFgAllocateBuiltInFrame"), 2u);
    EXPECT_EQ(frames.Count("OlFgAllocateBuiltInFrame 7 1 65535"), 2u);
    ASSERT_TRUE(grabber->GrabSingle(nullptr));
    ASSERT_TRUE(grabber->CopyFrame(image.p, false));
    EXPECT_TRUE(Holds(*image.p, 1, 0, 0));
}

TEST_F(FrameGrabberDTest, ABoardThatNeverDeliversFailsAfterTheBoundedWait) {
    frames.SetKnob("NeverComplete", 1);
    ASSERT_TRUE(grabber->Open("CCIR"));
    BoardHeld<CImageContainer> image(CameraImage(768, 576));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
    // The single grab reports the failure itself, and the copy after it finds no frame.
    EXPECT_FALSE(grabber->GrabSingle(nullptr));
    EXPECT_FALSE(grabber->CopyFrame(image.p, false));

    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    ASSERT_TRUE(grabber->GrabNext(nullptr)); // starts the first frame
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(grabber->GrabNext(nullptr));
    // The second call waits for the frame the first one started. It gives up after a fixed number
    // of polls, which together take at least 200 ms, so a silent board cannot hold the thread
    // forever.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // Only the series polls; the failed single grab above adds nothing to this count.
    EXPECT_EQ(frames.CountCalls("OlFgIsAsyncAcquireJobDone"),
              static_cast<std::size_t>(CFrameGrabberD::kPolls));
    // The job that never finished is cancelled, so it is not left running on the board.
    EXPECT_EQ(frames.CountCalls("OlFgCancelAsyncAcquireJob"), 1u);
    EXPECT_FALSE(grabber->CopyFrame(image.p, true));
}

// A stop source whose stop was asked for.
class StoppedSource final : public CWorkerThread {
public:
    // Answers at once without waiting, so the driver sees the stop the first time it asks.
    bool WaitForStopRequest(std::int64_t) override { return true; }
};

TEST_F(FrameGrabberDTest, AStopRequestEndsTheWaitForAFrame) {
    // The frame needs several polls, so the first one finds it unfinished and the driver has to
    // wait, which is where it notices the stop.
    frames.SetKnob("PollsToComplete", 5);
    ASSERT_TRUE(grabber->Open("CCIR"));
    BoardHeld<CImageContainer> image(CameraImage(768, 576));
    BoardHeld<StoppedSource> stop(new StoppedSource);
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
    EXPECT_FALSE(grabber->GrabSingle(stop.p));
    // The single grab looks for the stop before it starts, so no acquisition was begun.
    EXPECT_EQ(frames.CountCalls("OlFgAcquireFrameToDevice"), 0u);
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    ASSERT_TRUE(grabber->GrabNext(nullptr));
    EXPECT_FALSE(grabber->GrabNext(stop.p));
    // One poll, then the stop: the driver neither keeps polling nor leaves the started job behind.
    EXPECT_EQ(frames.CountCalls("OlFgIsAsyncAcquireJobDone"), 1u);
    EXPECT_EQ(frames.CountCalls("OlFgCancelAsyncAcquireJob"), 1u);
}

TEST_F(FrameGrabberDTest, LiveRowsPointIntoTheArrivedFrameAndTheTableIsReused) {
    frames.SetKnob("PollsToComplete", 3);
    ASSERT_TRUE(grabber->Open("CCIR"));
    grabber->SetSizeX(512);
    grabber->SetSizeY(512);
    BoardHeld<CImageContainer> image(CameraImage(512, 512));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    // Only starts frame 1. Each later call waits for the frame under way and starts the next, so
    // the loop's first pass delivers frame 1.
    ASSERT_TRUE(grabber->GrabNext(nullptr));
    for (std::int64_t frame = 1; frame <= 4; ++frame) {
        ASSERT_TRUE(grabber->GrabNext(nullptr));
        ASSERT_TRUE(grabber->CopyFrame(image.p, true));
        // The 512 x 512 region is centred: (768 - 512) / 2 = 128 and (576 - 512) / 2 = 32.
        EXPECT_TRUE(Holds(*image.p, frame, 128, 32)) << frame;
    }
    // Four frames were shown but only two tables built: the two built-in frames take turns, and
    // each keeps its table while the region stays put.
    EXPECT_EQ(grabber->GetRowTableBuildCount(), 2); // one per built-in frame
    // The left edge moves to 128 - 100 = 28. Frame 5 was already under way, yet it is shown at the
    // new place, because the region is applied when the frame is copied and not when it is
    // acquired.
    grabber->SetOffsetX(-100);
    for (std::int64_t frame = 5; frame <= 6; ++frame) {
        ASSERT_TRUE(grabber->GrabNext(nullptr));
        ASSERT_TRUE(grabber->CopyFrame(image.p, true));
        EXPECT_TRUE(Holds(*image.p, frame, 28, 32)) << frame;
    }
    // Both tables were out of date, and each was built once more when its frame came up: 2 + 2.
    EXPECT_EQ(grabber->GetRowTableBuildCount(), 4);
    ASSERT_TRUE(grabber->EndAcquisition(nullptr, image.p, true));
    // After frame 6 was delivered the next one was already started; ending the series cancels it.
    EXPECT_EQ(frames.CountCalls("OlFgCancelAsyncAcquireJob"), 1u);
    grabber->Close(); // the board's frames go: the container must hold its own copy
    EXPECT_EQ(frames.Counter("Allocated"), 0);
    EXPECT_TRUE(Holds(*image.p, 6, 28, 32));
}

// The transfer tells the user when the board delivers nothing, single or live, and no frame is
// counted as shown.
TEST_F(FrameGrabberDTest, TheTransferReportsAFrameThatNeverCame) {
    // Stands in for the application and collects the error texts the transfer sends to the user.
    testing::RegisteredFakeHost app;
    frames.SetKnob("NeverComplete", 1);
    ASSERT_TRUE(grabber->Open("CCIR"));
    for (bool live : {false, true}) {
        BoardHeld<CImageContainer> image(new CImageContainer);
        BoardHeld<CCameraFrameTransfer> transfer(new CCameraFrameTransfer);
        const CCameraFrameTransfer::Optics optics{40.0, 0.5};
        // Starting succeeds although the board is silent: the failure only appears once the
        // transfer is running.
        ASSERT_TRUE(live ? transfer->StartContinuous(image.p, grabber.p, optics)
                         : transfer->StartSingle(image.p, grabber.p, optics));
        // The transfer has to end by itself after the failed grab; no stop has been asked for yet.
        ASSERT_TRUE(transfer->WaitUntilEnded(platform::testing::kWaitDeadlineMs));
        EXPECT_EQ(transfer->Stop(platform::testing::kWaitDeadlineMs), 0);
        EXPECT_EQ(transfer->GetFrameCount(), 0) << live;
        // The message goes through the host's queue, so the test must run the queue until it
        // arrives. The texts add up over the two passes: one after the single grab, two after the
        // live one.
        ASSERT_TRUE(
            app.host.queue.runUntil([&] { return app.host.texts().size() == (live ? 2u : 1u); },
                                    platform::testing::kWaitDeadlineMs))
            << live;
        EXPECT_TRUE(app.host.texts().back().starts_with("The camera grab could not be started."))
            << app.host.texts().back();
    }
}

} // namespace
} // namespace ostra
