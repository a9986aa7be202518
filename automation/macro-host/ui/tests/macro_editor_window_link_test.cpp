// The macro editor's window in the server, offscreen: a run that reaches Stop is held in the
// editor at its line while the server's queued events go on and the Stop Macros window stays
// usable, and that window's Stop resets it; VBE and the macro dialog's Edit show the window;
// the window comes back where it was.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>
#include <automation/macro-host/vbe_object.h>

#include <automation/object-model/events/system_event_listener.h>

#include <platform/macro/run_error.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/macro/ui/code_pane.h>
#include <platform/macro/ui/macro_editor_window.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::macro::ui::MacroEditorWindow;

constexpr const char* kWindowLinkModule = R"(Sub Main()
    Debug.Print "before"
    Stop
    Debug.Print "after"
End Sub
)";

class CountingListener : public CSystemEventListener {
public:
    void OnSystemEvent(std::int32_t&, platform::Variant&) override { ++heard; }
    int heard = 0;
};

MacroEditorWindow* EditorWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* editor = dynamic_cast<MacroEditorWindow*>(widget))
            return editor;
    return nullptr;
}

class MacroEditorWindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(false);
        Start();
    }
    void TearDown() override { Stop(); }
    void Start() {
        // The program's queue, which Qt's event loops serve, nested ones included.
        app = CKyr7VbaApp::Create();
        ASSERT_TRUE(app->InitInstance(store));
        app->SetMacroHost(&host);
        InstallMacroHostWindows(*app);
        std::int16_t success = 0;
        document = app->NewProjectDocument(success);
        ASSERT_TRUE(document->Project().addModule("Module1", kWindowLinkModule));
    }
    void Stop() {
        document = nullptr;
        if (!app)
            return;
        app->ExitInstance();
        app.reset();
    }
    int Run(const char* macro) {
        document->SetRunning(true);
        const int result = document->ExecuteRun(macro);
        document->SetRunning(false);
        return result;
    }
    // Runs `step` once the project's run is held, from the window's events.
    void WhenPaused(std::function<void()> step) {
        m_whenPaused = [this, step = std::move(step)] {
            if (!document->Project().isPaused()) {
                QTimer::singleShot(5, [this] { m_whenPaused(); });
                return;
            }
            step();
        };
        QTimer::singleShot(0, [this] { m_whenPaused(); });
    }
    CStopMacroDlg* StopDialog() const {
        const auto* window = dynamic_cast<const CStopMacroWindow*>(app->StopThread().Window());
        return window != nullptr ? window->Dialog() : nullptr;
    }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    platform::macro::testing::MemoryHost host;
    std::shared_ptr<CKyr7VbaApp> app;
    ComPtr<CKyr7VbaDoc> document;

private:
    std::function<void()> m_whenPaused;
};

TEST_F(MacroEditorWindowLinkTest, TheStopMacrosWindowResetsARunHeldInTheEditor) {
    bool checked = false;
    WhenPaused([&] {
        MacroEditorWindow* editor = EditorWindow();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        ASSERT_NE(editor->currentPane(), nullptr);
        EXPECT_EQ(editor->currentPane()->pausedLine(), 3);
        EXPECT_NE(editor->immediateOutput()->toPlainText().indexOf(QStringLiteral("before")), -1);
        ASSERT_NE(StopDialog(), nullptr);
        EXPECT_TRUE(StopDialog()->isVisible());
        // The server's events go on meanwhile.
        CountingListener listener;
        app->SetEventsEnabled(true);
        app->Listeners().AddDialog(&listener);
        app->EventObject()->ThrowEvent(7, platform::Variant());
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return listener.heard == 1; }));
        app->Listeners().RemoveDialog(&listener);
        checked = true;
        QTest::mouseClick(StopDialog()->StopButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Run("Main"), platform::macro::kExecutionInterrupted);
    EXPECT_TRUE(checked);
    EXPECT_EQ(host.output(), "before");
    EXPECT_FALSE(document->Project().isPaused());
    EXPECT_EQ(EditorWindow()->currentPane()->pausedLine(), 0);
}

TEST_F(MacroEditorWindowLinkTest, VbeAndEditShowTheWindowWhichComesBackWhereItWas) {
    EXPECT_EQ(EditorWindow(), nullptr) << "made on first use";
    const auto vbe = CVbeObject::Create(app);
    vbe->SetVisible(true);
    ASSERT_NE(EditorWindow(), nullptr);
    EXPECT_TRUE(vbe->GetVisible());
    vbe->SetVisible(false);
    EXPECT_FALSE(EditorWindow()->isVisible());
    EXPECT_EQ(document->ExecuteEdit("Main"), 0);
    EXPECT_TRUE(EditorWindow()->isVisible());
    EXPECT_EQ(vbe->GetActiveModule(), "Module1");
    EXPECT_EQ(vbe->GetActiveProject(), document->GetTitle());
    EditorWindow()->move(41, 23); // within the screen, which the window fills nine tenths of
    const QPoint placed = EditorWindow()->frameGeometry().topLeft();
    Stop();
    EXPECT_EQ(EditorWindow(), nullptr) << "the window goes with the server";
    Start();
    CVbeObject::Create(app)->SetVisible(true);
    ASSERT_NE(EditorWindow(), nullptr);
    EXPECT_EQ(EditorWindow()->frameGeometry().topLeft(), placed);
}

TEST_F(MacroEditorWindowLinkTest, AProjectWithTwoOpenPanesUnloadsOrEndsWithTheServer) {
    // Unloaded as the Macros form's Unload does, by a macro of another project, or with the
    // server at the program's Exit: its panes go, the editor and the program stay.
    const struct {
        const char* how;
        std::function<void(const std::string&)> unload;
    } ways[] = {
        {"Unload", [&](const std::string& path) { EXPECT_EQ(app->UnloadProject(path), 1); }},
        {"ProjectUnLoad from a macro",
         [&](const std::string& path) {
             ASSERT_TRUE(document->Project().addModule(
                 "Unloader", "Sub Unload()\n    ProjectUnLoad \"" + path + "\"\nEnd Sub\n"));
             EXPECT_EQ(Run("Unload"), 0);
         }},
        {"Exit", [&](const std::string&) { Stop(); }},
    };
    int round = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (!app)
            Start();
        std::int16_t success = 0;
        ComPtr<CKyr7VbaDoc> second = app->NewProjectDocument(success);
        ASSERT_TRUE(success);
        ASSERT_TRUE(second->Project().addModule("ModuleA", "Sub A()\nEnd Sub\n"));
        ASSERT_TRUE(second->Project().addModule("ModuleB", "Sub B()\nEnd Sub\n"));
        const std::string path =
            (folder.path() / ("Second" + std::to_string(++round) + ".kvb")).generic_string();
        ASSERT_TRUE(second->OnSaveDocument(path));
        EXPECT_EQ(second->ExecuteEdit("A"), 0);
        MacroEditorWindow* editor = EditorWindow();
        ASSERT_NE(editor, nullptr);
        // The pane in front is the last: closing it brings the other to the front.
        ASSERT_NE(editor->openModule(second->Project(), "ModuleB"), nullptr);
        second = nullptr;
        way.unload(path);
        platform::testing::ProcessPostedEvents();
        if (!app) {
            EXPECT_EQ(EditorWindow(), nullptr) << "the window goes with the server";
            continue;
        }
        ASSERT_EQ(EditorWindow(), editor);
        EXPECT_TRUE(platform::testing::WaitProcessingEvents(
            [&] { return editor->projectTree()->topLevelItemCount() == 1; }));
        EXPECT_EQ(editor->currentPane(), nullptr) << "both panes of the project went";
        EXPECT_EQ(editor->activeProjectTitle(), document->GetTitle());
    }
}

} // namespace
} // namespace kyr7vba
