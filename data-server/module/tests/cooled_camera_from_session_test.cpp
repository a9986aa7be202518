// IOstra.CameraControl on a session of the loaded data server with the fake cooled-camera
// library: a missing library opens nothing and says so; the fake opens one "Camera" dialog, its
// "Grab\n&New" fills a new recording window with the camera's frame, and the session's end
// unloads the library.
#include "loaded_data_server.h"
#include "modal_answer.h"

#include <data-server/image-operations/camera/cooled_camera_grab_thread.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/tests/fake_cooled_camera.h>
#include <data-server/image-operations/camera/ui/cooled_camera_dialog.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/wait_until.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

namespace ostra {
namespace {

const std::filesystem::path kFake = std::filesystem::path(KYR_TEST_FAKES_DIR) /
                                    platform::SharedLibrary::fileNameFor("cooledcamera");

// Hidden dialogs are left out, so the size of the result is the number of dialogs the user would
// see.
std::vector<CCooledCameraDialog*> Dialogs() {
    std::vector<CCooledCameraDialog*> dialogs;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = dynamic_cast<CCooledCameraDialog*>(widget);
            dialog && dialog->isVisible())
            dialogs.push_back(dialog);
    return dialogs;
}

CSessionCommands& CommandsOf(COstraSessionRoot& root) {
    // The cast is to a reference, so a session with another kind of commands throws std::bad_cast
    // instead of giving a null pointer.
    return dynamic_cast<CSessionCommands&>(*root.GetSessionCommands());
}

TEST(CooledCameraFromSession, AMissingLibraryOpensNothing) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    CommandsOf(*root).SetCooledCameraLibraryPath("/no/such/folder/cooledcamera.so");
    std::vector<std::string> shown;
    // The answer is arranged before the call, because the message box is modal and would otherwise
    // hold up the test.
    testing::AnswerModal<CMessageDialog>(
        [&](CMessageDialog& box) {
            shown.push_back(box.text());
            box.close();
        },
        shown);
    platform::ComPtr<platform::IDispatch> client(root);
    // The fallback 1 differs from the expected 0, so a failed call cannot pass for a refusal. The
    // successful case below uses 0 against -1 for the same reason.
    EXPECT_EQ(platform::call<IOstra::CameraControl>(client).valueOr(1), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"System is low on memory."});
    EXPECT_TRUE(Dialogs().empty());
    // A failed load must leave no library object behind, not just no dialog.
    EXPECT_EQ(CommandsOf(*root).CooledCameraLibrary(), nullptr);
}

TEST(CooledCameraFromSession, TheDialogGrabsIntoANewWindowAndTheSessionEndUnloads) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    // The test opens the same library file that the session is given below, so its knobs act on
    // the session's camera and its counts can still be read after the session has let go of the
    // library.
    testing::FakeCooledCameraControl fake(kFake);
    ASSERT_TRUE(fake.IsOpen());
    fake.Reset();
    fake.SetKnob("FrameMilliseconds", 100);
    auto root = platform::makeCom<COstraSessionRoot>();
    CSessionCommands& commands = CommandsOf(*root);
    commands.SetCooledCameraLibraryPath(kFake.string());
    platform::ComPtr<platform::IDispatch> client(root);
    EXPECT_EQ(platform::call<IOstra::CameraControl>(client).valueOr(0), -1);
    // The second call must succeed too, yet reuse the open dialog and the loaded library, as the
    // next checks show.
    EXPECT_EQ(platform::call<IOstra::CameraControl>(client).valueOr(0), -1);
    ASSERT_EQ(Dialogs().size(), 1u) << "one dialog";
    CCooledCameraDialog& dialog = *Dialogs().front();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Camera");
    EXPECT_EQ(fake.Count("CamInitCamera()"), 1u) << "the library is loaded once";

    // The factor is written straight into the dialog's parameters before the button command, so
    // the grab starts with it. It determines the image size expected below.
    dialog.Parameters().BinningFactor = 2;
    dialog.routeCommand(CooledCameraControl::kGrabNew, BN_CLICKED, nullptr);
    auto* set = dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetDocuments().size(), 1u);
    CRecordingDocument& document = *set->GetDocuments().front();
    CCooledCameraGrabThread* grab = commands.LastCooledCameraGrab();
    ASSERT_NE(grab, nullptr);
    // Events are processed while waiting, so work that the grab leaves to the user-interface
    // thread can be done.
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return grab->IsFinished(); },
                                             [] { QApplication::processEvents(); }));
    EXPECT_EQ(document.GetTitle(), "Unnamed0 *");
    EXPECT_EQ(document.GetWindowManager().GetCurrentWindowType(), 2) << "its image window";
    const ImageDimensions shape = document.GetImageContainer()->GetDimensions();
    EXPECT_EQ(shape.samples, 658u);
    EXPECT_EQ(shape.lines, 517u);
    std::uint32_t value = 0;
    // The last pixel is read because it shows that the frame was filled to its end: 517 lines and
    // 658 samples give the highest indices 516 and 657. The container takes the line before the
    // sample, the pattern function the other way round.
    ASSERT_TRUE(document.GetImageContainer()->GetPixelValue(value, 0, 0, 0, 516, 657));
    EXPECT_EQ(value, testing::FakeCooledCameraPattern(0, 657, 516));

    // Both pointers hold the session, so both must be released before it can end. The references
    // to its commands, dialog and document must not be used after this.
    client.reset();
    root.reset();
    QApplication::processEvents();
    EXPECT_EQ(fake.Count("CamExitCamera()"), 1u) << "unloaded with the session";
    fake.Reset();
}

} // namespace
} // namespace ostra
