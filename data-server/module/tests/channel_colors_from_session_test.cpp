// A client's ColorDialogBox on a session of the loaded data server opens "Channel Colors" over
// that session's colour list.
#include "loaded_data_server.h"

#include <data-server/session/session_root.h>
#include <data-server/session/ui/channel_colors_dialog.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace ostra {
namespace {

TEST(ChannelColorsFromSession, ColorDialogBoxShowsTheEditorOnTheSessionsColours) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    // This added colour is the sixth in the list, which the button check below relies on.
    ASSERT_TRUE(root->GetChannelColorTable().AddColor(0x123456));

    std::string caption;
    bool lastButtonShown = false;
    // The timer is set before the call because the call does not return until the modal dialog
    // ends. If no dialog is open when it fires, caption stays empty and the check on it fails.
    QTimer::singleShot(100, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle().toStdString();
            // Buttons have consecutive ids, so offset 5 is the sixth and offset 6 the seventh. The
            // seventh must exist but be disabled, which shows the boundary after six colours.
            QWidget* sixth = platform::findControl(dialog, int(kFirstColorButton) + 5);
            QWidget* seventh = platform::findControl(dialog, int(kFirstColorButton) + 6);
            lastButtonShown = sixth && sixth->isEnabled() && seventh && !seventh->isEnabled();
            // Ends the dialog's modal loop so that the call below can return.
            qobject_cast<QDialog*>(dialog)->done(int(kIdOk));
        }
    });
    platform::ComPtr<platform::IDispatch> colors = root->PredefinedChannelColors();
    ASSERT_TRUE(colors);
    constexpr platform::DispId kColorDialogBox = 5;
    EXPECT_TRUE(platform::callMethod(colors, kColorDialogBox).ok());
    EXPECT_EQ(caption, "Channel Colors");
    EXPECT_TRUE(lastButtonShown) << "six colours, six buttons";
}

} // namespace
} // namespace ostra
