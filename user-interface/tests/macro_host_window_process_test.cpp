// The macro host's window in the program, offscreen: the data server and the automation server
// in this process, mavik in its own on the offline instrument, the shell logged in offline. The
// Macros form's Editor shows the macro editor and the host window among this process's own
// windows, the host window belongs to the window the shell handed over, its File → Open Project
// opens a project in a project window, Tools → Macros runs a macro that prints to the Immediate
// pane, and the shell's Exit runs the project's Close and leaves mavik without a client.
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/shell/ui/macros_form.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/ui/host_frame_window.h>
#include <automation/macro-host/ui/macro_dialog.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <hardware-control/testing/child_processes.h>

#include <platform/base/paths.h>
#include <platform/macro/ui/macro_editor_window.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace kyr710 {
namespace {

using platform::macro::ui::MacroEditorWindow;
using platform::testing::WaitProcessingEvents;

template <class Window>
Window* TopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window != nullptr && window->isVisible())
            return window;
    return nullptr;
}

class MacroHostWindowProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {
        ProgramProcessFixture::SetUp();
        app = m_server.Application();
        ASSERT_NE(app, nullptr);
        // As the program does before its switchboard opens.
        kyr7vba::InstallMacroHostWindows(*app);
    }
    void TearDown() override {
        app.reset();
        ProgramProcessFixture::TearDown();
    }
    // A closed project file whose macro prints and whose document module prints at its close.
    std::string SavedProject() {
        std::int16_t success = 0;
        auto document = app->NewProjectDocument(success);
        EXPECT_TRUE(document->Project().removeModule(kyr7vba::kDocumentItemName));
        EXPECT_TRUE(document->Project().addModule(kyr7vba::kDocumentItemName,
                                                  "Private Sub Kyr7VbaDocFile_Close()\n"
                                                  "    Debug.Print \"closing the project\"\n"
                                                  "End Sub\n",
                                                  platform::macro::ModuleKind::Document));
        EXPECT_TRUE(document->Project().addModule("Module1",
                                                  "Sub Hello()\n"
                                                  "    Debug.Print \"hello from the host\"\n"
                                                  "End Sub\n"));
        const std::string path = platform::pathToStored(m_sandbox.root() / "Greeting.kvb");
        EXPECT_TRUE(document->OnSaveDocument(path));
        app->CloseProject(document);
        return path;
    }
    // Runs `step` with the Macros dialog once it is open, from the window's events.
    void WithOpenDialog(std::function<void(kyr7vba::CMacroDlg&)> step) {
        m_poll = [this, step = std::move(step)] {
            auto* dialog = dynamic_cast<kyr7vba::CMacroDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                QTimer::singleShot(5, [this] { m_poll(); });
                return;
            }
            step(*dialog);
        };
        QTimer::singleShot(0, [this] { m_poll(); });
    }

    std::shared_ptr<kyr7vba::CKyr7VbaApp> app;

private:
    std::function<void()> m_poll;
};

TEST_F(MacroHostWindowProcessTest, TheHostWindowOpensRunsAndClosesProjectsInTheProgramsProcess) {
    const std::string path = SavedProject();
    OpenExpertMode();
    EXPECT_EQ(TopLevel<kyr7vba::CHostFrameWnd>(), nullptr) << "hidden until a person needs it";

    // The Macros form's Editor.
    m_shell->forms.ShowMacrosForm();
    MacrosForm& form = *m_shell->forms.macrosForm.ifLoaded();
    form.CmdEditor->click();
    auto* frame = TopLevel<kyr7vba::CHostFrameWnd>();
    MacroEditorWindow* editor = TopLevel<MacroEditorWindow>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(mavik::test_support::unreapedChildren().size(), 1U) << "mavik, no other program";
    QWidget& intro = m_shell->forms.introDialog.get();
    ASSERT_NE(frame->windowHandle(), nullptr);
    EXPECT_EQ(frame->windowHandle()->transientParent(), intro.windowHandle())
        << "owned by the window the shell handed over";

    // File → Open Project, the path preset.
    platform::presetFilePath("Open Project", path, 1);
    frame->Action(kyr7vba::host_command::kOpenProject)->trigger();
    ASSERT_EQ(frame->ProjectArea()->subWindowList().size(), 1);
    EXPECT_EQ(frame->ProjectArea()->subWindowList().front()->windowTitle(), "Greeting");

    // Tools → Macros, Run.
    bool ran = false;
    WithOpenDialog([&](kyr7vba::CMacroDlg& dialog) {
        EXPECT_EQ(dialog.ProjectList()->currentText(), "Greeting");
        dialog.MacroNameEdit()->clear();
        QTest::keyClicks(dialog.MacroNameEdit(), "Hello");
        ran = dialog.Button(kyr7vba::kMacroDlgRun)->isEnabled();
        dialog.Button(kyr7vba::kMacroDlgRun)->click();
    });
    frame->Action(kyr7vba::host_command::kMacros)->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(editor->immediateOutput()->toPlainText().contains("hello from the host"))
        << editor->immediateOutput()->toPlainText().toStdString();

    // The shell's Exit closes the project (its Close runs) and lets mavik go.
    (void)m_shell->forms.expertMainFrm.unload();
    ASSERT_TRUE(m_shell->forms.SwitchboardModel().Exit());
    EXPECT_EQ(app->ProjectCount(), 0);
    EXPECT_TRUE(editor->immediateOutput()->toPlainText().contains("closing the project"));
    EXPECT_TRUE(frame->ProjectArea()->subWindowList().isEmpty());
    m_shell.reset();
    platform::testing::ProcessPostedEvents();
    for (pid_t server : mavik::test_support::unreapedChildren())
        EXPECT_TRUE(mavik::test_support::exitsWithin(server, kServerWaitMs))
            << "mavik " << server << " keeps a document of this process";
}

} // namespace
} // namespace kyr710
