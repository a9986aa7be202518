// The server's side of the macro editor, with a window that only records: made on first use,
// shown and hidden through VBE, handed the pauses of runs the frame carries out (and none when
// no person can attend to them), the macro ExecuteEdit opens and the macros' Debug.Print lines;
// and the editor's view of the open documents.
#include "project_fixture.h"

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/document_editor_projects.h>
#include <automation/macro-host/vbe_object.h>

#include <platform/automation/dispatch_client.h>
#include <platform/macro/run_error.h>

#include <algorithm>
#include <cctype>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::InvokeKind;
using platform::Variant;
using platform::macro::MacroProject;

class RecordingEditor final : public IMacroEditorWindow {
public:
    struct Log {
        int made = 0;
        bool shown = false;
        bool properties = false;
        std::vector<std::string> opened;
        std::vector<std::string> output;
        std::vector<std::string> pauses; // "Module.Procedure:line"
        std::vector<std::string> hidden; // "window", "properties", in the order asked
        std::function<void(MacroProject&)> onPause;
    };
    explicit RecordingEditor(Log& log) : m_log(log) { ++m_log.made; }

    void Show(bool show) override {
        if (!show)
            m_log.hidden.emplace_back("window");
        m_log.shown = show;
    }
    bool IsShown() const override { return m_log.shown; }
    void ShowProperties(bool show) override {
        if (!show)
            m_log.hidden.emplace_back("properties");
        m_log.properties = show;
    }
    bool PropertiesShown() const override { return m_log.properties; }
    void ShowItemProperties(const std::weak_ptr<IPropertiesItem>&) override {}
    void OpenMacro(MacroProject&, std::string_view macro) override {
        m_log.opened.emplace_back(macro);
        m_log.shown = true;
    }
    void Pause(MacroProject& project) override {
        const auto place = project.pausePlace();
        m_log.pauses.push_back(place->module + "." + place->procedure + ":" +
                               std::to_string(place->line));
        if (m_log.onPause)
            m_log.onPause(project);
        else
            (void)project.resume(MacroProject::Resume::Continue);
    }
    void DebugOutput(std::string_view line) override { m_log.output.emplace_back(line); }
    std::string ActiveProject() const override { return "Front"; }
    std::string ActiveModule() const override { return "Module1"; }

private:
    Log& m_log;
};

constexpr const char* kEditorLinkModule = R"(Sub Main()
    Debug.Print "before"
    Stop
    Debug.Print "after"
End Sub
)";

// VBE's members by name, as a macro reaches them.
platform::Expected<Variant> Get(const ComPtr<platform::IDispatch>& object, std::string_view name) {
    return platform::callByName(object, name);
}
platform::Status Put(const ComPtr<platform::IDispatch>& object, std::string_view name,
                     Variant value) {
    auto id = platform::dispIdOfName(object.get(), name);
    if (!id)
        return id.error();
    return platform::invokeDispatch(object.get(), *id, InvokeKind::PropertyPut, {std::move(value)})
        .status();
}

class MacroEditorLinkTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::int16_t success = 0;
        document = app->NewProjectDocument(success);
        ASSERT_TRUE(document->Project().addModule("Module1", kEditorLinkModule));
        document->SetModifiedFlag(false);
        app->SetEventsEnabled(true);
        app->Listeners().AddDialog(&events);
    }
    void TearDown() override {
        app->Listeners().RemoveDialog(&events);
        document = nullptr;
        ProjectTest::TearDown();
    }
    void InstallEditor() {
        app->EditorLink().SetFactory([this] { return std::make_unique<RecordingEditor>(log); },
                                     [this] { return person; });
    }
    // Runs the macro as a client's request does: posted, then carried out by the frame.
    void RequestAndServe(std::string_view macro) {
        ASSERT_EQ(document->RequestRun(macro), 1);
        (void)queue.processPending();
        (void)queue.processPending(); // the events the run threw
    }

    RecordingEditor::Log log;
    bool person = true;
    ComPtr<CKyr7VbaDoc> document;
    test_support::EventLog events;
};

TEST_F(MacroEditorLinkTest, TheVbeTableServesEveryRowByNameInAnyCase) {
    ASSERT_TRUE(CVbeObject::dispatchMap().validate());
    const ComPtr<platform::IDispatch> vbe(CVbeObject::Create(app));
    std::vector<platform::DispId> ids;
    for (const platform::MemberInfo* row : IKyr7VbaEditor::kRows) {
        std::string shouted(row->name);
        std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_EQ(platform::dispIdOfName(vbe.get(), shouted).value(), row->id);
        EXPECT_TRUE(Get(vbe, row->name)) << row->name;
        ids.push_back(row->id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(MacroEditorLinkTest, WithoutAnEditorStopEndsTheRunAndVbeShowsNothing) {
    const auto vbe = CVbeObject::Create(app);
    vbe->SetVisible(true);
    EXPECT_FALSE(vbe->GetVisible());
    EXPECT_EQ(vbe->GetActiveProject(), "");
    RequestAndServe("Main");
    EXPECT_EQ(host.output(), "before");
}

TEST_F(MacroEditorLinkTest, TheWindowIsMadeOnFirstUseAndVbeShowsAndHidesIt) {
    InstallEditor();
    EXPECT_EQ(log.made, 0);
    const ComPtr<platform::IDispatch> vbe(CVbeObject::Create(app));
    ASSERT_TRUE(Put(vbe, "VISIBLE", Variant(true)));
    EXPECT_EQ(log.made, 1);
    EXPECT_TRUE(log.shown);
    EXPECT_EQ(Get(vbe, "Visible").value(), Variant(true));
    EXPECT_EQ(Get(vbe, "activeproject").value(), Variant(std::string("Front")));
    EXPECT_EQ(Get(vbe, "ActiveModule").value(), Variant(std::string("Module1")));
    const platform::Status refused = Put(vbe, "ActiveProject", Variant(std::string("Other")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.code(), kSetNotSupported);
    ASSERT_TRUE(Put(vbe, "Visible", Variant(false)));
    EXPECT_FALSE(log.shown);
    app->EditorLink().ShowProperties(true);
    EXPECT_TRUE(app->EditorLink().ArePropertiesShown());
    EXPECT_EQ(log.made, 1);
    // Once the server has gone the object answers as without an editor.
    const auto kept = CVbeObject::Create(app);
    app->ExitInstance();
    EXPECT_FALSE(kept->GetVisible());
    ASSERT_TRUE(app->InitInstance(store, &ui));
}

TEST_F(MacroEditorLinkTest, ARunTheFrameCarriesOutPausesInTheEditorAndEndsAsAlways) {
    InstallEditor();
    log.onPause = [&](MacroProject& project) {
        EXPECT_EQ(&project, &document->Project());
        EXPECT_TRUE(document->IsRunning());
        EXPECT_EQ(host.output(), "before");
        (void)project.resume(MacroProject::Resume::Continue);
    };
    RequestAndServe("Main");
    EXPECT_EQ(log.pauses, std::vector<std::string>{"Module1.Main:3"});
    EXPECT_EQ(host.output(), "before|after");
    EXPECT_EQ(log.output, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(std::count(events.numbers.begin(), events.numbers.end(),
                         static_cast<std::int32_t>(enumEvent::eEventMacroStopped)),
              1);
}

TEST_F(MacroEditorLinkTest, ResetFromThePauseEndsTheRunInterrupted) {
    InstallEditor();
    log.onPause = [](MacroProject& project) { (void)project.resume(MacroProject::Resume::Reset); };
    document->SetRunning(true);
    EXPECT_EQ(document->ExecuteRun("Main"), platform::macro::kExecutionInterrupted);
    document->SetRunning(false);
    EXPECT_EQ(host.output(), "before");
    EXPECT_TRUE(ui.boxes.empty()) << "a broken run shows no error";
}

TEST_F(MacroEditorLinkTest, WithoutAPersonNoRunIsHeld) {
    InstallEditor();
    person = false;
    ASSERT_TRUE(document->Project().toggleBreakPoint("Module1", 2));
    RequestAndServe("Main");
    EXPECT_TRUE(log.pauses.empty());
    EXPECT_EQ(log.made, 0);
    EXPECT_EQ(host.output(), "before"); // Stop ended it as it does without a debugger
}

TEST_F(MacroEditorLinkTest, EditAndStepOpenTheEditor) {
    InstallEditor();
    EXPECT_EQ(document->ExecuteEdit("Main"), 0);
    EXPECT_EQ(log.opened, std::vector<std::string>{"Main"});
    EXPECT_TRUE(log.shown);
    document->RequestStep("Main");
    (void)queue.processPending();
    // Held at the first statement; Continue from there stops once more at Stop.
    EXPECT_EQ(log.pauses, (std::vector<std::string>{"Module1.Main:2", "Module1.Main:3"}));
}

TEST_F(MacroEditorLinkTest, ARecordingHidesThePropertiesThenTheWindowWhenShownAndMakesNone) {
    InstallEditor();
    const auto record = [&] {
        ASSERT_EQ(document->RequestRecordStart("", "Fresh", ""), 1);
        (void)queue.processPending();
        ASSERT_TRUE(app->IsRecording());
        document->RequestRecordCancel();
        (void)queue.processPending();
    };
    record();
    EXPECT_EQ(log.made, 0);
    app->EditorLink().ShowEditor(true);
    record();
    EXPECT_EQ(log.hidden, std::vector<std::string>{"window"});
    app->EditorLink().ShowEditor(true);
    app->EditorLink().ShowProperties(true);
    record();
    EXPECT_EQ(log.hidden, (std::vector<std::string>{"window", "properties", "window"}));
    EXPECT_FALSE(app->EditorLink().IsEditorShown());
    EXPECT_FALSE(app->EditorLink().ArePropertiesShown());
    EXPECT_EQ(log.made, 1);
}

TEST_F(MacroEditorLinkTest, TheEditorSeesTheOpenDocumentsAndChangesThemAsTheDocumentsDo) {
    CDocumentEditorProjects projects(app);
    auto second = OpenSavedProject("Second", "Sub Other()\n    Debug.Print \"other\"\nEnd Sub\n");
    std::vector<platform::macro::EditorProject> open = projects.projects();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].project, &document->Project());
    EXPECT_EQ(open[1].title, "Second");
    EXPECT_FALSE(open[1].modified);

    ASSERT_TRUE(projects.setSource(second->Project(), "Module1",
                                   "Sub Other()\n    Debug.Print \"changed\"\nEnd Sub\n"));
    EXPECT_TRUE(second->IsModified());
    projects.run(second->Project(), "Other", false);
    EXPECT_EQ(host.output(), "") << "posted, not run inside the call";
    (void)queue.processPending();
    EXPECT_EQ(host.output(), "changed");

    const platform::macro::LineResult line = projects.executeLine(second->Project(), "? 6 * 7");
    EXPECT_TRUE(line.ok());
    EXPECT_EQ(host.printed.back(), " 42 ");
    EXPECT_FALSE(second->IsRunning());

    app->CloseProject(second);
    EXPECT_EQ(projects.projects().size(), 1u);
    EXPECT_FALSE(projects.save(second->Project()));
}

} // namespace
} // namespace kyr7vba
