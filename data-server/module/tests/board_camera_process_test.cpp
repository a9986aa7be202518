// The video board's driver from end to end in the "Camera" window, with a real mavik on the
// offline instrument in its own process and the board's fake libraries in the program folder:
// "Setup" chooses the board, "Single" opens "Unnamed0" holding the board's frame, "Cont." shows
// live frames until "Stop", and the image then holds its own copy of the last one.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/line_table_redirection.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/image-operations/camera/tests/fake_board_control.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <data-server/image-operations/camera/ui/camera_dialog_window.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

namespace ostra {
namespace {

namespace C = CameraControl;

constexpr platform::DispId kBoardCameraDialogId = 131;

class BoardCameraWindows : public testing::WindowedSessionProcessTest {
protected:
    void SetUp() override {
        WindowedSessionProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            WriteProfileStringValue("Camera", "FrameGrabber", CSimulatedFrameGrabber::kDeviceName));
        // The board's libraries where the program looks first: its own folder (set once mavik
        // runs, which needs the real one).
        namespace fs = std::filesystem;
        const fs::path fakes = KYR_TEST_FAKES_DIR;
        for (const char* base : {"grabberm", "grabberm_system"}) {
            const std::string file = platform::SharedLibrary::fileNameFor(base);
            fs::copy_file(fakes / file, m_program.path() / file);
        }
        m_home.emplace("KYR_HOME", m_program.path().c_str());
        m_board.emplace(m_program.path() / platform::SharedLibrary::fileNameFor("grabberm"));
        ASSERT_TRUE(m_board->IsOpen());
        m_board->Reset();
    }
    void TearDown() override {
        if (m_root)
            (void)Commands().StopGrab();
        WindowedSessionProcessTest::TearDown();
        m_board.reset();
        m_home.reset();
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    static CCameraDialogWindow* CameraWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* camera = qobject_cast<CCameraDialogWindow*>(w); camera && camera->isVisible())
                return camera;
        return nullptr;
    }
    static bool Eventually(const std::function<bool()>& done) {
        return platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return done();
            },
            kServerWaitMs);
    }
    static void Click(CCameraDialogWindow& w, unsigned id) {
        (void)w.routeCommand(id, BN_CLICKED, platform::findControl(&w, int(id)));
    }
    // Runs "Setup" choosing the first driver (the video board), its first camera and channel.
    static void ChooseBoard(CCameraDialogWindow& window) {
        QTimer::singleShot(0, &window, [] {
            auto* setup = qobject_cast<CCameraSetupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            for (unsigned id : {kGrabberCombo, kCameraCombo, kChannelCombo}) {
                auto* combo = qobject_cast<QComboBox*>(platform::findControl(setup, int(id)));
                ASSERT_NE(combo, nullptr);
                ASSERT_GT(combo->count(), 0);
                combo->setCurrentIndex(0);
                emit combo->activated(0);
            }
            setup->routeCommand(kIdOk, BN_CLICKED, nullptr);
        });
        Click(window, C::kSetup);
    }
    // The board frame the image holds at every sampled pixel, or -1 when none fits.
    static std::int64_t FrameOf(CImageContainer& image) {
        const std::int32_t channel = image.GetDerivedChannel(CameraSlot::kTv);
        const ImageDimensions d = image.GetDimensions();
        std::uint32_t corner = 0;
        if (channel < 0 || d.lines == 0 || !image.GetPixelValue(corner, channel, 0, 0, 0, 0))
            return -1;
        std::int64_t frame = 0; // frame * 17 mod 256 is the corner; 17 * 241 = 1 mod 256
        frame = (std::int64_t(corner) * 241) & 0xFF;
        for (std::uint32_t y = 0; y < d.lines; y += 11)
            for (std::uint32_t x = 0; x < d.samples; x += 13) {
                std::uint32_t value = 0;
                if (!image.GetPixelValue(value, channel, 0, 0, y, x) ||
                    value != testing::FakeBoardPattern(frame, x, y))
                    return -1;
            }
        return frame;
    }

    testing::TempFolder m_program;
    std::optional<testing::ScopedEnv> m_home;
    std::optional<testing::FakeBoardControl> m_board;
};

TEST_F(BoardCameraWindows, TheVideoBoardGrabsSingleAndLiveFramesFromEndToEnd) {
    ASSERT_TRUE(platform::callMethod(m_session, kBoardCameraDialogId).ok());
    CCameraDialogWindow* shown = CameraWindow();
    ASSERT_NE(shown, nullptr);
    CCameraDialogWindow& window = *shown;
    CCameraDialog& model = window.Model();
    auto* board = dynamic_cast<CFrameGrabberM*>(model.FindDriver(CFrameGrabberM::kDeviceName));
    ASSERT_NE(board, nullptr);
    ChooseBoard(window);
    ASSERT_EQ(model.CurrentGrabber(), board);
    ASSERT_TRUE(board->IsLoaded()) << "the libraries come from the program folder";
    EXPECT_EQ(board->GetSensorWidth(), 640); // the fake's 642, rounded down

    // "Single": one frame of the board into a new document.
    Click(window, C::kSingle);
    ASSERT_FALSE(Recordings().GetDocuments().empty());
    CRecordingDocument* single = Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !single->IsOperationRunning(); }));
    EXPECT_TRUE(single->GetTitle().starts_with("Unnamed0")) << single->GetTitle();
    EXPECT_EQ(FrameOf(*single->GetImageContainer()), m_board->Counter("Frames"));
    EXPECT_EQ(m_board->Count("MdigControl 4016 1"), 1u);

    // "Cont.": live frames until "Stop".
    Click(window, C::kContinuous);
    CCameraFrameTransfer* grab = Commands().RunningGrab();
    ASSERT_NE(grab, nullptr);
    ASSERT_TRUE(Eventually([&] { return grab->GetFrameCount() >= 5; }));
    Click(window, C::kStop);
    EXPECT_EQ(Commands().RunningGrab(), nullptr);
    CRecordingDocument* live = Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !live->IsOperationRunning(); }));
    EXPECT_GE(m_board->Count("MdigControl 4016 2"), 5u);
    const std::int64_t last = FrameOf(*live->GetImageContainer());
    EXPECT_GT(last, 1) << "a live frame, after the single one";
    for (int set : {0, 1})
        for (const auto& [begin, end] : board->BufferSetRanges(set))
            EXPECT_FALSE(
                CLineTableRedirection::HasLineInside(*live->GetImageContainer(), begin, end));
}

} // namespace
} // namespace ostra
