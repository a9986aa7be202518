// The "Macro Control" window's logic on a fake macro host: the project list and the current
// project of page 0, its project, macro and recording commands, and the button assignments of
// page 1, which go to the Tools object at once.
#include <user-interface/shell/macros_form_model.h>

#include <user-interface/shell/tests/fake_macro_host.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using test_support::FakeMacroHost;
using Project = kyr7vba::IKyr7VbaProject;
using Strings = std::vector<std::string>;

class FormHostDouble : public IMacrosFormHost {
public:
    std::optional<std::string> ChooseProjectFile(const std::string& folder) override {
        folders.push_back(folder);
        if (files.empty())
            return std::nullopt;
        auto file = files.front();
        files.pop_front();
        return file;
    }
    bool IsMainWindowVisible(EventForm window) override { return visible.count(window) != 0; }
    void FillMacroFrame(EventForm window) override { filled.push_back(window); }

    std::deque<std::optional<std::string>> files;
    Strings folders;
    std::set<EventForm> visible;
    std::vector<EventForm> filled;
};

class MacrosFormModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.kyr7App = Object(host.app);
        state.kyr7Tools = Object(host.tools);
        state.kyr7Info = Object(host.info);
        state.kyr7Constants = Object(host.constants);
    }
    // What the Tools object was asked, as "member(index)" or "member(index)=value".
    Strings ButtonCalls() const {
        Strings calls;
        for (const auto& call : *host.log) {
            if (call.object != host.tools.get())
                continue;
            const char* name = call.id == IKyr7Tools::MacroButtonCaption.id  ? "Caption"
                               : call.id == IKyr7Tools::MacroButtonPath.id   ? "Path"
                               : call.id == IKyr7Tools::MacroButtonName.id   ? "Name"
                               : call.id == IKyr7Tools::MacroButtonDelete.id ? "Delete"
                                                                             : "?";
            std::string text =
                std::string(name) + "(" + call.args.at(0).toString().valueOr("") + ")";
            if (call.kind == platform::InvokeKind::PropertyPut)
                text += "=" + call.args.at(1).toString().valueOr("");
            calls.push_back(text);
        }
        return calls;
    }

    FakeMacroHost host;
    ShellState state;
    test_support::RecordingUi ui;
    Tools tools{state, ui};
    FormHostDouble formHost;
    MacrosFormModel model{state, tools, formHost};
};

TEST_F(MacrosFormModelTest,
       TheLoadListsSixteenButtonsOrTwelveWithoutRecordingOnACorrelationOnlySystem) {
    model.Load();
    EXPECT_EQ(model.View().buttons.size(), 16u);
    EXPECT_EQ(model.View().buttons.front(), "Button1");
    EXPECT_EQ(model.View().buttons.back(), "Button16");
    EXPECT_TRUE(model.View().recordingEnabled);
    EXPECT_EQ(model.View().button, -1);
    EXPECT_EQ(model.View().buttonText, "<Nothing>");
    EXPECT_EQ(model.View().page, 0);
    EXPECT_TRUE(state.open.macrosForm);

    host.CorrelationOnly();
    model.Load();
    EXPECT_EQ(model.View().buttons,
              (Strings{"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                       "Button8", "Button9", "Button10", "Button11", "Button12"}));
    EXPECT_FALSE(model.View().recordingEnabled);
}

TEST_F(MacrosFormModelTest, ProjectsAreListedByTitleAndTheSelectedOneListsItsMacros) {
    host.app->AddFile("/macros/a.kvb", "Alpha", {"One", "Two"});
    host.app->AddFile("/macros/b.kvb", "Beta", {"Three"});
    host.app->open = {host.app->files.at("/macros/a.kvb"), host.app->files.at("/macros/b.kvb")};
    model.Load();
    EXPECT_EQ(model.View().titles, (Strings{"Alpha", "Beta"}));
    EXPECT_EQ(model.View().title, 0);
    EXPECT_EQ(model.View().macros, (Strings{"One", "Two"}));
    EXPECT_EQ(model.View().macro, 0);

    model.SelectTitle(1);
    EXPECT_EQ(model.View().macros, Strings{"Three"});
    model.RunMacro();
    model.SelectMacro(0);
    model.StepMacro();
    EXPECT_EQ(host.app->files.at("/macros/b.kvb")->runs, Strings{"Three"});
    EXPECT_TRUE(host.app->files.at("/macros/a.kvb")->runs.empty());

    // "Unload" of the one project left empties both lists.
    model.UnloadProject();
    EXPECT_EQ(model.View().titles, Strings{"Alpha"});
    model.UnloadProject();
    EXPECT_TRUE(model.View().titles.empty());
    EXPECT_TRUE(model.View().macros.empty());
    EXPECT_EQ(model.View().title, -1);
    model.RunMacro(); // without a current project: nothing
}

TEST_F(MacrosFormModelTest, NewAndLoadSelectTheirProjectAndAFailedLoadSaysSoWithTheFile) {
    host.app->AddFile("/macros/c.kvb", "Gamma", {"Main"});
    model.Load();
    model.NewProject();
    EXPECT_EQ(model.View().titles, Strings{"Kyr102030"});
    EXPECT_EQ(model.View().title, 0);

    formHost.files = {"/macros/c.kvb", "/macros/broken.kvb", std::nullopt};
    model.LoadProject();
    EXPECT_EQ(formHost.folders.back(), "/macros") << "the dialog opens in ProjectFilePath";
    EXPECT_EQ(model.View().titles, (Strings{"Kyr102030", "Gamma"}));
    EXPECT_EQ(model.View().title, 1);
    EXPECT_EQ(model.View().macros, Strings{"Main"});

    model.LoadProject();
    EXPECT_EQ(ui.shown, Strings{"error: Can't load Macro Project|/macros/broken.kvb"});
    EXPECT_EQ(model.View().titles.size(), 2u) << "the lists stay";
    model.RunMacro();
    EXPECT_TRUE(host.app->files.at("/macros/c.kvb")->runs.empty()) << "no current project now";

    ui.shown.clear();
    host.log->clear();
    model.LoadProject(); // cancelled
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(host.CallsTo(*host.app),
              std::vector<platform::DispId>{kyr7vba::IKyr7Application::ProjectFilePath.id});
}

TEST_F(MacrosFormModelTest, RecordingNeedsAProjectAndStopListsTheMacrosBeforeItEnds) {
    model.Load();
    model.StartRecording("Rec1");
    EXPECT_EQ(ui.shown, Strings{"info: No loaded macro projects.|"});

    model.NewProject();
    const auto& project = host.app->open.front();
    model.StartRecording("Rec1");
    EXPECT_EQ(project->recording, "Rec1");
    host.log->clear();
    model.StopRecording(true);
    const auto calls = host.CallsTo(*project);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), Project::MacroNumber.id) << "the list is refreshed first";
    EXPECT_EQ(calls.back(), Project::MacroRecordEnd.id);
    EXPECT_EQ(host.log->back().args.at(0).toI4().valueOr(-1), 1) << "Edit On Stop";
    EXPECT_TRUE(model.View().macros.empty()) << "listed at the next refresh";
    model.SelectTitle(0);
    EXPECT_EQ(model.View().macros, Strings{"Rec1"});
}

TEST_F(MacrosFormModelTest, AButtonReadsAndWritesTheValuesOfItsIndex) {
    host.app->AddFile("/macros/a.kvb", "Alpha", {"One", "Two"});
    host.tools->Assign(0, "Focus", "/macros/a.kvb", "Two");
    model.Load();
    host.log->clear();
    model.SelectButton(0);
    EXPECT_EQ(model.View().buttonProject, "Alpha");
    EXPECT_EQ(model.View().buttonMacros, (Strings{"One", "Two"}));
    EXPECT_EQ(model.View().buttonMacro, "Two");
    EXPECT_EQ(model.View().buttonCaption, "Focus");
    EXPECT_EQ(host.tools->registry.at("Macro0Name"), "Two") << "the stored macro stays";
    EXPECT_EQ(ButtonCalls(),
              (Strings{"Path(0)", "Name(0)", "Name(0)=One", "Name(0)=Two", "Caption(0)"}));

    // Every change of the caption box is written at once.
    host.log->clear();
    model.SetButtonCaption("A");
    model.SetButtonCaption("Ab");
    EXPECT_EQ(ButtonCalls(), (Strings{"Caption(0)=A", "Caption(0)=Ab"}));
    model.ChooseButtonMacro(0);
    EXPECT_EQ(host.tools->registry.at("Macro0Name"), "One");

    // "..." assigns another project; its first macro becomes the button's.
    host.app->AddFile("/macros/b.kvb", "Beta", {"Three"});
    formHost.files = {"/macros/b.kvb", "/macros/none.kvb"};
    model.ChooseButtonFile();
    EXPECT_EQ(host.tools->registry.at("Macro0File"), "/macros/b.kvb");
    EXPECT_EQ(host.tools->registry.at("Macro0Name"), "Three");
    EXPECT_EQ(model.View().buttonProject, "Beta");
    model.ChooseButtonFile();
    EXPECT_EQ(ui.shown, Strings{"error: Can't load Macro Project|/macros/none.kvb"});
    EXPECT_EQ(host.tools->registry.at("Macro0File"), "/macros/b.kvb");
}

TEST_F(MacrosFormModelTest, AButtonWhoseProjectIsGoneShowsNothingAndKeepsItsValuesUntilDelete) {
    host.tools->Assign(7, "Gone", "/macros/gone.kvb", "Main");
    model.Load();
    model.SelectButton(7);
    EXPECT_EQ(model.View().buttonProject, "");
    EXPECT_EQ(model.View().buttonCaption, "");
    EXPECT_TRUE(model.View().buttonMacros.empty());
    EXPECT_EQ(host.tools->registry.size(), 3u);

    model.DeleteButton();
    EXPECT_TRUE(host.tools->registry.empty());
    EXPECT_EQ(host.tools->deletions, 1);
}

TEST_F(MacrosFormModelTest, DeletingAMacroRefreshesBothListsAndShowsTheButtonAgain) {
    const auto project = host.app->AddFile("/macros/a.kvb", "Alpha", {"One", "Two"});
    host.app->open = {project};
    host.tools->Assign(2, "Two", "/macros/a.kvb", "Two");
    model.Load();
    model.SelectButton(2);
    model.SelectMacro(1);
    model.DeleteMacro();
    EXPECT_EQ(project->macros, Strings{"One"});
    EXPECT_EQ(model.View().macros, Strings{"One"});
    EXPECT_EQ(model.View().buttonMacros, Strings{"One"});
    // The refilled list chose its first macro for the button, which shows it.
    EXPECT_EQ(model.View().buttonMacro, "One");
    EXPECT_EQ(host.tools->registry.at("Macro2Name"), "One");
}

TEST_F(MacrosFormModelTest, ApplyRefreshesOnlyTheVisibleMainWindowsAndTheUnloadTheExpertOne) {
    model.Load();
    formHost.visible = {EventForm::FcsExpertMainFrm};
    model.Apply();
    EXPECT_EQ(formHost.filled, std::vector<EventForm>{EventForm::FcsExpertMainFrm});
    formHost.visible = {EventForm::ExpertMainFrm, EventForm::FcsExpertMainFrm};
    formHost.filled.clear();
    model.Apply();
    EXPECT_EQ(formHost.filled,
              (std::vector<EventForm>{EventForm::ExpertMainFrm, EventForm::FcsExpertMainFrm}));

    formHost.filled.clear();
    model.Unloaded();
    EXPECT_EQ(formHost.filled, std::vector<EventForm>{EventForm::ExpertMainFrm});
    EXPECT_FALSE(state.open.macrosForm);
}

} // namespace
} // namespace kyr710
