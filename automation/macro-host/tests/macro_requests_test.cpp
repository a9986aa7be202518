// Macro requests: checked by the document, carried out later by the main frame on the queue's
// thread, the project found again by its title; lines run one after the other, never inside
// each other; a run ends with event 1000.
#include "project_fixture.h"

#include <automation/interface/kyr7vba_frame_messages.h>
#include <automation/macro-host/main_frame.h>
#include <automation/object-model/common/server_functions.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;

constexpr const char* kModule = R"(Public Count As Long
Sub Main()
    Count = Count + 1
    Debug.Print "main " & Count
End Sub
Sub Ask()
    MsgBox "asking"
    Debug.Print "asked"
End Sub
Sub Steps()
    Debug.Print "one"
    Debug.Print "two"
End Sub
)";

class MacroRequestsTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        app->SetEventsEnabled(true);
        app->Listeners().AddDialog(&events);
    }
    void TearDown() override {
        app->Listeners().RemoveDialog(&events);
        ProjectTest::TearDown();
    }
    ComPtr<CKyr7VbaDoc> OpenProject(const std::string& title) {
        return OpenSavedProject(title, kModule);
    }
    int Handle(std::uint32_t message, std::string_view title, std::string_view macro) {
        return app->MainFrame().OnRequestMessage(
            message, 0, std::make_unique<MacroRequest>(title, "", macro, ""));
    }

    test_support::EventLog events;
};

TEST_F(MacroRequestsTest, ARunIsHandledLaterByTitleInAnyCaseAndEndsWithEvent1000) {
    const auto document = OpenProject("Scans");
    EXPECT_EQ(document->RequestRun("Main"), 1);
    EXPECT_TRUE(host.printed.empty()) << "not inside the request";
    queue.processPending();
    queue.processPending();
    EXPECT_EQ(host.output(), "main 1");
    EXPECT_EQ(events.numbers, std::vector<std::int32_t>{1000});
    EXPECT_FALSE(document->IsRunning());

    const struct {
        std::string title;
        std::string macro;
        int result;
        const char* printed;
    } cases[] = {
        {"SCANS", "Main", 1, "main 2"},
        {"scans", "Other", 1, ""}, // the project is there; a missing macro ends silently
        {"Elsewhere", "Main", 0, ""},
        {std::string(600, 'S'), "Main", 0, ""},
        {"Scans", "main", 1, ""}, // macro names compare exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.substr(0, 20) + "." + c.macro);
        host.printed.clear();
        events.numbers.clear();
        EXPECT_EQ(Handle(WM_VBA_MACRO_RUN, c.title, c.macro), c.result);
        queue.processPending();
        EXPECT_EQ(host.output(), c.printed);
        EXPECT_EQ(events.numbers.size(), std::string(c.printed).empty() ? 0u : 1u);
    }
}

TEST_F(MacroRequestsTest, ARunOfAProjectClosedBeforeItsTurnDoesNothing) {
    const auto document = OpenProject("Closing");
    ASSERT_EQ(document->RequestRun("Main"), 1);
    app->CloseProject(document);
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.processPending();
    queue.processPending();
    EXPECT_TRUE(host.printed.empty());
    EXPECT_TRUE(events.numbers.empty()) << "no event 1000";
    EXPECT_EQ(Handle(WM_VBA_MACRO_RUN, "Closing", "Main"), 0);
}

TEST_F(MacroRequestsTest, RequestsForMissingMacrosAreRefusedWithABoxAndNothingPosted) {
    const auto document = OpenProject("Refusals");
    const struct {
        const char* what;
        std::function<void()> request;
        const char* box;
    } cases[] = {
        {"run", [&] { EXPECT_EQ(document->RequestRun("Missing"), 0); }, "Macro not exist!"},
        {"edit", [&] { document->RequestEdit("Missing"); }, "Macro not exist!"},
        {"step", [&] { document->RequestStep("Missing"); }, "Macro not exist!"},
        {"delete", [&] { document->DeleteMacro("Missing"); }, "Macro not exist!"},
        {"record", [&] { EXPECT_EQ(document->RequestRecordStart("", "Main", ""), 0); },
         "Macro allready exist!"},
        {"record under a name that is no identifier",
         [&] { EXPECT_EQ(document->RequestRecordStart("", "Scan 2", ""), 0); },
         "'Scan 2' is no macro name: a name begins with a letter and holds letters, digits and "
         "\"_\" only."},
        {"empty line", [&] { document->RequestExecuteLine(""); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        c.request();
        EXPECT_EQ(queue.pendingCount(), 0u);
        if (c.box) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.box);
            EXPECT_EQ(ui.boxes[0].type & (kMessageBoxTopmost | kMessageBoxForeground),
                      kMessageBoxTopmost | kMessageBoxForeground);
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }

    // While a recording runs a new one is not even checked.
    ASSERT_EQ(document->RequestRecordStart("", "Fresh", ""), 1);
    queue.processPending();
    ASSERT_TRUE(app->IsRecording());
    ui.boxes.clear();
    EXPECT_EQ(document->RequestRecordStart("", "Main", ""), 0);
    EXPECT_EQ(document->RequestRecordStart("", "Other", ""), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(queue.pendingCount(), 0u);
    document->RequestRecordCancel();
    queue.processPending();
    EXPECT_FALSE(app->IsRecording());
    EXPECT_FALSE(document->MacroExist("Fresh"));
}

TEST_F(MacroRequestsTest, LinesPostedWhileALineShowsABoxRunAfterItInPostingOrder) {
    const auto document = OpenProject("Lines");
    host.onMsgBox = [&](std::string_view prompt) {
        if (prompt != "first")
            return;
        document->RequestExecuteLine("Debug.Print \"second\"");
        document->RequestExecuteLine("Debug.Print \"third\"");
        queue.processPending(); // the box keeps the queue running
        EXPECT_TRUE(host.printed.empty()) << "no line inside another";
    };
    document->RequestExecuteLine("MsgBox \"first\"");
    queue.processPending();
    EXPECT_EQ(host.messages, std::vector<std::string>{"first"});
    EXPECT_EQ(host.output(), "second|third");
}

TEST_F(MacroRequestsTest, ALineOfAClosedProjectIsDroppedAndTheNextOneRuns) {
    const auto gone = OpenProject("Gone");
    const auto kept = OpenProject("Kept");
    gone->RequestExecuteLine("Debug.Print \"gone\"");
    kept->RequestExecuteLine("Debug.Print \"kept\" & Count");
    app->CloseProject(gone);
    queue.processPending();
    EXPECT_EQ(host.output(), "kept0");
}

TEST_F(MacroRequestsTest, LinesThatDoNotParseFailOrAreTooLongAreToldAndRunNothing) {
    const auto document = OpenProject("Lines");
    const struct {
        std::string line;
        const char* box;
        const char* printed;
    } cases[] = {
        {"Debug.Print Count + 1", nullptr, " 1 "},
        {"Count = Count + 5", nullptr, ""},
        {"Debug.Print (", "Unable to parse expression.", ""},
        {"Debug.Print 1 / 0", "Unable to execute expression.", ""},
        // 511 characters are kept; what is longer is refused rather than run cut short.
        {"Debug.Print \"" + std::string(497, 'x') + "\"", nullptr, nullptr},
        {"Debug.Print \"" + std::string(498, 'x') + "\"", "Unable to parse expression.", ""},
        {"Debug.Print Count", nullptr, " 5 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 30));
        host.printed.clear();
        ui.boxes.clear();
        document->RequestExecuteLine(c.line);
        queue.processPending();
        EXPECT_EQ(ui.Texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        if (c.printed)
            EXPECT_EQ(host.output(), c.printed);
        else
            EXPECT_EQ(host.output(), std::string(497, 'x'));
    }
}

TEST_F(MacroRequestsTest, EditSwitchesToDesignModeAndStepShowsEveryStatement) {
    const auto document = OpenProject("Modes");
    document->RequestEdit("Steps");
    queue.processPending();
    EXPECT_TRUE(document->IsDesignMode());
    EXPECT_TRUE(host.steps.empty());

    document->RequestStep("Steps");
    queue.processPending();
    EXPECT_EQ(host.output(), "one|two");
    // Lines 11 and 12 of the module print.
    for (const char* step : {"Module1.Steps:11", "Module1.Steps:12"})
        EXPECT_NE(std::find(host.steps.begin(), host.steps.end(), step), host.steps.end())
            << step << " in " << testing::PrintToString(host.steps);
    host.steps.clear();
    document->RequestRun("Steps");
    queue.processPending();
    EXPECT_TRUE(host.steps.empty()) << "the switch is off after the step";
}

TEST_F(MacroRequestsTest, TheMacrosOfAProjectAreListedByPosition) {
    const auto document = OpenProject("Listed");
    EXPECT_EQ(document->MacroCount(), 3);
    const struct {
        std::int32_t index;
        const char* name;
    } cases[] = {{-1, ""}, {0, "Main"}, {2, "Steps"}, {3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(document->MacroName(c.index), c.name) << c.index;
    EXPECT_TRUE(document->MacroExist("Ask"));
    EXPECT_FALSE(document->MacroExist("ask")) << "letter case counts";
}

TEST_F(MacroRequestsTest, RequestsStillQueuedWhenTheApplicationGoesAreFreedUndelivered) {
    const auto document = OpenProject("Late");
    document->RequestExecuteLine("Debug.Print \"late\"");
    ASSERT_EQ(document->RequestRun("Main"), 1);
    app->ExitInstance();
    app.reset();
    queue.processPending();
    EXPECT_TRUE(host.printed.empty());
    app = CKyr7VbaApp::Create(queue); // for TearDown
}

} // namespace
} // namespace kyr7vba
