// Setupvet's dialogs offscreen: the main dialog's controls as Run, Save, Close and Escape leave
// them, the About box's version and date of the program file, and the usage box's message.
#include <tools/common/file_version.h>
#include <tools/install-check/setupvet_app.h>
#include <tools/install-check/ui/dialog_templates.h>
#include <tools/install-check/ui/qt_windows.h>
#include <tools/install-check/ui/setupvet_dialog.h>
#include <tools/install-check/ui/small_dialogs.h>
#include <tools/testing/tool_fixture.h>

#include <platform/ui/control_id.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace setupvet {
namespace {

// The tests drive the real dialogs in non-interactive mode, where boxes and modal dialogs are
// written to the platform's dialog log and box answers can be preset. The fixture writes an ini
// file that lists one file, gone.so, which is never created, so a run reports exactly one error.
// Each test then clicks controls and checks their texts, the log and the files on disk. This class
// forwards boxes to the platform and leaves the two dialog calls empty, since the tests build
// their dialogs themselves.
class BoxWindows : public SetupvetWindows {
public:
    int MessageBox(std::string_view text, unsigned type) override {
        return platform::messageBox(text, "Setupvet", type);
    }
    void RunMainDialog() override {}
    void RunUsageDialog(const std::string&) override {}
};

class SetupvetDialogTest : public ::testing::Test {
protected:
    SetupvetDialogTest() {
        // The mode, the presets and the log belong to the whole process, so they are set up afresh
        // before each test.
        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
        // Entry 0 names gone.so, and that name's own section gives its path as ".", which the
        // report resolves to the test folder.
        tools_testing::writeFile(
            m_folder / "Setupvet.ini",
            "[Installed Kyr Files]\r\nNumber=1\r\n0=gone.so\r\n[gone.so]\r\nPath=.\r\n");
        m_app.SetIniPath((m_folder / "Setupvet.ini").string());
        m_app.SetWindows(&m_windows);
    }
    // Switches the mode off again so that it does not carry over into later tests in this process.
    ~SetupvetDialogTest() override { platform::setNonInteractive(false); }

    template <class Control>
    static Control* control(QWidget& dialog, int id) {
        return qobject_cast<Control*>(platform::findControl(&dialog, id));
    }
    static std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& entry : platform::dialogLog()) {
            // The log also holds entries for modal dialogs, such as About, which are not boxes.
            if (entry.kind == "box") {
                texts.push_back(entry.text);
            }
        }
        return texts;
    }

    // The order of these members matters: the folder is created before the application that takes
    // its path, and removed after it.
    tools_testing::TempFolder m_folder;
    CSetupvetApp m_app{m_folder.path()};
    BoxWindows m_windows;
};

TEST_F(SetupvetDialogTest, RunFillsTheReportAndSaveWritesIt) {
    CSetupvetDlg dialog(m_app, m_windows);
    EXPECT_EQ(dialog.windowTitle(), "Check Installation");
    auto* source = control<QLineEdit>(dialog, control_id::source);
    auto* reportFile = control<QLineEdit>(dialog, control_id::reportFile);
    auto* report = control<QPlainTextEdit>(dialog, control_id::report);
    auto* save = control<QAbstractButton>(dialog, control_id::save);
    // Stops the test here if a control is missing, as the lines below dereference all four.
    ASSERT_TRUE(source && reportFile && report && save);
    EXPECT_EQ(source->text().toStdString(), m_app.IniPath());
    // Only the start of the generated name is checked; the rest is left open.
    EXPECT_TRUE(reportFile->text().startsWith(
        QString::fromStdString(m_folder.path().string() + "/setupvet_")));
    // There is nothing to save before the first run.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(control<QAbstractButton>(dialog, control_id::checkVersions)->isChecked());
    EXPECT_TRUE(control<QAbstractButton>(dialog, control_id::checkSizes)->isChecked());

    control<QAbstractButton>(dialog, control_id::run)->click();
    EXPECT_TRUE(save->isEnabled());
    // The line ends are bare line feeds here because Show converts them and the control returns
    // them so.
    EXPECT_EQ(report->toPlainText().toStdString(), "--- Installed Kyr Files ---\n" +
                                                       (m_folder / "gone.so").string() +
                                                       "\tError. File could not be located.\n");
    // Saving writes the file, empties the report and disables the button again, all without a box.
    save->click();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(report->toPlainText(), "");
    EXPECT_TRUE(std::filesystem::exists(reportFile->text().toStdString()));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SetupvetDialogTest, CloseAsksAboutAShownReportAndEscapeDoesNot) {
    {
        CSetupvetDlg dialog(m_app, m_windows);
        // Shown first, so that the later isVisible check proves that the key closed it.
        dialog.show();
        control<QAbstractButton>(dialog, control_id::run)->click();
        // Escape rejects the dialog without calling OnCloseButton, so no question is logged even
        // though a report is waiting.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(boxTexts().empty());
    }
    CSetupvetDlg dialog(m_app, m_windows);
    dialog.show();
    control<QAbstractButton>(dialog, control_id::run)->click();
    // Prepares Yes for the box whose text contains this phrase; the click on Close below raises
    // it.
    platform::presetAnswer("save the generated report", platform::IDYES, 1);
    control<QAbstractButton>(dialog, control_id::close)->click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Do you want to save the generated report?"});
    EXPECT_FALSE(dialog.isVisible());
    // Yes has to lead to a written file, not merely to a closed dialog.
    EXPECT_TRUE(std::filesystem::exists(dialog.Model().ReportPath()));

    // The window commands open About and Help; F1 opens Help.
    platform::clearDialogLog();
    CSetupvetDlg again(m_app, m_windows);
    again.show();
    again.activateWindow();
    // A shortcut fires only in the active window, so F1 would be lost if the key were sent
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    again.OnSysCommand(kAboutCommand);
    QTest::keyClick(&again, Qt::Key_F1);
    const auto log = platform::dialogLog();
    // The log was cleared above, so it holds just these two dialogs, in the order they were
    // opened.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "About Setupvet");
    EXPECT_EQ(log[1].caption, "Help");
}

TEST_F(SetupvetDialogTest, AboutShowsTheProgramFilesVersionAndDate) {
    CSetupvetAboutDlg about(KYR_TEST_STAGE_DIR);
    EXPECT_EQ(control<QLabel>(about, control_id::aboutVersion)->text(), "1.0.0");
    // The date depends on the staged file, so the expected text comes from the same function.
    EXPECT_EQ(control<QLabel>(about, control_id::aboutDate)->text().toStdString(),
              tools_common::GetFileDate(std::string(KYR_TEST_STAGE_DIR) + "/setupvet"));
    // The temporary folder holds no setupvet file, which must give an empty version and not a
    // failure.
    CSetupvetAboutDlg elsewhere(m_folder.path().string());
    EXPECT_EQ(control<QLabel>(elsewhere, control_id::aboutVersion)->text(), "");

    CSetupvetUsageDlg usage("Unrecognized switch -batsch");
    EXPECT_EQ(usage.windowTitle(), "Command line usage");
    EXPECT_EQ(control<QLabel>(usage, control_id::usageMessage)->text(),
              "Unrecognized switch -batsch");
    CSetupvetHelpDlg help;
    // Ids are local to a dialog: 1018 is a label here but the report file's field in the main
    // dialog.
    EXPECT_EQ(control<QLabel>(help, 1018)->text(), "Press right mouse button to get help.");
}

} // namespace
} // namespace setupvet
