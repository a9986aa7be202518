// The data server's own host asks for a new guided-mode method's texts with "Export to Routine
// Mode": it starts with the texts it is given and hands back what OK confirmed; Cancel changes
// nothing.
#include <data-server/module/message_dialog_host.h>
#include <data-server/module/session_guided_export.h>
#include <data-server/ui/export_to_routine_mode_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace ostra {
namespace {

class RoutineModeMethodFromHost : public ::testing::Test {
protected:
    void SetUp() override { platform::setNonInteractive(false); } // real modal runs
    // Runs `act` on the dialog once it is up.
    template <class Act>
    void WhenShown(Act act) {
        QTimer::singleShot(0, [act] {
            auto* dialog =
                qobject_cast<CExportToRoutineModeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
};

TEST_F(RoutineModeMethodFromHost, OkHandsBackTheEditedTextsAndCancelKeepsThem) {
    CMessageDialogHost host;
    RoutineModeMethodTexts texts{"Scan 7", "two dyes", "fixed"};
    std::string shownName;
    WhenShown([&](CExportToRoutineModeDialog& dialog) {
        shownName = dialog.GetItemText(kMethodNameEdit).value_or("");
        qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(kMethodNameEdit)))
            ->setText("Two dyes");
        dialog.routeCommand(kIdOk, BN_CLICKED, nullptr);
    });
    EXPECT_TRUE(host.AskRoutineModeMethod(texts));
    EXPECT_EQ(shownName, "Scan 7");
    EXPECT_EQ(texts.name, "Two dyes");
    EXPECT_EQ(texts.description, "two dyes");
    EXPECT_EQ(texts.notes, "fixed");

    WhenShown([](CExportToRoutineModeDialog& dialog) {
        dialog.routeCommand(kIdCancel, BN_CLICKED, nullptr);
    });
    EXPECT_FALSE(host.AskRoutineModeMethod(texts));
    EXPECT_EQ(texts.name, "Two dyes");
}

} // namespace
} // namespace ostra
