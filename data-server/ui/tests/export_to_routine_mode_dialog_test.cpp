// "Export to Routine Mode": the texts it starts with, the limits of its edits, and the texts it
// hands back after OK.
#include <data-server/ui/export_to_routine_mode_dialog.h>

#include "toolkit_fixture.h"

#include <platform/ui/control_id.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace ostra {
namespace {

class ExportToRoutineMode : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
    }
    static QLineEdit* Edit(QWidget& dialog, unsigned id) {
        return qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(id)));
    }
};

TEST_F(ExportToRoutineMode, StartsWithTheCallersTextsAndLimitsTheEdits) {
    CExportToRoutineModeDialog dialog("Overview", "low zoom", "line one\nline two");
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Export to Routine Mode");
    EXPECT_EQ(dialog.GetItemText(kMethodNameEdit), "Overview");
    EXPECT_EQ(dialog.GetItemText(kMethodDescriptionEdit), "low zoom");
    auto* notes =
        qobject_cast<QPlainTextEdit*>(platform::findControl(&dialog, int(kMethodNotesEdit)));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->toPlainText().toStdString(), "line one\nline two");
    EXPECT_EQ(Edit(dialog, kMethodNameEdit)->maxLength(), 50);
    EXPECT_EQ(Edit(dialog, kMethodDescriptionEdit)->maxLength(), 255);
}

TEST_F(ExportToRoutineMode, OkHandsBackWhatWasTypedAndCancelNothing) {
    CExportToRoutineModeDialog dialog("Overview", "", "");
    QTimer::singleShot(0, &dialog, [&] {
        Edit(dialog, kMethodNameEdit)->setText("Detail");
        Edit(dialog, kMethodDescriptionEdit)->setText("high zoom");
        qobject_cast<QPlainTextEdit*>(platform::findControl(&dialog, int(kMethodNotesEdit)))
            ->setPlainText("a\nb");
        // OK while the name edit still has the focus, as the Enter key gives it.
        dialog.routeCommand(kIdOk, BN_CLICKED, nullptr);
    });
    EXPECT_TRUE(dialog.Run());
    EXPECT_STREQ(dialog.m_name, "Detail");
    EXPECT_STREQ(dialog.m_description, "high zoom");
    EXPECT_STREQ(dialog.m_notes, "a\nb");

    CExportToRoutineModeDialog cancelled("Overview", "", "");
    QTimer::singleShot(0, &cancelled,
                       [&] { cancelled.routeCommand(kIdCancel, BN_CLICKED, nullptr); });
    EXPECT_FALSE(cancelled.Run());
}

} // namespace
} // namespace ostra
