// Camera grabs from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process: a single frame of the simulated grabber halts a running
// continuous scan and lands in "Unnamed0", shown in its XY window, equal to the simulated frame;
// a live series redraws that window frame by frame until it is stopped.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/image-operations/camera/camera_drivers.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/views/ui/recording_view.h>

#include <QApplication>
#include <QImage>

#include <functional>
#include <string>

namespace ostra {
namespace {

using platform::Variant;

// Sensor 96 x 64, region 64 x 48 in its middle, no binning.
constexpr std::int32_t kWidth = 64;
constexpr std::int32_t kHeight = 48;
// The region is centred by halving the spare width: (96 - 64) / 2 = 16, and below it (64 - 48) / 2
// = 8, so the region's first pixel is sensor pixel (16, 8).
constexpr std::int32_t kLeft = (96 - kWidth) / 2;
constexpr std::int32_t kTop = (64 - kHeight) / 2;

// Adds one opened simulated grabber to the windowed session. The tests hand it to the session's
// commands, then compare the recorded image with the pattern the grabber computes for the same
// frame number and sensor position.
class CameraGrabWindows : public testing::WindowedSessionProcessTest {
protected:
    void SetUp() override {
        WindowedSessionProcessTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this has to stop here
        // before m_root is used.
        if (HasFatalFailure())
            return;
        // Built here rather than with the fixture, because the list of drivers depends on the
        // running session's kind of instrument.
        drivers.emplace(m_root->IsOfflineInstrument());
        grabber = dynamic_cast<CSimulatedFrameGrabber*>(
            drivers->FindDriver(CSimulatedFrameGrabber::kDeviceName));
        ASSERT_NE(grabber, nullptr) << "the offline instrument offers the simulated grabber";
        SimulatedGrabberKnobs knobs;
        // These two sizes have to agree with the 96 and 64 in kLeft and kTop, or HoldsFrame
        // compares with the wrong part of the pattern.
        knobs.sensorWidth = 96;
        knobs.sensorHeight = 64;
        knobs.frameMilliseconds = 20;
        grabber->SetKnobs(knobs);
        ASSERT_TRUE(grabber->Open(nullptr));
        grabber->SetSizeX(kWidth);
        grabber->SetSizeY(kHeight);
    }
    void TearDown() override {
        // SetUp may have failed before there was a session, and TearDown still runs then. A
        // running grab is stopped first because it works with the grabber that the next step
        // destroys.
        if (m_root)
            (void)Commands().StopGrab();
        drivers.reset();
        WindowedSessionProcessTest::TearDown();
    }
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    static CRecordingWindowManager* WindowsOf(CRecordingDocument& document) {
        return dynamic_cast<CRecordingWindowManager*>(&document.GetWindowManager());
    }
    // Runs the user-interface thread until `done` holds.
    static bool Eventually(const std::function<bool()>& done) {
        // Qt events are handled on every pass before the condition is asked, so repaints and
        // window changes can take effect while waiting. The result is false when kServerWaitMs
        // runs out first.
        return platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return done();
            },
            kServerWaitMs);
    }
    // True only if every pixel of the region equals the pattern of the given frame; the first
    // difference ends the search.
    static bool HoldsFrame(CImageContainer& image, std::uint32_t frame) {
        const std::int32_t channel = image.GetDerivedChannel(CameraSlot::kTv);
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x) {
                // The result of the read is ignored, so the start value matters: a read that wrote
                // nothing must not pass for a pixel of value 0.
                std::uint32_t value = 0xFFFFFFFF;
                (void)image.GetPixelValue(value, channel, 0, 0, y, x);
                // The pattern is asked for in sensor coordinates, the image in region coordinates:
                // the last pixel, x = 63 and y = 47, is compared with sensor position (79, 55).
                if (value != CSimulatedFrameGrabber::PatternValue(frame, kLeft + x, kTop + y, 0, 8))
                    return false;
            }
        return true;
    }

    std::optional<CCameraDrivers> drivers;
    // Valid only until TearDown resets the drivers.
    CSimulatedFrameGrabber* grabber = nullptr; // held by the drivers
};

TEST_F(CameraGrabWindows, ASingleFrameHaltsTheScanAndOpensUnnamed0EqualToTheFrame) {
    test_support::Put(m_recording.get(), "ScanMode", Variant("Plane"));
    test_support::Put(m_recording.get(), "SamplesPerLine", Variant(96));
    test_support::Put(m_recording.get(), "LinesPerPlane", Variant(64));
    test_support::AddScanTrack(*m_recording);
    ASSERT_NE(Commands().StartContinuousScan(true), nullptr);
    // The scan must really be running before the grab, otherwise the later check that it was
    // halted would hold without any halt.
    ASSERT_TRUE(Eventually([&] { return m_recording->IsHardwareScanning(); }));

    CRecordingDocument* grabbed = Commands().GrabSingle(grabber);
    ASSERT_NE(grabbed, nullptr);
    EXPECT_TRUE(Eventually([&] { return !m_recording->IsHardwareScanning(); }))
        << "the scan was halted";
    // GrabSingle returns the document while its operation may still be running, so the pixels are
    // read only after it has ended.
    ASSERT_TRUE(Eventually([&] { return !grabbed->IsOperationRunning(); }));
    EXPECT_TRUE(grabbed->GetTitle().starts_with("Unnamed0")) << grabbed->GetTitle();
    // The first frame after opening has number 0, so the expected picture is known exactly.
    EXPECT_TRUE(HoldsFrame(*grabbed->GetImageContainer(), 0));

    CRecordingWindowManager* windows = WindowsOf(*grabbed);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible());
    EXPECT_EQ(windows->GetCurrentWindowType(), 2);
    // The title may be set a little later than the window is shown, hence the wait.
    EXPECT_TRUE(Eventually([&] {
        return windows->Frame()->Outer()->windowTitle().contains("Unnamed0");
    })) << windows->Frame()->Outer()->windowTitle().toStdString();
}

TEST_F(CameraGrabWindows, ALiveSeriesRedrawsTheWindowFrameByFrame) {
    CRecordingDocument* live = Commands().GrabContinuous(grabber);
    ASSERT_NE(live, nullptr);
    CRecordingWindowManager* windows = WindowsOf(*live);
    ASSERT_NE(windows, nullptr);
    // The view is fetched only once the window manager has an active window, since it is used
    // without a further check below.
    ASSERT_TRUE(Eventually([&] { return windows->GetActiveWindow() != nullptr; }));
    CRecordingView* view = windows->GetActiveWindow();
    CCameraFrameTransfer* grab = Commands().RunningGrab();
    ASSERT_NE(grab, nullptr);

    ASSERT_TRUE(Eventually([&] { return windows->LiveFramesShown() >= 2; }));
    // The count is taken before the picture and must then grow by at least two: from 5, the wait
    // ends at 7. The picture kept in between is therefore followed by a newer frame.
    const std::int32_t frames = grab->GetFrameCount();
    const QImage earlier = view->grab().toImage();
    ASSERT_TRUE(Eventually([&] { return grab->GetFrameCount() > frames + 1; }));
    // A counted frame is not yet a painted one, so the change on the screen gets its own wait.
    ASSERT_TRUE(Eventually([&] { return view->grab().toImage() != earlier; }))
        << "the window shows the later frame";
    // Three more shown frames prove that redrawing goes on and was not a single late repaint.
    const std::int32_t shown = windows->LiveFramesShown();
    EXPECT_TRUE(Eventually([&] { return windows->LiveFramesShown() >= shown + 3; }));

    (void)Commands().StopGrab();
    // Both waits come before the last picture is taken: while the window follows the source or the
    // document is still busy, the picture could change again.
    EXPECT_TRUE(Eventually([&] { return !windows->IsFollowingLiveSource(); }));
    ASSERT_TRUE(Eventually([&] { return !live->IsOperationRunning(); }));
    // What the window shows now stays: the image holds its own copy of the last frame.
    const QImage last = view->grab().toImage();
    bool found = false;
    // The number of the last frame is not known here, so candidates are tried in turn. A wrong one
    // usually fails at an early pixel, which keeps the long range cheap.
    for (std::uint32_t frame = 0; frame < 10000 && !found; ++frame)
        found = HoldsFrame(*live->GetImageContainer(), frame);
    EXPECT_TRUE(found);
    // The source is closed and pending repaints are run before comparing, so a window still
    // drawing from the grabber would show a difference.
    grabber->Close();
    QApplication::processEvents();
    EXPECT_EQ(view->grab().toImage(), last);
}

} // namespace
} // namespace ostra
