// A client's ColorDialogBox on a session of the loaded data server opens "Channel Colors" over
// that session's colour list.
#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/session/session_root.h>
#include <data-server/session/ui/channel_colors_dialog.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

TEST(ChannelColorsFromSession, ColorDialogBoxShowsTheEditorOnTheSessionsColours) {
    platform::uiQueue().attachToCurrentThread();
    std::string folder = (std::filesystem::temp_directory_path() / "ostracolors-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    ::setenv("KYR_REGISTRY_DIR", folder.c_str(), 1);
    platform::setNonInteractive(false);

    CDataServerApp app;
    CMessageDialogHost host;
    ASSERT_TRUE(app.InitInstance(&host));
    auto root = platform::makeCom<COstraSessionRoot>();
    ASSERT_TRUE(root->GetChannelColorTable().AddColor(0x123456));

    std::string caption;
    bool lastButtonShown = false;
    QTimer::singleShot(100, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle().toStdString();
            QWidget* sixth = platform::findControl(dialog, int(kFirstColorButton) + 5);
            QWidget* seventh = platform::findControl(dialog, int(kFirstColorButton) + 6);
            lastButtonShown = sixth && sixth->isEnabled() && seventh && !seventh->isEnabled();
            qobject_cast<QDialog*>(dialog)->done(int(kIdOk));
        }
    });
    platform::ComPtr<platform::IDispatch> colors = root->PredefinedChannelColors();
    ASSERT_TRUE(colors);
    constexpr platform::DispId kColorDialogBox = 5;
    EXPECT_TRUE(platform::callMethod(colors, kColorDialogBox).ok());
    EXPECT_EQ(caption, "Channel Colors");
    EXPECT_TRUE(lastButtonShown) << "six colours, six buttons";

    colors.reset();
    root.reset();
    app.ExitInstance();
    platform::uiQueue().processPending();
    platform::setNonInteractive(true);
    ::unsetenv("KYR_REGISTRY_DIR");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
