// The "Camera" window from end to end, with a real mavik on the offline instrument in its own
// process: IOstra.CameraDialog opens it, "Setup" chooses the simulated grabber, "Single" opens
// "Unnamed0" with the frame, "Cont." runs live while an offset moves the region of later frames,
// a binning change stops the series first, "Stop" ends it, "Config" stores the settings and
// applies them again, and a second IOstra.CameraDialog brings up the same window.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/camera_window_actions.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <data-server/image-operations/camera/ui/camera_config_dialog.h>
#include <data-server/image-operations/camera/ui/camera_dialog_window.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>
#include <data-server/ui/binding_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace ostra {
namespace {

namespace C = CameraControl;
namespace R = CameraRow;

constexpr platform::DispId kCameraDialogId = 131;
// Sensor 768 x 576; the quarter preset gives 192 x 144 in the middle.
constexpr std::int32_t kRegionWidth = 192;
constexpr std::int32_t kRegionHeight = 144;
constexpr std::int32_t kRegionLeft = (768 - kRegionWidth) / 2;
constexpr std::int32_t kRegionTop = (576 - kRegionHeight) / 2;

class CameraDialogWindows : public testing::WindowedSessionProcessTest {
protected:
    void SetUp() override {
        WindowedSessionProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        // A driver chosen before whose board this system lacks: no report on opening.
        ASSERT_TRUE(WriteProfileStringValue("Camera", "FrameGrabber", CFrameGrabberM::kDeviceName));
        // Configurations go to a program folder of the test's own (set once mavik runs, which
        // needs the real one).
        m_home.emplace("KYR_HOME", m_program.path().c_str());
    }
    void TearDown() override {
        if (m_root)
            (void)Commands().StopGrab();
        WindowedSessionProcessTest::TearDown();
        m_home.reset();
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    static std::vector<CCameraDialogWindow*> CameraWindows() {
        std::vector<CCameraDialogWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* camera = qobject_cast<CCameraDialogWindow*>(w); camera && camera->isVisible())
                found.push_back(camera);
        return found;
    }
    static bool Eventually(const std::function<bool()>& done) {
        return platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return done();
            },
            kServerWaitMs);
    }
    static void Click(CCameraDialogWindow& w, unsigned id) { testing::RouteClick(w, id); }
    static void Type(CCameraDialogWindow& w, unsigned editId, const char* text) {
        testing::RouteType(w, editId, text);
    }
    // The frame number the image's region holds when it lies at `left`, or -1 when no frame
    // fits every pixel.
    static std::int32_t FrameAt(CImageContainer& image, std::int32_t left) {
        const std::int32_t channel = image.GetDerivedChannel(CameraSlot::kTv);
        std::uint32_t corner = 0;
        (void)image.GetPixelValue(corner, channel, 0, 0, 0, 0);
        const std::uint32_t frame = (corner - std::uint32_t(left) - 2u * kRegionTop) & 0xFFu;
        for (std::int32_t y = 0; y < kRegionHeight; y += 7)
            for (std::int32_t x = 0; x < kRegionWidth; x += 5) {
                std::uint32_t value = 0;
                (void)image.GetPixelValue(value, channel, 0, 0, y, x);
                if (value !=
                    CSimulatedFrameGrabber::PatternValue(frame, left + x, kRegionTop + y, 0, 8))
                    return -1;
            }
        return std::int32_t(frame);
    }
    // Runs "Setup" choosing the simulated grabber, its first camera and channel.
    static void ChooseSimulated(CCameraDialogWindow& window) {
        testing::ChooseCameraDriver(window, 3);
    }
    // Runs "Config", types `name` and presses `button`; "Store" is followed by closing.
    void RunConfig(CCameraDialogWindow& window, const char* name, unsigned button) {
        QTimer::singleShot(0, &window, [name, button] {
            auto* config = qobject_cast<CCameraConfigDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(config, nullptr);
            auto* combo = qobject_cast<QComboBox*>(
                platform::findControl(config, int(kConfigurationNameCombo)));
            ASSERT_NE(combo, nullptr);
            combo->setEditText(name);
            config->routeCommand(button, BN_CLICKED, nullptr);
            if (button == kStoreConfigurationButton)
                config->routeCommand(kIdCancel, BN_CLICKED, nullptr);
        });
        Click(window, C::kConfig);
    }

    testing::TempFolder m_program;
    std::optional<testing::ScopedEnv> m_home;
};

TEST_F(CameraDialogWindows, TheCameraWindowGrabsThroughTheSessionFromEndToEnd) {
    auto opened = platform::callMethod(m_session, kCameraDialogId);
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(CameraWindows().size(), 1U);
    CCameraDialogWindow& window = *CameraWindows().front();
    CCameraDialog& model = window.Model();
    EXPECT_EQ(model.CurrentGrabber(), model.FindDriver(CFrameGrabberM::kDeviceName));

    auto* simulated = dynamic_cast<CSimulatedFrameGrabber*>(
        model.FindDriver(CSimulatedFrameGrabber::kDeviceName));
    ASSERT_NE(simulated, nullptr) << "the offline instrument offers the simulated grabber";
    SimulatedGrabberKnobs knobs = simulated->GetKnobs();
    knobs.frameMilliseconds = 20;
    simulated->SetKnobs(knobs);
    ChooseSimulated(window);
    ASSERT_EQ(model.CurrentGrabber(), simulated);
    EXPECT_TRUE(window.IsItemVisible(R::kInputGain.edit) == false);
    EXPECT_EQ(window.GetItemText(C::kPresetSensor).value_or(""), "768 x 576");
    Click(window, C::kPresetSensorQuarter);
    ASSERT_EQ(simulated->GetSizeX(), kRegionWidth);

    // "Single": one frame into a new document.
    Click(window, C::kSingle);
    ASSERT_FALSE(Recordings().GetDocuments().empty());
    CRecordingDocument* single = Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !single->IsOperationRunning(); }));
    EXPECT_TRUE(single->GetTitle().starts_with("Unnamed0")) << single->GetTitle();
    EXPECT_GE(FrameAt(*single->GetImageContainer(), kRegionLeft), 0);

    // "Cont.": an offset typed meanwhile moves the region of the later frames.
    Click(window, C::kContinuous);
    CCameraFrameTransfer* grab = Commands().RunningGrab();
    ASSERT_NE(grab, nullptr);
    ASSERT_TRUE(Eventually([&] { return grab->GetFrameCount() >= 2; }));
    Type(window, R::kOffsetX.edit, "100");
    EXPECT_EQ(Commands().RunningGrab(), grab) << "an offset does not stop the series";
    const std::int32_t atChange = grab->GetFrameCount();
    ASSERT_TRUE(Eventually([&] { return grab->GetFrameCount() >= atChange + 3; }));
    const auto stopping = std::chrono::steady_clock::now();
    Click(window, C::kStop);
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
    EXPECT_EQ(Commands().RunningGrab(), nullptr);
    CRecordingDocument* live = Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !live->IsOperationRunning(); }));
    const std::int32_t frame = FrameAt(*live->GetImageContainer(), kRegionLeft + 100);
    EXPECT_GE(frame, atChange - 1) << "the last frame lies at the new offset";
    EXPECT_LT(frame, 100);

    // A binning change stops a running series before it reaches the driver.
    Click(window, C::kContinuous);
    ASSERT_NE(Commands().RunningGrab(), nullptr);
    Type(window, R::kBinning.edit, "2");
    EXPECT_EQ(Commands().RunningGrab(), nullptr);
    EXPECT_EQ(simulated->GetBinningX(), 2);

    // "Config": stored, changed, applied again.
    RunConfig(window, "Bench", kStoreConfigurationButton);
    Type(window, R::kBinning.edit, "4");
    ASSERT_EQ(simulated->GetBinningY(), 4);
    RunConfig(window, "Bench", kApplyConfigurationButton);
    EXPECT_EQ(model.Settings().Binning, 2);
    EXPECT_EQ(simulated->GetBinningY(), 2);
    EXPECT_EQ(model.CurrentGrabber(), simulated);

    // A second call brings up the same window.
    window.hide();
    ASSERT_TRUE(platform::callMethod(m_session, kCameraDialogId).ok());
    ASSERT_EQ(CameraWindows().size(), 1U);
    EXPECT_EQ(CameraWindows().front(), &window);
    EXPECT_EQ(Commands().DialogCount(), 1U);
}

} // namespace
} // namespace ostra
