// The cooled camera from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process and the fake camera library in the program folder:
// IOstra.CameraControl shows the "Camera" dialog, its "Grab\n&New" opens a recording window
// showing the camera's frame, and the reference buttons are drawn pressed and released.
// With KYR_HOLD_FOR_SCREENSHOT naming a file, the test waits (up to a minute) for that file to
// appear before it ends, so that the screen can be taken meanwhile.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/image-operations/camera/cooled_camera_grab_thread.h>
#include <data-server/image-operations/camera/tests/fake_cooled_camera.h>
#include <data-server/image-operations/camera/ui/cooled_camera_dialog.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/views/ui/recording_view.h>

#include <platform/ui/control_id.h>

#include <QApplication>
#include <QImage>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ostra {
namespace {

const std::filesystem::path kFakeCooledCamera =
    std::filesystem::path(KYR_TEST_FAKES_DIR) /
    platform::SharedLibrary::fileNameFor("cooledcamera");

class CooledCameraGrabWindows : public testing::WindowedSessionProcessTest {
protected:
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    static bool Eventually(const std::function<bool()>& done) {
        return platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return done();
            },
            kServerWaitMs);
    }
    static CCooledCameraDialog* ShownDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CCooledCameraDialog*>(widget);
                dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The number of colours in the picture (up to a few).
    static int Colours(const QImage& picture) {
        QSet<QRgb> seen;
        for (int y = 0; y < picture.height() && seen.size() < 4; y += 3)
            for (int x = 0; x < picture.width() && seen.size() < 4; x += 3)
                seen.insert(picture.pixel(x, y));
        return int(seen.size());
    }
};

TEST_F(CooledCameraGrabWindows, TheDialogGrabsANewWindowShowingTheFrame) {
    // The library file where the program looks first: its own folder.
    testing::TempFolder program;
    std::filesystem::copy_file(kFakeCooledCamera, program.path() / "cooledcamera.so");
    testing::FakeCooledCameraControl fake(program.path() / "cooledcamera.so");
    ASSERT_TRUE(fake.IsOpen());
    fake.Reset();
    fake.SetKnob("FrameMilliseconds", 200);
    {
        testing::ScopedEnv home("KYR_HOME", program.path().c_str());
        EXPECT_EQ(platform::call<IOstra::CameraControl>(m_session).valueOr(0), -1);
    }
    CCooledCameraDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Camera");

    dialog->Parameters().BinningFactor = 4;
    dialog->routeCommand(CooledCameraControl::kGrabNew, BN_CLICKED, nullptr);
    CCooledCameraGrabThread* grab = Commands().LastCooledCameraGrab();
    ASSERT_NE(grab, nullptr);
    ASSERT_TRUE(Eventually([&] { return grab->IsFinished(); }));
    auto& set = dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    ASSERT_EQ(set.GetDocuments().size(), 1u);
    CRecordingDocument& document = *set.GetDocuments().front();
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&document.GetWindowManager());
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible());
    EXPECT_TRUE(Eventually([&] {
        return windows->Frame()->Outer()->windowTitle().contains("Unnamed0");
    })) << windows->Frame()->Outer()->windowTitle().toStdString();
    std::uint32_t value = 0;
    ASSERT_TRUE(document.GetImageContainer()->GetPixelValue(value, 0, 0, 0, 200, 300));
    EXPECT_EQ(value, testing::FakeCooledCameraPattern(0, 300, 200));
    ASSERT_TRUE(Eventually([&] { return windows->GetActiveWindow() != nullptr; }));
    EXPECT_TRUE(Eventually([&] {
        return Colours(windows->GetActiveWindow()->grab().toImage()) > 2;
    })) << "the window shows the frame's pattern";
    // A new camera image is drawn in grey: its channel was white before its window was made. The
    // view may still be drawing its lines when the first colours show: wait for the point.
    QRgb middle = 0;
    EXPECT_TRUE(Eventually([&] {
        const QImage shown = windows->GetActiveWindow()->grab().toImage();
        middle = shown.pixel(shown.width() / 3, shown.height() / 3);
        return (middle & 0xFFFFFF) != 0u;
    })) << "the frame is drawn where the pattern is";
    EXPECT_TRUE(qRed(middle) == qGreen(middle) && qGreen(middle) == qBlue(middle))
        << std::hex << middle;

    // Dark pressed, light released: the screenshot shows both faces side by side. With
    // KYR_HOLD_FOR_SCREENSHOT set the press comes from the screen (xdotool at the place printed
    // here), else from the test.
    const char* hold = std::getenv("KYR_HOLD_FOR_SCREENSHOT");
    if (hold == nullptr) {
        dialog->routeCommand(CooledCameraControl::kDarkReference, BN_CLICKED, nullptr);
    } else {
        dialog->raise();
        dialog->activateWindow();
        QWidget* dark = platform::findControl(dialog, int(CooledCameraControl::kDarkReference));
        ASSERT_NE(dark, nullptr);
        const QPoint at = dark->mapToGlobal(dark->rect().center());
        std::printf("look: click %u at %d %d\n", CooledCameraControl::kDarkReference, at.x(),
                    at.y());
        std::fflush(stdout);
        ASSERT_TRUE(Eventually([&] { return dialog->Parameters().DarkReference == 1; }));
    }
    EXPECT_EQ(dialog->Parameters().DarkReference, 1);
    EXPECT_EQ(dialog->Parameters().WhiteReference, 0);
    if (hold != nullptr)
        (void)Eventually([&] { return std::filesystem::exists(hold); });
    dialog->close();
    fake.Reset();
}

} // namespace
} // namespace ostra
