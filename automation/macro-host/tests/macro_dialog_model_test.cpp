// The Macros dialog's model over open projects: what its lists and buttons show for each name,
// the description stored as it is typed, Create and Delete while it stays open, and what Run,
// Step Into and Cancel start once it has closed.
#include <automation/macro-host/macro_dialog_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/tests/project_fixture.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using Strings = std::vector<std::string>;

constexpr const char* kTools = "Sub Zeta()\n"
                               "    Debug.Print \"zeta\"\n"
                               "End Sub\n"
                               "Sub Main()\n"
                               "    '@Description: Prints main\n"
                               "    Debug.Print \"main \" & Shared\n"
                               "End Sub\n";
constexpr const char* kOthers = "Public Shared As Integer\n"
                                "Sub alpha()\n"
                                "    Shared = Shared + 1\n"
                                "    MsgBox \"counted\"\n"
                                "End Sub\n"
                                "Sub WithArgument(x As Integer)\n"
                                "End Sub\n";

class MacroDialogModelTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        app->SetEventsEnabled(true);
        app->Listeners().AddDialog(&events);
        document = OpenSavedProject("Beta", kTools);
        ASSERT_TRUE(document->Project().addModule("Module2", kOthers));
        other = OpenSavedProject("alpha", "Sub Only()\nEnd Sub\n");
    }
    void TearDown() override {
        app->Listeners().RemoveDialog(&events);
        ProjectTest::TearDown();
    }
    bool Heard(std::int32_t number) {
        queue.processPending();
        return std::count(events.numbers.begin(), events.numbers.end(), number) > 0;
    }

    test_support::EventLog events;
    ComPtr<CKyr7VbaDoc> document;
    ComPtr<CKyr7VbaDoc> other;
};

TEST_F(MacroDialogModelTest, ListsSortedProjectsModulesAndTheMacrosOfTheChosenModule) {
    CMacroDialogModel model(app);
    EXPECT_EQ(model.Projects(), (Strings{"alpha", "Beta"}));
    EXPECT_EQ(model.ProjectName(), "alpha");
    EXPECT_EQ(model.Macros(), (Strings{"Only"}));

    ASSERT_TRUE(model.SelectProject("beta"));
    EXPECT_EQ(model.Modules(), (Strings{kAllStandardModules, "Module1", "Module2"}))
        << "the document module is no macro container";
    EXPECT_EQ(model.Macros(), (Strings{"alpha", "Main", "Zeta"}));
    EXPECT_EQ(model.MacroName(), "alpha") << "the first entry is chosen";

    model.SelectModule("Module1");
    EXPECT_EQ(model.Macros(), (Strings{"Main", "Zeta"}));
    model.SetMacroName("alpha");
    EXPECT_TRUE(model.Buttons().create) << "alpha is not a macro of Module1";
}

TEST_F(MacroDialogModelTest, ButtonsAndDescriptionFollowTheMacroName) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    const struct {
        const char* name;
        MacroDialogButtons buttons;
        const char* description;
    } cases[] = {
        {"Main", {true, true, true, false, true, kMacroDlgRun}, "Prints main"},
        {"Zeta", {true, true, true, false, true, kMacroDlgRun}, ""},
        {"Fresh", {false, false, false, true, false, kMacroDlgCreate}, ""},
        {"main", {false, false, false, true, false, kMacroDlgCreate}, ""}, // letter case counts
        {"WithArgument", {false, false, false, true, false, kMacroDlgCreate}, ""},
        {"", {false, false, false, false, false, kMacroDlgCancel}, ""},
    };
    for (const auto& c : cases) {
        model.SetMacroName(c.name);
        EXPECT_EQ(model.Buttons(), c.buttons) << c.name;
        EXPECT_EQ(model.Description(), c.description) << c.name;
    }
}

TEST_F(MacroDialogModelTest, AnUnknownProjectTitleBeepsAndKeepsTheLists) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SelectModule("Module2");
    EXPECT_FALSE(model.SelectProject("Gamma"));
    EXPECT_EQ(ui.beeps, (std::vector<unsigned>{platform::MB_ICONERROR}));
    EXPECT_EQ(model.ProjectName(), "Beta");
    EXPECT_EQ(model.ModuleName(), "Module2");
    EXPECT_EQ(model.Macros(), (Strings{"alpha"}));
}

TEST_F(MacroDialogModelTest, ATypedDescriptionIsStoredAtOnceAndALineBreakIsRefused) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SetMacroName("Zeta");
    document->SetModifiedFlag(false);
    EXPECT_EQ(model.CancelCaption(), kCancelCaption);

    EXPECT_FALSE(model.SetDescription("two\r\nlines"));
    EXPECT_EQ(ui.Texts(), (Strings{"A macro description is one line of text."}));
    EXPECT_EQ(*document->Project().description("Zeta"), "");
    EXPECT_EQ(model.CancelCaption(), kCancelCaption);

    EXPECT_TRUE(model.SetDescription("Prints zeta"));
    EXPECT_EQ(*document->Project().description("Zeta"), "Prints zeta");
    EXPECT_EQ(model.CancelCaption(), kCloseCaption);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MacroDialogModelTest, CreateMakesTheMacroWithItsDescriptionOrShowsWhyNot) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SelectModule("Module2");
    model.SetMacroName("Fresh");
    EXPECT_TRUE(model.SetDescription("New one"));
    EXPECT_TRUE(document->Project().macroNames().size() == 3) << "nothing is made while typing";
    ASSERT_TRUE(model.Create());
    EXPECT_EQ(*document->Project().description("Fresh"), "New one");
    EXPECT_NE(document->Project().moduleSource("Module2")->find("Sub Fresh()"), std::string::npos);

    // A name a procedure of another letter case holds: the engine's reason, the dialog stays.
    model.SetMacroName("zeta");
    ASSERT_TRUE(model.Buttons().create);
    EXPECT_FALSE(model.Create());
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_NE(ui.boxes[0].text.find("exists already"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(model.MacroName(), "zeta");
}

TEST_F(MacroDialogModelTest, CreateUnderAllModulesGoesToTheFirstStandardModuleOrTheDefaultOne) {
    std::int16_t success = 0;
    const auto empty = app->NewProjectDocument(success);
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject(empty->GetTitle()));
    EXPECT_EQ(model.Macros(), Strings{});
    model.SetMacroName("First");
    ASSERT_TRUE(model.Create());
    EXPECT_TRUE(empty->Project().moduleSource("NewMacros").has_value());

    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SetMacroName("Second");
    ASSERT_TRUE(model.Create());
    EXPECT_NE(document->Project().moduleSource("Module1")->find("Sub Second()"), std::string::npos);
}

TEST_F(MacroDialogModelTest, DeletingTheOnlyMacroEmptiesTheListAndClearsOnlyThisProjectsButtons) {
    const CTools& tools = *app->Tools();
    const std::string path = other->GetPathName();
    const struct {
        std::string path;
        const char* macro;
    } buttons[] = {{path, "Only"}, {document->GetPathName(), "Only"}, {path, "Other"}};
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(tools.SetMacroButtonPath(i, buttons[i].path));
        ASSERT_TRUE(tools.SetMacroButtonName(i, buttons[i].macro));
    }
    CMacroDialogModel model(app);
    ASSERT_EQ(model.ProjectName(), "alpha");
    ui.answers = {platform::IDNO, platform::IDYES};
    EXPECT_FALSE(model.Delete()) << "No keeps it";
    EXPECT_EQ(model.Macros(), (Strings{"Only"}));
    EXPECT_TRUE(model.Delete());
    EXPECT_EQ(model.Macros(), Strings{});
    EXPECT_EQ(model.MacroName(), "");
    EXPECT_EQ(model.Buttons(), MacroDialogButtons{});
    EXPECT_EQ(tools.GetMacroButtonName(0), "");
    EXPECT_EQ(tools.GetMacroButtonName(1), "Only") << "another project's file";
    EXPECT_EQ(tools.GetMacroButtonName(2), "Other") << "another macro";
}

TEST_F(MacroDialogModelTest, RunIsCountedWhateverTheSettingSaysAndEndsWithEvent1000) {
    ASSERT_TRUE(app->Tools()->SetLong("Kyr7Vba\\Settings", "DisableStopThread", 1));
    ASSERT_TRUE(app->HostSettings()->Load());
    std::vector<std::int32_t> countsSeen;
    host.onMsgBox = [&](std::string_view) {
        countsSeen.push_back(app->StopThread().RunningCount());
    };
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SelectModule("Module2");
    model.SetMacroName("alpha");
    model.CarryOut(kMacroDlgRun);
    EXPECT_EQ(countsSeen, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(app->StopThread().RunningCount(), 0);
    EXPECT_TRUE(Heard(enumEvent::eEventMacroStopped));

    model.SelectModule("Module1");
    model.SetMacroName("Main");
    model.CarryOut(kMacroDlgRun);
    EXPECT_EQ(host.printed, (Strings{"main 1"})) << "the module's run sees the other module";
}

TEST_F(MacroDialogModelTest, StepIntoStepsTheFirstStatementAndClearsTheSwitchAfterwards) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SetMacroName("Zeta");
    model.CarryOut(kMacroDlgStepInto);
    ASSERT_FALSE(host.steps.empty());
    EXPECT_EQ(host.steps.front(), "Module1.Zeta:2");
    EXPECT_EQ(host.printed, (Strings{"zeta"}));
    host.steps.clear();
    model.CarryOut(kMacroDlgRun);
    EXPECT_TRUE(host.steps.empty()) << "the single-step switch is off again";
}

TEST_F(MacroDialogModelTest, CancelAfterChangesStartsNothingAndFilesNoEvent1000) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SetMacroName("Zeta");
    EXPECT_TRUE(model.SetDescription("changed"));
    model.CarryOut(kMacroDlgCancel);
    EXPECT_TRUE(host.printed.empty());
    EXPECT_FALSE(Heard(enumEvent::eEventMacroStopped));
}

TEST_F(MacroDialogModelTest, AProjectClosedWhileTheDialogIsOpenIsNoLongerTouched) {
    CMacroDialogModel model(app);
    ASSERT_TRUE(model.SelectProject("Beta"));
    model.SetMacroName("Zeta");
    app->CloseProject(document);
    document.reset();
    EXPECT_FALSE(model.Create());
    EXPECT_FALSE(model.Delete());
    model.CarryOut(kMacroDlgRun);
    EXPECT_TRUE(host.printed.empty());
}

} // namespace
} // namespace kyr7vba
