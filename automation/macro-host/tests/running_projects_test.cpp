// Projects whose code runs: they receive the queued system events in their place among the
// receivers, a break stops them, the Stop Macros window counts their runs, deleting a macro
// clears its buttons, and a close of the main frame waits for their code to stop.
#include "project_fixture.h"

#include <automation/interface/kyr7vba_frame_messages.h>
#include <automation/macro-host/main_frame.h>

#include <platform/automation/dispatch_client.h>
#include <platform/macro/machine.h>
#include <platform/macro/run_error.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Both procedures print what they receive; Wait pumps until three events came.
constexpr const char* kDocumentModule =
    R"(Private Sub Kyr7VbaDocFile_SystemEvent(EventNr As Long, Param As Variant)
    Received = Received + 1
    Debug.Print "doc " & EventNr & "=" & Param
    If EventNr = 50 Then MsgBox "handling"
End Sub
Private Sub Kyr7VbaDocFile_FullSystemEvent(EventNr As Long, ObjName As String, PropertyNr As Long, Param As Variant)
    Received = Received + 1
    Debug.Print "doc " & EventNr & " " & ObjName & "." & PropertyNr & "=" & Param
End Sub
)";
// Received is shared with the handlers in the document module, which count it up; WaitForThree
// ends once they have run three times. Forever has no exit of its own, so a test that runs it must
// break it from a DoEvents call or the drain does not return. Loops tells a reset project from one
// that kept its variables.
constexpr const char* kModule = R"(Public Received As Long
Public Loops As Long
Sub WaitForThree()
    Do While Received < 3
        DoEvents
    Loop
End Sub
Sub Forever()
    Loops = 1
    Do: DoEvents: Loop
End Sub
Sub Idle()
End Sub
Sub ShowLoops()
    Debug.Print "loops " & Loops
End Sub
)";

// The client's handler, logging into the same list as the host's output.
class ClientHandler : public platform::DispatchObject<ClientHandler> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<ostra::IEventInferface::ThrowEvent>(
                 [](ClientHandler& self, std::int32_t number, const Variant&) {
                     self.log->push_back("client " + std::to_string(number));
                 }),
             platform::bind<ostra::IEventInferface::ThrowObjectPropertyChanged>(
                 [](ClientHandler& self, std::int32_t number, std::string, std::int32_t,
                    const Variant&) { self.log->push_back("client " + std::to_string(number)); })});
        return map;
    }
    // Set after creation and before the first event, because the bound functions use the pointer
    // without a check.
    std::vector<std::string>* log = nullptr;
};

class OrderListener : public CSystemEventListener {
public:
    explicit OrderListener(std::vector<std::string>& log) : m_log(log) {}
    void OnSystemEvent(std::int32_t& eventNr, Variant&) override {
        m_log.push_back("listener " + std::to_string(eventNr));
    }
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view, std::int32_t&,
                         Variant&) override {
        m_log.push_back("listener " + std::to_string(eventNr));
    }

private:
    std::vector<std::string>& m_log;
};

class OrderFilter : public ISystemEventFilter {
public:
    explicit OrderFilter(std::vector<std::string>& log) : m_log(log) {}
    bool OnSystemEvent(std::int32_t& eventNr, Variant&) override {
        m_log.push_back("filter " + std::to_string(eventNr));
        // Returning true consumes the event, so 13 reaches no receiver behind the filter. Property
        // events are passed on whatever their number.
        return eventNr == 13;
    }
    bool OnPropertyEvent(std::int32_t& eventNr, std::string_view, std::int32_t&,
                         Variant&) override {
        m_log.push_back("filter " + std::to_string(eventNr));
        return false;
    }

private:
    std::vector<std::string>& m_log;
};

// The Stop Macros window as the count drives it.
class CountedWindow : public IStopMacroWindow {
public:
    // The window only writes to the fixture's flag, so a test can read its state after the window
    // itself has been handed to the application.
    explicit CountedWindow(bool& shown) : m_shown(shown) {}
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }

private:
    bool& m_shown;
};

class RunningProjectsTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        app->SetEventsEnabled(true);
        app->Listeners().AddDialog(&events);
        // Called when the application makes its window. The stop callback is kept so that a test
        // can press the button, and the count shows whether a window was made again.
        app->SetStopWindowFactory([this](std::int32_t, std::function<void()> stop) {
            ++windowsMade;
            stopButton = std::move(stop);
            return std::make_unique<CountedWindow>(windowShown);
        });
    }
    void TearDown() override {
        app->Listeners().RemoveDialog(&events);
        ProjectTest::TearDown();
    }
    ComPtr<CKyr7VbaDoc> OpenProject(const std::string& title) {
        return OpenSavedProject(title, kModule, kDocumentModule);
    }
    void Throw(std::int32_t number, Variant value = Variant(std::int32_t{0})) {
        app->EventObject()->ThrowEvent(number, value);
    }
    void ThrowProperty(std::int32_t number, const std::string& name, std::int32_t property,
                       Variant value) {
        app->EventObject()->ThrowObjectPropertyChanged(number, name, property, value);
    }

    test_support::EventLog events;
    bool windowShown = false;
    int windowsMade = 0;
    std::function<void()> stopButton;
};

TEST_F(RunningProjectsTest, AProjectThatWaitsReceivesEventsInTheirOrderAndAnIdleOneNone) {
    const auto waiting = OpenProject("Waiting");
    const auto idle = OpenProject("Idle");
    // Runs at each DoEvents of the waiting macro. The check of the pump count posts the three
    // events once instead of on each turn of the loop.
    host.onDoEvents = [&] {
        if (host.eventPumps == 1) {
            Throw(7, Variant("a"));
            ThrowProperty(4, "Shutter1", 2, Variant(std::int32_t{1}));
            Throw(9);
        }
    };
    // The macro runs inside processPending, not inside RequestRun. The events posted during the
    // pump are delivered within the same drain, while WaitForThree still loops.
    ASSERT_EQ(waiting->RequestRun("WaitForThree"), 1);
    queue.processPending();
    EXPECT_EQ(host.output(), "doc 7=a|doc 4 Shutter1.2=1|doc 9=0")
        << "the idle project printed nothing";
    // Event 1000 is posted as the run ends and arrives with the second drain.
    queue.processPending();
    EXPECT_EQ(events.numbers, (std::vector<std::int32_t>{7, 4, 9, 1000}));

    // Once the run is over the project receives nothing more.
    host.printed.clear();
    Throw(8);
    queue.processPending();
    EXPECT_TRUE(host.printed.empty());
    (void)idle;
}

TEST_F(RunningProjectsTest, ReceiversComeInTheirOrderAndAConsumedEventReachesNoProject) {
    const auto document = OpenProject("Order");
    std::vector<std::string> log;
    OrderFilter filter(log);
    OrderListener listener(log);
    app->SetRootEventFilter(&filter);
    app->Listeners().AddDialog(&listener);
    auto client = platform::makeCom<ClientHandler>();
    client->log = &log;
    app->SetClientEventHandler(ComPtr<IDispatch>(client));
    // Its debugPrint writes to the same list as the filter, the listener and the client, so the
    // lines the project prints show its place among them.
    struct LoggingHost : test_support::ScriptedHost {
        std::vector<std::string>* log = nullptr;
        void debugPrint(std::string_view line) override { log->emplace_back(line); }
    } logging;
    logging.log = &log;
    app->SetMacroHost(&logging);
    logging.onDoEvents = [&] {
        if (logging.eventPumps == 1) {
            // 13 does not get to the project and is not counted in Received; the three events
            // after it end the wait.
            Throw(13); // consumed by the filter
            Throw(5, Variant("x"));
            ThrowProperty(4, "S", 1, Variant(std::int32_t{2}));
            Throw(6, Variant("y"));
        }
    };
    ASSERT_EQ(document->RequestRun("WaitForThree"), 1);
    queue.processPending();
    // The filter, the listener and this host are locals handed over by pointer, so the application
    // has to let go of them before they go out of scope.
    app->SetMacroHost(&host);
    app->SetRootEventFilter(nullptr);
    app->Listeners().RemoveDialog(&listener);
    app->ReleaseClientEventHandler();
    // Each event passes through its whole row of receivers before the next begins: filter,
    // listener, project, client.
    EXPECT_EQ(
        log, (std::vector<std::string>{"filter 13", "filter 5", "listener 5", "doc 5=x", "client 5",
                                       "filter 4", "listener 4", "doc 4 S.1=2", "client 4",
                                       "filter 6", "listener 6", "doc 6=y", "client 6"}));
}

TEST_F(RunningProjectsTest, EventsPostedWhileAHandlerShowsABoxArriveAfterItInOrder) {
    const auto document = OpenProject("Boxed");
    host.onDoEvents = [&] {
        if (host.eventPumps == 1)
            Throw(50);
    };
    // The document's handler opens this box for event 50. Three events are posted and the queue is
    // pumped while that handler is still on the stack, and the output must still be its one line.
    host.onMsgBox = [&](std::string_view) {
        Throw(51);
        Throw(52);
        Throw(53);
        queue.processPending(); // the box keeps the queue running
        EXPECT_EQ(host.output(), "doc 50=0") << "nothing nested inside the handler";
    };
    // Received is 1 when the box opens, 2 after event 51 and 3 after 52. Event 53 still arrives,
    // since the loop looks at the count only between pumps.
    ASSERT_EQ(document->RequestRun("WaitForThree"), 1);
    queue.processPending();
    // All three in the drain that was running, after the handler's box, while the macro waits.
    EXPECT_EQ(host.output(), "doc 50=0|doc 51=0|doc 52=0|doc 53=0");
    queue.processPending();
    EXPECT_EQ(events.numbers, (std::vector<std::int32_t>{50, 51, 52, 53, 1000}));
}

TEST_F(RunningProjectsTest, StopEndsAWaitingMacroResetsItsProjectAndFilesEvent1000) {
    const auto document = OpenProject("Stopped");
    host.onDoEvents = [&] {
        if (host.eventPumps == 3) {
            EXPECT_TRUE(windowShown);
            ASSERT_TRUE(stopButton);
            stopButton();
        }
    };
    ASSERT_EQ(document->RequestRun("Forever"), 1);
    queue.processPending();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(app->StopThread().RunningCount(), 0);
    // The stop is recorded as the project's last failure, under the number for an interruption,
    // although no box tells of it.
    EXPECT_EQ(document->Project().lastFailure()->number, platform::macro::kExecutionInterrupted);
    EXPECT_TRUE(ui.boxes.empty()) << "a stop is no error to show";
    queue.processPending();
    EXPECT_EQ(events.numbers, std::vector<std::int32_t>{1000});

    // Forever had set Loops to 1 before the stop, so a printed 0 means that the module's variables
    // were set back.
    host.printed.clear();
    document->RequestRun("ShowLoops");
    queue.processPending();
    EXPECT_EQ(host.output(), "loops 0") << "the project was reset";

    // Stop with nothing running changes nothing.
    app->StopThreadCancel();
    EXPECT_EQ(app->BreakMacros(), 0);
    host.printed.clear();
    document->RequestRun("ShowLoops");
    queue.processPending();
    EXPECT_EQ(host.output(), "loops 0");
    EXPECT_EQ(windowsMade, 1) << "made once, shown again";
}

TEST_F(RunningProjectsTest, TheWindowStaysWhileAnyRunGoesOnAndNeverCountsBelowZero) {
    const auto document = OpenProject("Nested");
    // The value is written through Tools and takes effect when the host settings are loaded again.
    const auto setDisableStopThread = [&](std::int32_t value) {
        ASSERT_TRUE(app->Tools()->SetLong("Kyr7Vba\\Settings", "DisableStopThread", value));
        ASSERT_TRUE(app->HostSettings()->Load());
    };
    host.onDoEvents = [&] {
        // The nested runs are made on the first pump alone. Idle calls no DoEvents, so they do not
        // come back here.
        if (host.eventPumps == 1) {
            ASSERT_EQ(document->RequestRun("Idle"), 1);
            queue.processPending(); // a second run starts and ends in here
            EXPECT_TRUE(windowShown) << "the first run still goes on";
            EXPECT_EQ(app->StopThread().RunningCount(), 1);
            // Switched off meanwhile: the next run is not announced, and its end takes away
            // nothing that the first run counts.
            setDisableStopThread(1);
            // The outer run was counted before the setting changed; this one is not. If its end
            // took one off the count anyway, the count would fall to 0 and the window would vanish
            // while the outer macro still runs.
            ASSERT_EQ(document->RequestRun("Idle"), 1);
            queue.processPending();
            EXPECT_TRUE(windowShown);
            EXPECT_EQ(app->StopThread().RunningCount(), 1);
            // These three let the outer macro leave its loop.
            Throw(1);
            Throw(2);
            Throw(3);
        }
    };
    ASSERT_EQ(document->RequestRun("WaitForThree"), 1);
    queue.processPending();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(app->StopThread().RunningCount(), 0);
    // The count is already 0, and one more end leaves it there instead of taking it to -1.
    app->MacroEnded();
    EXPECT_EQ(app->StopThread().RunningCount(), 0) << "an end without a run counts nothing";
    EXPECT_FALSE(document->IsRunning());
    EXPECT_EQ(windowsMade, 1);
}

TEST_F(RunningProjectsTest, WithTheStopWindowSwitchedOffADocumentsRunShowsNothing) {
    const auto document = OpenProject("Quiet");
    ASSERT_TRUE(app->Tools()->SetLong("Kyr7Vba\\Settings", "DisableStopThread", 1));
    ASSERT_TRUE(app->HostSettings()->Load());
    host.onDoEvents = [&] {
        // The macro is running, yet the count stays 0 with the window switched off. BreakMacros
        // does not depend on that count and ends the run on the third pump.
        EXPECT_EQ(app->StopThread().RunningCount(), 0);
        if (host.eventPumps == 3)
            (void)app->BreakMacros();
    };
    ASSERT_EQ(document->RequestRun("Forever"), 1);
    queue.processPending();
    EXPECT_EQ(host.eventPumps, 3);
    EXPECT_EQ(windowsMade, 0);
    EXPECT_FALSE(windowShown);
}

TEST_F(RunningProjectsTest, DeletingAMacroAsksAndClearsTheButtonsThatRunIt) {
    const auto document = OpenProject("Buttons");
    const CTools& tools = *app->Tools();
    const std::string path = document->GetPathName();
    // A button is cleared only if both its path and its macro name match. Buttons 2 and 9 match in
    // both; 4 differs in the name and 5 in the path, so those two must survive.
    for (std::int32_t button : {2, 9}) {
        ASSERT_TRUE(tools.SetMacroButtonCaption(button, "Go"));
        ASSERT_TRUE(tools.SetMacroButtonPath(button, path));
        ASSERT_TRUE(tools.SetMacroButtonName(button, "Idle"));
    }
    ASSERT_TRUE(tools.SetMacroButtonPath(4, path));
    ASSERT_TRUE(tools.SetMacroButtonName(4, "Main")); // another macro
    ASSERT_TRUE(tools.SetMacroButtonPath(5, PathOf("Other.kvb")));
    ASSERT_TRUE(tools.SetMacroButtonName(5, "Idle")); // another project

    ui.answers = {platform::IDNO};
    document->DeleteMacro("Idle");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Delete Macro");
    EXPECT_EQ(ui.boxes[0].text, "Are you sure you want to delete the macro:\r\n\r\n'Idle' ?");
    // The low byte holds the button set and the icon of a message box type; other flags are left
    // out of the comparison.
    EXPECT_EQ(ui.boxes[0].type & 0xFFu, platform::MB_ICONQUESTION | platform::MB_YESNO);
    EXPECT_TRUE(document->MacroExist("Idle"));
    EXPECT_EQ(tools.GetMacroButtonName(2), "Idle");
    queue.processPending();
    EXPECT_TRUE(events.numbers.empty());

    ui.answers = {platform::IDYES};
    document->DeleteMacro("Idle");
    EXPECT_FALSE(document->MacroExist("Idle"));
    EXPECT_TRUE(document->IsModified());
    for (std::int32_t button : {2, 9}) {
        EXPECT_EQ(tools.GetMacroButtonCaption(button), "") << button;
        EXPECT_EQ(tools.GetMacroButtonPath(button), "") << button;
        EXPECT_EQ(tools.GetMacroButtonName(button), "") << button;
    }
    EXPECT_EQ(tools.GetMacroButtonName(4), "Main");
    EXPECT_EQ(tools.GetMacroButtonName(5), "Idle");
    queue.processPending();
    EXPECT_EQ(events.numbers, (std::vector<std::int32_t>{1003, 1003}));
}

TEST_F(RunningProjectsTest, ACloseOfTheFrameWhileCodeRunsStopsItAndClosesOnTheNextTurn) {
    const auto document = OpenProject("Closing");
    int closed = 0;
    app->SetFrameClosedHandler([&] { ++closed; });
    // Starts at -1 so that the 0 below can only have come from OnClose.
    int closeResult = -1;
    host.onDoEvents = [&] {
        // Called from within the macro's second pump, while its project is still in use. OnClose
        // has the run stopped, returns 0 and leaves the closing itself to a later turn of the
        // queue.
        if (host.eventPumps == 2)
            closeResult = app->MainFrame().OnClose();
    };
    ASSERT_EQ(document->RequestRun("Forever"), 1);
    queue.processPending();
    EXPECT_EQ(closeResult, 0) << "it had to wait";
    EXPECT_EQ(document->Project().lastFailure()->number, platform::macro::kExecutionInterrupted);
    // The first drain ended only the run: the project is still open and the handler has not been
    // called. The second drain does the closing.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(app->DocTemplate().Count(), 1);
    queue.processPending();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->DocTemplate().Count(), 0);
    // The pointer held here keeps the document alive after the template has let it go, so its
    // state can still be asked.
    EXPECT_TRUE(document->IsClosed());
}

} // namespace
} // namespace kyr7vba
