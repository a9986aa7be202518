// The host window, offscreen: hidden until needed, a window per project opened in it that goes
// with its project (also when the host ends with project windows still waiting to go), closing a
// project window closes its project, closing the host window only hides it, and the View menu's
// mode entries and the tool bar's switch carry the check mark of the active project's mode.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/tests/project_fixture.h>
#include <automation/macro-host/ui/host_frame_window.h>
#include <automation/macro-host/ui/project_view.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <platform/macro/tests/memory_host.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace kyr7vba {
namespace {

using platform::ComPtr;
namespace c = host_command;

class HostFrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        app = CKyr7VbaApp::Create();
        ASSERT_TRUE(app->InitInstance(store, &ui));
        app->SetMacroHost(&host);
        InstallMacroHostWindows(*app);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<CHostFrameWnd*>(widget))
                frame = window;
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        app->ExitInstance();
        app.reset();
    }
    ComPtr<CKyr7VbaDoc> NewProject() {
        frame->Action(c::kNewProject)->trigger();
        return app->ProjectAt(app->ProjectCount() - 1);
    }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    platform::macro::testing::MemoryHost host;
    test_support::ScriptedUi ui;
    std::shared_ptr<CKyr7VbaApp> app;
    CHostFrameWnd* frame = nullptr;
};

TEST_F(HostFrameWindowTest, ProjectWindowsComeAndGoWithTheirProjects) {
    EXPECT_FALSE(frame->isVisible()) << "hidden until a person needs it";
    EXPECT_FALSE(frame->Action(c::kSaveProject)->isEnabled());
    const auto first = NewProject();
    EXPECT_TRUE(frame->isVisible()) << "a project window opening shows it";
    const auto second = NewProject();
    ASSERT_EQ(frame->ProjectArea()->subWindowList().size(), 2);
    EXPECT_EQ(frame->ActiveProject(), second);
    EXPECT_TRUE(frame->Action(c::kSaveProject)->isEnabled());

    // The project closed elsewhere: its window goes.
    app->CloseProject(second);
    QApplication::processEvents();
    ASSERT_EQ(frame->ProjectArea()->subWindowList().size(), 1);

    // Its window closed by a person: the project closes, after the question about a modified one.
    first->SetModifiedFlag(true);
    ui.answers = {platform::IDCANCEL, platform::IDNO};
    frame->ProjectArea()->subWindowList().front()->close();
    EXPECT_EQ(app->ProjectCount(), 1) << "Cancel keeps it and its window";
    ASSERT_EQ(frame->ProjectArea()->subWindowList().size(), 1);
    frame->ProjectArea()->subWindowList().front()->close();
    EXPECT_EQ(app->ProjectCount(), 0);
    EXPECT_FALSE(frame->Action(c::kCloseProject)->isEnabled());

    // Closing the host window hides it.
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(app->HostFrameWindow()->IsShown(), false);
    frame->Action(c::kVisualBasicEditor)->trigger();
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(HostFrameWindowTest, TheModeEntriesCarryTheCheckMarkOfTheActiveProjectsMode) {
    const auto marks = [this] {
        std::string shown;
        for (const std::int32_t id : {c::kNormalMode, c::kDesignMode, c::kToggleDesignMode})
            shown += frame->Action(id)->isChecked() ? 'x' : '-';
        return shown;
    };
    ASSERT_TRUE(frame->Action(c::kNormalMode)->isCheckable());
    EXPECT_EQ(marks(), "---") << "no project window";
    const auto document = NewProject();
    const std::string start = document->IsDesignMode() ? "-xx" : "x--";
    EXPECT_EQ(marks(), start);
    frame->Action(c::kDesignMode)->trigger();
    EXPECT_EQ(marks(), "-xx");
    frame->Action(c::kDesignMode)->trigger();
    EXPECT_EQ(marks(), "-xx") << "the entry of the mode in force stays checked";
    frame->Action(c::kToggleDesignMode)->trigger();
    EXPECT_EQ(marks(), "x--");

    // Switched from the project window's own menu: the host's marks follow.
    auto* view = dynamic_cast<CKyr7VbaView*>(frame->ProjectArea()->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->RunCommand(view_command::kDesignMode));
    EXPECT_EQ(marks(), "-xx");
}

TEST_F(HostFrameWindowTest, AltF11InAnotherWindowOfTheProgramShowsTheHostWindow) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QTest::keyClick(&other, Qt::Key_F11, Qt::AltModifier);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app->EditorLink().IsEditorShown());
}

TEST_F(HostFrameWindowTest, TheHostEndsWhileClosedProjectWindowsWaitToGo) {
    (void)NewProject();
    (void)NewProject();
    // The projects close and their windows wait for the next turn of events; the host ends first.
    app->ExitInstance();
    EXPECT_EQ(app->HostFrameWindow(), nullptr);
}

} // namespace
} // namespace kyr7vba
