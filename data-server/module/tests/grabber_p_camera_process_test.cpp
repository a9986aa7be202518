// Driver P from end to end in the "Camera" window, with a real mavik on the offline instrument
// in its own process, the fake board library, a simulated camera on a pseudo-terminal and the
// offline instrument's simulated SIM positioner: "Setup" chooses driver P, "Single" in mode
// "SIM" takes three phases and opens a recording of their combination, in mode "Normal" a plain
// frame.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/camera_dialog_controls.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>
#include <data-server/image-operations/camera/drivers/simulated_sim_positioner.h>
#include <data-server/image-operations/camera/drivers/tests/fake_grabber_p_state.h>
#include <data-server/image-operations/kernels/sim_combine.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/camera_window_actions.h>
#include <data-server/module/tests/window_actions.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <data-server/image-operations/camera/ui/camera_dialog_window.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/shared_library.h>
#include <platform/hwlink/tests/pty_instrument.h>
#include <platform/ui/control_id.h>

#include <QApplication>

#include <functional>
#include <optional>
#include <string>

namespace ostra::grabber_p_window_test {
namespace {

namespace C = CameraControl;
namespace R = CameraRow;
using platform::hwlink::testing::PtyInstrument;
using testing::ChooseCameraDriver;
using testing::RouteClick;
using testing::RouteType;

constexpr platform::DispId kCameraDialogId = 131;
// Binning 4 of the 1280 x 1024 sensor.
constexpr std::int32_t kWidth = 320;
// 1280 / 4 = 320 and 1024 / 4 = 256. The pair only bounds the pixel loops, so it has to agree with
// the "4" that the test types into the binning row.
constexpr std::int32_t kHeight = 256;

// The fixture loads the fake board library itself, besides the driver's use of it, so that the
// test can read how many frames the board has started. That count ties a click in the window to
// the exact pixels expected in the recording.
class GrabberPCameraWindow : public testing::WindowedSessionProcessTest {
protected:
    // The camera's port variable is set before the base class brings up the session, because code
    // that runs during that start could otherwise read the old value. The camera has to be ready
    // first, as the variable holds its slave path.
    void SetUp() override {
        ASSERT_TRUE(m_camera.ready());
        m_port.emplace("KYR_DEVICE_COM2", m_camera.slavePath().c_str());
        WindowedSessionProcessTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be tested here before the rest relies on a session.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WriteProfileStringValue("Camera", "FrameGrabber", CFrameGrabberM::kDeviceName));
        m_home.emplace("KYR_HOME", m_program.path().c_str());
        // The file is the one in the folder later given to the driver. A process maps the same
        // library file once, so m_state is the very state the driver's calls change.
        ASSERT_TRUE(m_fake
                        .open(std::string(KYR_TEST_FAKES_DIR "/") +
                              platform::SharedLibrary::fileNameFor(grabber_p::kLibraryBaseName))
                        .ok())
            << m_fake.lastError();
        auto entry = reinterpret_cast<testing::FakeGrabberPStateEntry>(
            m_fake.resolve(testing::kFakeGrabberPStateEntry));
        ASSERT_NE(entry, nullptr);
        m_state = entry();
        // The state belongs to the library and may outlast a test in the same process, so each
        // test begins by resetting it.
        m_state->Reset();
    }
    // m_root is null when SetUp failed early, hence the test. A grab still running is stopped
    // while the session exists, and the two variables are released only after the session is gone,
    // in reverse order of setting.
    void TearDown() override {
        if (m_root)
            (void)Commands().StopGrab();
        WindowedSessionProcessTest::TearDown();
        m_home.reset();
        m_port.reset();
    }
    // Needs m_root. The cast is to a reference, so a wrong type throws std::bad_cast instead of
    // giving null.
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
    // "Single": the recording it grabs into (a new one, or the one shown when it can take the
    // frame), once its grab has ended.
    CRecordingDocument* Single(CCameraDialogWindow& window) {
        // Null means either that no recording exists or that the grab did not end in time. The
        // last document is taken as the one grabbed into.
        RouteClick(window, C::kSingle);
        if (Recordings().GetDocuments().empty())
            return nullptr;
        CRecordingDocument* document = Recordings().GetDocuments().back();
        return testing::Eventually([&] { return !document->IsOperationRunning(); }) ? document
                                                                                    : nullptr;
    }
    // Read before a grab, the count is also the number of that grab's first frame: at 7, three
    // phases are frames 7, 8 and 9 and the count ends at 10.
    std::uint32_t FramesStarted() {
        std::lock_guard guard(m_state->lock);
        return m_state->frames;
    }
    // The result of the read is ignored; if a failed read leaves the value untouched, 65535 comes
    // back. The container takes y before x.
    static std::uint16_t Pixel(CImageContainer& image, std::int32_t x, std::int32_t y) {
        std::uint32_t value = 0xFFFFFFFF;
        (void)image.GetPixelValue(value, image.GetDerivedChannel(CameraSlot::kTv), 0, 0, y, x);
        return static_cast<std::uint16_t>(value);
    }

    // Replies with the first three characters of the command and a carriage return, so "ABC12"
    // gets "ABC". A shorter command comes back whole.
    PtyInstrument m_camera{
        [](const std::string& command) { return std::optional(command.substr(0, 3) + "\r"); }};
    std::optional<testing::ScopedEnv> m_port;
    testing::TempFolder m_program;
    std::optional<testing::ScopedEnv> m_home;
    platform::SharedLibrary m_fake;
    // Not owned, and usable only while m_fake keeps the library loaded.
    testing::FakeGrabberPState* m_state = nullptr;
};

TEST_F(GrabberPCameraWindow, SingleGrabsInSimAndNormalMode) {
    ASSERT_TRUE(platform::callMethod(m_session, kCameraDialogId).ok());
    CCameraDialogWindow* window = CameraWindow();
    ASSERT_NE(window, nullptr);
    CCameraDialog& model = window->Model();
    auto* driver = dynamic_cast<CFrameGrabberP*>(model.FindDriver(CFrameGrabberP::kDeviceName));
    ASSERT_NE(driver, nullptr);
    // Set before driver P is chosen, so that choosing it finds the fake library.
    driver->SetLibraryFolder(KYR_TEST_FAKES_DIR);
    auto* positioner = dynamic_cast<CSimulatedSimPositioner*>(driver->GetPositioner());
    ASSERT_NE(positioner, nullptr) << "the offline instrument simulates the SIM positioner";

    ChooseCameraDriver(*window, 2); // driver P, the third
    ASSERT_EQ(model.CurrentGrabber(), driver);
    ASSERT_EQ(driver->GetSensorWidth(), 1280);
    RouteType(*window, R::kBinning.edit, "4");
    ASSERT_EQ(driver->GetBinningY(), 4);

    // "SIM": three phases, one recording of their combination.
    RouteClick(*window, C::kModeSim);
    ASSERT_EQ(driver->GetSimMode(), 1);
    const std::uint32_t first = FramesStarted();
    // With no recording yet, the one Single returns must come from this grab.
    ASSERT_TRUE(Recordings().GetDocuments().empty());
    CRecordingDocument* sim = Single(*window);
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->GetTitle().starts_with("Unnamed0")) << sim->GetTitle();
    EXPECT_EQ(FramesStarted(), first + 3);
    std::int32_t moves = 0;
    for (const auto& call : positioner->Calls())
        moves += call.code == sim_positioner_code::kMoveAndExpose ? 1 : 0;
    EXPECT_EQ(moves, 3);
    std::vector<std::uint16_t> table(kSimRootTableSize);
    BuildSimRootTable(table.data());
    CImageContainer& simImage = *sim->GetImageContainer();
    // Steps of 5 and 3 sample 52 x 107 = 5564 pixels and reach odd and even rows and columns
    // alike.
    for (std::int32_t y = 0; y < kHeight; y += 5)
        for (std::int32_t x = 0; x < kWidth; x += 3) {
            const std::uint16_t a = testing::FakeGrabberPPixel(first, x, y);
            const std::uint16_t b = testing::FakeGrabberPPixel(first + 1, x, y);
            const std::uint16_t c = testing::FakeGrabberPPixel(first + 2, x, y);
            std::uint16_t expected = 0;
            // A line of length 1 through the scalar kernel gives the reference value, with the
            // three phases in the order they were grabbed.
            scalar::CombineSimSectionLine(&expected, &a, &b, &c, 1, table.data());
            ASSERT_EQ(Pixel(simImage, x, y), expected) << x << ", " << y;
        }

    // "Normal": one plain frame.
    RouteClick(*window, C::kModeNormal);
    // Read again because the phases used up three numbers: if the first was 0, the plain frame is
    // 3.
    const std::uint32_t plainFrame = FramesStarted();
    CRecordingDocument* plain = Single(*window);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FramesStarted(), plainFrame + 1);
    CImageContainer& plainImage = *plain->GetImageContainer();
    for (std::int32_t y = 0; y < kHeight; y += 5)
        for (std::int32_t x = 0; x < kWidth; x += 3)
            ASSERT_EQ(Pixel(plainImage, x, y), testing::FakeGrabberPPixel(plainFrame, x, y))
                << x << ", " << y;
}

} // namespace
} // namespace ostra::grabber_p_window_test
