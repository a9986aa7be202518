// The Macros dialog and the host window, offscreen, over two open projects: what the dialog draws
// follows its model as names are typed, Alt+F8 in the host window opens it, Run prints to the
// editor's Immediate pane and Step Into holds the run in the editor at its first statement.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/ui/host_frame_window.h>
#include <automation/macro-host/ui/macro_dialog.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <platform/macro/tests/memory_host.h>
#include <platform/macro/ui/macro_editor_window.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::macro::ui::MacroEditorWindow;

constexpr const char* kDialogModule = "Sub Main()\n"
                                      "    '@Description: Says hello\n"
                                      "    Debug.Print \"hello from Main\"\n"
                                      "End Sub\n"
                                      "Sub Other()\n"
                                      "    Debug.Print \"other\"\n"
                                      "End Sub\n";

// Returns the first match among the top-level widgets, hidden ones included, or null if there is
// none.
template <class Window>
Window* TopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget))
            return window;
    return nullptr;
}

// Whether the widget's place in the picture holds dark pixels: text drawn in an enabled control.
bool HasDarkText(const QImage& picture, const QWidget& widget, const QWidget& top) {
    // The picture must be a grab of `top`, since the widget's place is worked out in that window's
    // coordinates.
    const QRect place(widget.mapTo(&top, QPoint(0, 0)), widget.size());
    // Leaves out two pixels on every side so that a dark border doesn't count as text. QRect's
    // bottom() is the last row inside: a widget 20 high at row 0 has bottom 19, and rows 2 to 17
    // are searched. Only a gray value below 64 counts, which the paler text of a disabled control
    // is meant to miss.
    for (int y = place.top() + 2; y < place.bottom() - 1; ++y)
        for (int x = place.left() + 2; x < place.right() - 1; ++x)
            if (qGray(picture.pixel(x, y)) < 64)
                return true;
    return false;
}

// Gives each test a fresh host with two projects: Beta, which holds the two macros, and alpha,
// which has none. A modal dialog keeps the test's own code waiting, so the steps that work inside
// it are queued as timers before it is opened.
class MacroDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(false);
        app = CKyr7VbaApp::Create();
        ASSERT_TRUE(app->InitInstance(store));
        app->SetMacroHost(&host);
        InstallMacroHostWindows(*app);
        std::int16_t success = 0;
        beta = app->NewProjectDocument(success);
        beta->SetProjectName("Beta");
        ASSERT_TRUE(beta->Project().addModule("Module1", kDialogModule));
        alpha = app->NewProjectDocument(success);
        alpha->SetProjectName("alpha");
    }
    void TearDown() override {
        // The test lets go of its projects before the application ends, so that no document is
        // held past ExitInstance.
        beta = alpha = nullptr;
        app->ExitInstance();
        app.reset();
    }
    // Runs `step` with the Macros dialog once it is open, from the window's events.
    void WithOpenDialog(std::function<void(CMacroDlg&)> step) {
        // The function is kept in a member because it queues itself again by name every 5 ms until
        // the dialog is visible. A second call replaces the first, so one wait can be under way at
        // a time.
        m_poll = [this, step = std::move(step)] {
            auto* dialog = dynamic_cast<CMacroDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                QTimer::singleShot(5, [this] { m_poll(); });
                return;
            }
            step(*dialog);
        };
        // The timer fires only when events are served, so this returns first and the caller can
        // then open the dialog. What the step captures by reference must live until the step has
        // run.
        QTimer::singleShot(0, [this] { m_poll(); });
    }
    // Runs `step` once Beta's run is held, from the window's events.
    void WhenPaused(std::function<void()> step) {
        // Kept apart from m_poll because it is set from inside a dialog step, while the function
        // in m_poll is still executing and must not be replaced.
        m_whenPaused = [this, step = std::move(step)] {
            if (!beta->Project().isPaused()) {
                QTimer::singleShot(5, [this] { m_whenPaused(); });
                return;
            }
            step();
        };
        QTimer::singleShot(0, [this] { m_whenPaused(); });
    }
    // Uses key presses rather than setText, because QLineEdit emits textEdited only for a person's
    // editing. With an empty `text` the Delete alone leaves the field empty.
    static void Type(QLineEdit& edit, const char* text) {
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }

    // Must be declared before the store, whose initializer reads its path; the folder is then also
    // destroyed after the store.
    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    platform::macro::testing::MemoryHost host;
    std::shared_ptr<CKyr7VbaApp> app;
    ComPtr<CKyr7VbaDoc> beta;
    ComPtr<CKyr7VbaDoc> alpha;

private:
    std::function<void()> m_poll;
    std::function<void()> m_whenPaused;
};

TEST_F(MacroDialogTest, WhatTheDialogDrawsFollowsItsModelAsNamesAreTyped) {
    // Declared before the dialog, which refers to it, so that it is destroyed after it.
    CMacroDialogModel model(app);
    CMacroDlg dialog(model, app->Tools());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.ProjectList()->setCurrentText("Beta");
    QTest::keyClick(dialog.ProjectList()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(model.ProjectName(), "Beta");
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the project's field presses no button";
    ASSERT_EQ(dialog.ModuleList()->count(), 2);
    EXPECT_EQ(dialog.ModuleList()->itemText(0), kAllStandardModules);

    // `run` stands for Step Into, Edit and Delete too, as the four need an existing macro. An
    // unknown name such as Fresh turns this round: only Create is offered and becomes the default.
    // An empty field leaves Cancel as the default.
    const struct {
        const char* typed;
        bool run, create;
        int defaultButton;
        bool description;
    } cases[] = {
        {"Main", true, false, kMacroDlgRun, true},
        {"Other", true, false, kMacroDlgRun, false},
        {"Fresh", false, true, kMacroDlgCreate, false},
        {"", false, false, kMacroDlgCancel, false},
    };
    for (const auto& c : cases) {
        Type(*dialog.MacroNameEdit(), c.typed);
        // Grabbed anew for each name, since the checks read what is painted and not the buttons'
        // enabled state. grab() renders the widget itself, so it works without a real screen.
        const QImage picture = dialog.grab().toImage();
        for (const int id : {kMacroDlgRun, kMacroDlgStepInto, kMacroDlgEdit, kMacroDlgDelete})
            EXPECT_EQ(HasDarkText(picture, *dialog.Button(id), dialog), c.run) << c.typed << id;
        EXPECT_EQ(HasDarkText(picture, *dialog.Button(kMacroDlgCreate), dialog), c.create)
            << c.typed;
        EXPECT_TRUE(HasDarkText(picture, *dialog.Button(kMacroDlgCancel), dialog));
        EXPECT_TRUE(dialog.Button(c.defaultButton)->isDefault()) << c.typed;
        EXPECT_EQ(HasDarkText(picture, *dialog.DescriptionEdit(), dialog), c.description)
            << c.typed;
        // The lists must look the same for every typed name: typing doesn't filter them.
        EXPECT_TRUE(HasDarkText(picture, *dialog.MacroList(), dialog)) << "two macros listed";
        EXPECT_TRUE(HasDarkText(picture, *dialog.ModuleList(), dialog));
        EXPECT_TRUE(HasDarkText(picture, *dialog.ProjectList(), dialog));
    }

    // The other project has no macro: an empty list, nothing but Cancel enabled.
    dialog.ProjectList()->setCurrentText("alpha");
    QTest::keyClick(dialog.ProjectList()->lineEdit(), Qt::Key_Return);
    // The field still holds the empty name of the last case, so Create is expected to be disabled
    // here as well.
    const QImage empty = dialog.grab().toImage();
    EXPECT_EQ(dialog.MacroList()->count(), 0);
    EXPECT_FALSE(HasDarkText(empty, *dialog.MacroList(), dialog));
    for (const int id : {kMacroDlgRun, kMacroDlgCreate, kMacroDlgDelete})
        EXPECT_FALSE(HasDarkText(empty, *dialog.Button(id), dialog)) << id;

    // Typing a description of an existing macro renames Cancel.
    dialog.ProjectList()->setCurrentText("Beta");
    QTest::keyClick(dialog.ProjectList()->lineEdit(), Qt::Key_Return);
    // Other has no description yet, so the text typed next is the whole of it.
    Type(*dialog.MacroNameEdit(), "Other");
    QTest::keyClicks(dialog.DescriptionEdit(), "Prints");
    EXPECT_EQ(dialog.Button(kMacroDlgCancel)->text(), kCloseCaption);
    // The description is in the project as soon as it is typed, with no button pressed; that is
    // why Cancel, which could no longer undo it, now reads as Close.
    EXPECT_EQ(*beta->Project().description("Other"), "Prints");
}

TEST_F(MacroDialogTest, AltF8InTheHostWindowOpensItAndRunPrintsToTheImmediatePane) {
    app->ShowHostFrame();
    auto* frame = TopLevel<CHostFrameWnd>();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // Opens the editor before the run, so that there is a window whose Immediate pane can be read
    // afterwards.
    app->ShowMacroEditor(true);
    MacroEditorWindow* editor = TopLevel<MacroEditorWindow>();
    ASSERT_NE(editor, nullptr);
    bool opened = false;
    // Queued before the key press, because the modal dialog runs its own event loop and the press
    // returns only when the dialog has gone. `opened` tells a dialog that never came from a run
    // that printed nothing.
    WithOpenDialog([&](CMacroDlg& dialog) {
        opened = true;
        dialog.ProjectList()->setCurrentText("Beta");
        QTest::keyClick(dialog.ProjectList()->lineEdit(), Qt::Key_Return);
        Type(*dialog.MacroNameEdit(), "Main");
        dialog.Button(kMacroDlgRun)->click();
    });
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F8, Qt::AltModifier);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(editor->immediateOutput()->toPlainText().contains("hello from Main"))
        << editor->immediateOutput()->toPlainText().toStdString();
}

TEST_F(MacroDialogTest, StepIntoHoldsTheRunInTheEditorAtItsFirstStatement) {
    app->ShowHostFrame();
    auto* frame = TopLevel<CHostFrameWnd>();
    ASSERT_NE(frame, nullptr);
    bool held = false;
    // Two steps are nested here: the first works the dialog, the second waits for the pause. The
    // second runs after the first has returned, so it may use `held`, a local of the test, but not
    // `dialog`.
    WithOpenDialog([&](CMacroDlg& dialog) {
        dialog.ProjectList()->setCurrentText("Beta");
        QTest::keyClick(dialog.ProjectList()->lineEdit(), Qt::Key_Return);
        Type(*dialog.MacroNameEdit(), "Other");
        // Once the dialog has closed, the run pauses in the editor.
        WhenPaused([&] {
            const auto place = beta->Project().pausePlace();
            ASSERT_TRUE(place.has_value());
            EXPECT_EQ(place->procedure, "Other");
            EXPECT_EQ(place->line, 6);
            MacroEditorWindow* editor = TopLevel<MacroEditorWindow>();
            held = editor != nullptr && editor->isVisible();
            // Without this the run would stay held and the trigger below would not return.
            EXPECT_TRUE(beta->Project().resume(platform::macro::MacroProject::Resume::Continue));
        });
        dialog.Button(kMacroDlgStepInto)->click();
    });
    frame->Action(host_command::kMacros)->trigger();
    EXPECT_TRUE(held);
    // Exactly one line printed shows that the statement ran once, after the resume, and that Main
    // did not run.
    EXPECT_EQ(host.printed, (std::vector<std::string>{"other"}));
    // The held run must be counted out again at its end, since this count decides when the Stop
    // Macros window is shown.
    EXPECT_EQ(app->StopThread().RunningCount(), 0);
}

} // namespace
} // namespace kyr7vba
