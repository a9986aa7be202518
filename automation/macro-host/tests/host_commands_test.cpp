// The host window's command table without a window: the rules that enable its entries and set
// their check marks, and what the file commands do to the projects.
#include <automation/macro-host/host_commands.h>

#include <automation/interface/kyr7_rows.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/macro_editor_link.h>
#include <automation/macro-host/project_view_model.h>
#include <automation/macro-host/tests/project_fixture.h>

#include <platform/automation/dispatch_map.h>
#include <platform/macro/run_error.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
namespace c = host_command;

// The window's part: one active project window at most, and the file a person would choose.
class FakeHostWindow : public IHostCommandWindow {
public:
    ComPtr<CKyr7VbaDoc> ActiveProject() const override { return active; }
    void OpenProjectWindow(const ComPtr<CKyr7VbaDoc>& document) override {
        opened.push_back(document->GetTitle());
        active = document;
    }
    std::optional<std::string> ChooseProjectFile() override { return chosen; }
    std::int32_t WindowHandle() const override { return 77; }

    ComPtr<CKyr7VbaDoc> active;
    std::vector<std::string> opened;
    std::optional<std::string> chosen;
};

// The root's members the window calls, answering as a logged-in root or not; only those, so its
// map is not held against the whole interface.
class FakeRoot : public platform::DispatchObject<FakeRoot> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IKyr7",
            {platform::bind<IKyr7::IsLoggedIn>([](FakeRoot& self) { return self.loggedIn; }),
             platform::bind<IKyr7::ShowLaserDialog>([](FakeRoot& self) {
                 ++self.laserShown;
                 return true;
             }),
             platform::bind<IKyr7::ShowScannerCalibDialog>([](FakeRoot& self) {
                 ++self.calibrationShown;
                 return true;
             })});
        return map;
    }
    bool loggedIn = false;
    int laserShown = 0;
    int calibrationShown = 0;
};

class HostCommandsTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        root.rootObject = ComPtr<platform::IDispatch>(fakeRoot);
    }
    ComPtr<FakeRoot> fakeRoot = platform::makeCom<FakeRoot>();
    FakeHostWindow window;
    std::vector<std::int32_t> dialogOwners;
    CHostCommandSite site{app, window, HostCommandDialogs{{c::kAbout, [this](std::int32_t owner) {
                                                               dialogOwners.push_back(owner);
                                                           }}}};
};

TEST_F(HostCommandsTest, EntriesAreEnabledByTheirRules) {
    const struct {
        std::int32_t id;
        bool loggedIn;
        bool projectActive;
        bool enabled;
    } cases[] = {
        {c::kNewProject, false, false, true},        {c::kSaveProject, false, false, false},
        {c::kSaveProject, false, true, true},        {c::kCloseProject, true, false, false},
        {c::kLaserControl, false, true, false},      {c::kLaserControl, true, false, true},
        {c::kStageControl, false, false, false},     {c::kMacros, false, false, true},
        {c::kKillMacros, false, false, true},        {c::kScannerCalibration, false, true, false},
        {c::kScannerCalibration, true, false, true},
    };
    std::int16_t success = 0;
    const auto document = app->NewProjectDocument(success);
    for (const auto& k : cases) {
        fakeRoot->loggedIn = k.loggedIn;
        window.active = k.projectActive ? document : nullptr;
        const HostCommand* command = FindHostCommand(k.id);
        ASSERT_NE(command, nullptr) << k.id;
        EXPECT_EQ(site.IsEnabled(*command), k.enabled) << command->text;
    }
}

TEST_F(HostCommandsTest, ADisabledEntryDoesNothingAndAnEnabledOneRuns) {
    EXPECT_FALSE(site.Run(c::kLaserControl));
    EXPECT_EQ(fakeRoot->laserShown, 0);
    fakeRoot->loggedIn = true;
    EXPECT_TRUE(site.Run(c::kLaserControl));
    EXPECT_EQ(fakeRoot->laserShown, 1);
    EXPECT_TRUE(site.Run(c::kScannerCalibration));
    EXPECT_EQ(fakeRoot->calibrationShown, 1);
    // Without a root nothing is logged in.
    root.rootObject = nullptr;
    EXPECT_FALSE(site.Run(c::kLaserControl));

    EXPECT_TRUE(site.Run(c::kAbout));
    EXPECT_EQ(dialogOwners, (std::vector<std::int32_t>{77}));
    EXPECT_FALSE(site.Run(4711)) << "no such entry";
}

TEST_F(HostCommandsTest, KillStopsTheRunningMacro) {
    const auto document =
        OpenSavedProject("Looping", "Sub Forever()\n    Do\n        DoEvents\n    Loop\nEnd Sub\n");
    host.onDoEvents = [&] {
        if (host.eventPumps == 2) {
            EXPECT_TRUE(site.Run(c::kKillMacros));
        }
    };
    document->SetRunning(true);
    EXPECT_EQ(document->ExecuteRun("Forever"), platform::macro::kExecutionInterrupted);
    document->SetRunning(false);
    EXPECT_EQ(host.eventPumps, 2);
}

TEST_F(HostCommandsTest, OpenShowsTheProjectInAWindowAndCloseAsksAboutAModifiedOne) {
    const std::string path = SavedProject("Opened");
    window.chosen = std::nullopt;
    EXPECT_TRUE(site.Run(c::kOpenProject));
    EXPECT_TRUE(window.opened.empty()) << "cancelled";
    window.chosen = path;
    EXPECT_TRUE(site.Run(c::kOpenProject));
    ASSERT_EQ(window.opened, (std::vector<std::string>{"Opened"}));
    ASSERT_NE(app->FindProjectByPath(path), nullptr);

    window.active->SetModifiedFlag(true);
    ui.answers = {platform::IDCANCEL, platform::IDNO};
    EXPECT_TRUE(site.Run(c::kCloseProject));
    EXPECT_NE(app->FindProjectByPath(path), nullptr) << "Cancel keeps it open";
    EXPECT_TRUE(site.Run(c::kCloseProject));
    EXPECT_EQ(app->FindProjectByPath(path), nullptr);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>(2, "Save this project:\nOpened")));
}

} // namespace
} // namespace kyr7vba

namespace kyr7vba {
namespace {

TEST_F(HostCommandsTest, TheModeEntriesSwitchEveryViewOfTheActiveProjectUnlessItRuns) {
    EXPECT_FALSE(site.Run(c::kDesignMode)) << "no project window";
    std::int16_t success = 0;
    window.active = app->NewProjectDocument(success);
    CProjectViewModel view(window.active, true);
    for (const std::int32_t id : {c::kPropertiesWindow, c::kPropertiesButton})
        EXPECT_FALSE(site.IsEnabled(*FindHostCommand(id))) << id;
    ASSERT_TRUE(site.Run(c::kDesignMode));
    EXPECT_TRUE(view.IsDesignMode());
    for (const std::int32_t id : {c::kPropertiesWindow, c::kPropertiesButton})
        EXPECT_TRUE(site.IsEnabled(*FindHostCommand(id))) << id;
    ASSERT_TRUE(site.Run(c::kToggleDesignMode));
    EXPECT_FALSE(view.IsDesignMode());

    window.active->SetRunning(true);
    ASSERT_TRUE(site.Run(c::kDesignMode));
    EXPECT_FALSE(view.IsDesignMode()) << "controls stay while the project's code runs";
    EXPECT_EQ(ui.beeps.size(), 1U);
    window.active->SetRunning(false);
}

// An editor window that only has its properties pane shown or not.
class PropertiesPaneEditor final : public IMacroEditorWindow {
public:
    void Show(bool) override {}
    bool IsShown() const override { return false; }
    void ShowProperties(bool show) override { m_shown = show; }
    bool PropertiesShown() const override { return m_shown; }
    void ShowItemProperties(const std::weak_ptr<IPropertiesItem>&) override {}
    void OpenMacro(platform::macro::MacroProject&, std::string_view) override {}
    void Pause(platform::macro::MacroProject& project) override {
        (void)project.resume(platform::macro::MacroProject::Resume::Continue);
    }
    void DebugOutput(std::string_view) override {}
    std::string ActiveProject() const override { return {}; }
    std::string ActiveModule() const override { return {}; }

private:
    bool m_shown = false;
};

TEST_F(HostCommandsTest, CheckMarksFollowTheActiveProjectsModeAndThePropertiesPane) {
    app->EditorLink().SetFactory([] { return std::make_unique<PropertiesPaneEditor>(); },
                                 [] { return false; });
    std::int16_t success = 0;
    const auto document = app->NewProjectDocument(success);
    const struct {
        bool projectActive;
        bool design;
        bool properties;
        std::int32_t id;
        bool checked;
    } cases[] = {
        {false, false, false, c::kNormalMode, false},
        {false, true, false, c::kDesignMode, false},
        {true, false, false, c::kNormalMode, true},
        {true, false, false, c::kDesignMode, false},
        {true, false, false, c::kToggleDesignMode, false},
        {true, true, false, c::kNormalMode, false},
        {true, true, false, c::kDesignMode, true},
        {true, true, false, c::kToggleDesignMode, true},
        {true, true, false, c::kPropertiesWindow, false},
        {true, true, true, c::kPropertiesWindow, true},
        {true, true, true, c::kMacros, false},
    };
    for (const auto& k : cases) {
        window.active = k.projectActive ? document : nullptr;
        document->SetDesignMode(k.design);
        app->EditorLink().ShowProperties(k.properties);
        const HostCommand* command = FindHostCommand(k.id);
        ASSERT_NE(command, nullptr) << k.id;
        EXPECT_EQ(site.IsChecked(*command), k.checked)
            << command->text << (k.design ? " in design mode" : " in normal mode");
    }
    // F4 toggles the pane and its mark.
    window.active = document;
    document->SetDesignMode(true);
    app->EditorLink().ShowProperties(false);
    ASSERT_TRUE(site.Run(c::kPropertiesWindow));
    EXPECT_TRUE(site.IsChecked(*FindHostCommand(c::kPropertiesWindow)));
    ASSERT_TRUE(site.Run(c::kPropertiesWindow));
    EXPECT_FALSE(site.IsChecked(*FindHostCommand(c::kPropertiesWindow)));
}

} // namespace
} // namespace kyr7vba
