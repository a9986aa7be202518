// Macros calling automation objects late-bound: property reads and method calls without
// parentheses, indexed puts, out-parameters, server exceptions, CreateObject, and the host's
// message boxes and Stop button.
#include "memory_host.h"

#include "platform/automation/tests/sample_object.h"

#include <platform/macro/compile_error.h>
#include <platform/macro/machine.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// Runs macros that reach C++ dispatch objects by name at run time, and checks printed text, error
// codes and what the objects recorded. A root object, published to macros as kyr7, hands out a
// tools object; both count name lookups, and a sample class is registered for CreateObject. Most
// tests go through runMain, which wraps a body in Sub Main and returns the run's value or error.
// The event tests instead hook the host's DoEvents and start further runs of the same project from
// inside a running one, so they depend on nested runs and on objects outliving the calls made on
// them.
struct ITestTools {
    static constexpr MemberInfo WaitForScanEnd{
        1,
        "WaitForScanEnd",
        kMethod,
        VarType::I2,
        {param("bShow", VarType::Bool), param("lTimeout", VarType::I4)}};
};

// Counts name lookups, so that a test sees the call sites keep their DISPIDs.
template <class T>
class CountingObject : public DispatchObject<T> {
public:
    int lookups = 0;
    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        // Counted before forwarding, so a lookup that fails counts as well.
        ++lookups;
        return DispatchObject<T>::GetIDsOfNames(name);
    }
};

class TestTools : public CountingObject<TestTools> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            "ITestTools", {bind<ITestTools::WaitForScanEnd>(&TestTools::waitForScanEnd)});
        return map;
    }
    std::int16_t waitForScanEnd(bool show, std::int32_t timeout) {
        // Records the arguments after conversion: the macro's FALSE,20 arrives as "hide,20".
        calls.push_back(std::string(show ? "show" : "hide") + "," + std::to_string(timeout));
        return 1;
    }
    std::vector<std::string> calls;
};

struct ITestRoot {
    static constexpr MemberInfo Tools{1, "Tools", kPropertyGet, VarType::Dispatch};
    static constexpr MemberInfo TrackObjectByIndex{
        2,
        "TrackObjectByIndex",
        kMethod,
        VarType::Dispatch,
        {param("lIndex", VarType::I4), outParam("pbSuccess", VarType::I2)}};
};

class TestRoot : public CountingObject<TestRoot> {
public:
    static const DispatchMap& dispatchMap() {
        // The null in place of a setter leaves Tools readable and without a put.
        static const DispatchMap map(
            "ITestRoot", {bindProperty<ITestRoot::Tools>(
                              [](TestRoot& r) { return ComPtr<IDispatch>(r.tools); }, nullptr),
                          bind<ITestRoot::TrackObjectByIndex>(&TestRoot::trackObjectByIndex)});
        return map;
    }
    // Index 0 is the one object there is. Another index is no server error: it gives a null object
    // and sets success to 0.
    ComPtr<IDispatch> trackObjectByIndex(std::int32_t index, std::int16_t& success) {
        success = index == 0 ? 1 : 0;
        return index == 0 ? ComPtr<IDispatch>(tools) : ComPtr<IDispatch>();
    }
    // Held by its concrete type so that a test can read calls and lookups of the very object the
    // macro used.
    ComPtr<TestTools> tools = makeCom<TestTools>();
};

class MacroAutomation : public ::testing::Test {
protected:
    MacroAutomation() {
        // Names must be in place before a module is compiled: kyr7 for the macros' expressions,
        // and OstraTrack below so that a Dim may use it as a type.
        host.globals["kyr7"] = root;
        host.classNames = {"OstraTrack"};
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(host.registry
                        .registerClass("Kyr.Sample", "{6B29FC40-CA47-1067-B31D-00DD010662DA}",
                                       Instancing::MultipleUse,
                                       []() -> Expected<ComPtr<IUnknown>> {
                                           return ComPtr<IUnknown>(makeCom<sample::Sample>());
                                       })
                        .ok());
    }

    // Runs `body` as Sub Main; the error of the run, if any.
    Expected<Variant> runMain(const std::string& body) {
        MacroProject project(host);
        if (Status s = project.addModule("Module1", "Sub Main()\n" + body + "\nEnd Sub\n"); !s) {
            return s.error();
        }
        return project.run("Main");
    }

    MemoryHost host;
    ComPtr<TestRoot> root = makeCom<TestRoot>();
};

TEST_F(MacroAutomation, PropertyReadThenMethodWithoutParenthesesKeepsTheirDispIds) {
    // Two places in the source call WaitForScanEnd: one runs three times in the loop, the other
    // once, which makes four calls.
    auto r = runMain("For i = 1 To 3\nkyr7.Tools.WaitForScanEnd FALSE,20\nNext\n"
                     "Debug.Print kyr7.Tools.WaitForScanEnd(True, 5)");
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(root->tools->calls,
              (std::vector<std::string>{"hide,20", "hide,20", "hide,20", "show,5"}));
    EXPECT_EQ(host.output(), " 1 ");
    // One lookup per call site, however often it runs.
    EXPECT_EQ(root->lookups, 2);
    // Tools is looked up on the root and WaitForScanEnd on the tools object, once for each of the
    // two places. Lookups repeated on each pass would give 4.
    EXPECT_EQ(root->tools->lookups, 2);
}

TEST_F(MacroAutomation, OutParametersFillVariablesAndParenthesesPassACopy) {
    // Index 1 would set the out-parameter to 0, but the parentheses in (Success) pass a copy and
    // the variable keeps its 5. An array element, flags(2), is filled like a plain variable.
    auto r = runMain("Dim Success As Integer, Track As OstraTrack\n"
                     "Set Track = kyr7.TrackObjectByIndex(0, Success)\n"
                     "Debug.Print Success; TypeName(Success); Track Is Nothing\n"
                     "Success = 5\nkyr7.TrackObjectByIndex 1, (Success)\nDebug.Print Success\n"
                     "Dim flags(2)\nkyr7.TrackObjectByIndex 0, flags(2)\nDebug.Print flags(2)\n"
                     "Set s = CreateObject(\"Kyr.Sample\")\nDebug.Print s.bReadPair(a, b); a; b");
    ASSERT_TRUE(r) << r.error().message;
    // In the last line the call's result 1 is printed before a and b, which by then hold the 42
    // and "second" the call stored.
    EXPECT_EQ(host.output(), " 1 IntegerFalse| 5 | 1 | 1  42 second");
}

TEST_F(MacroAutomation, IndexedPutAndServerExceptionsWithTheirText) {
    // Err.Clear stands before s.Fail so that the last description printed can come from that call
    // alone. The failing put at index 7 does not end the run because of Resume Next.
    auto r = runMain("Set s = CreateObject(\"Kyr.Sample\")\ns.dGain(1) = 4.5\ns.strName = \"n\"\n"
                     "Debug.Print s.dGain(1); s.strName; s.lAdd(2); s.lAdd(2, 3)\n"
                     "On Error Resume Next\ns.dGain(7) = 1\n"
                     "Debug.Print Hex(Err.Number); \" \"; Err.Description\n"
                     "Err.Clear\ns.Fail 0\nDebug.Print Err.Description");
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(host.output(),
              " 4.5 n 12  5 |80040201 Sample: Gain request out of range|Sample failure");
}

TEST_F(MacroAutomation, AnUnhandledServerExceptionEndsTheRunWithItsCodeAndText) {
    auto r = runMain("Set s = CreateObject(\"Kyr.Sample\")\nx = s.dGain(9)");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, sample::kSampleError);
    EXPECT_NE(r.error().message.find("Gain request out of range"), std::string::npos);
    EXPECT_NE(r.error().message.find("Module1.Main, line 3"), std::string::npos)
        << r.error().message;
}

TEST_F(MacroAutomation, ObjectMisuseGivesVisualBasicsNumbers) {
    struct Case {
        const char* body;
        int number;
    };
    // 91 is an object variable that holds Nothing, 424 a value that is no object, 438 an unknown
    // member, 450 too few or too many arguments, 13 an argument that does not convert and 429 a
    // class that cannot be created. The row o = kyr7 lacks Set, so it is an assignment to the
    // default member of an object that is not there: 91.
    const Case cases[] = {
        {"Dim o As Object\no.Anything", 91},
        {"x = 5\nx.Anything", 424},
        {"kyr7.NoSuchMember", 438},
        {"Set s = CreateObject(\"Kyr.Sample\")\ns.lAdd", 450},
        {"Set s = CreateObject(\"Kyr.Sample\")\ns.lAdd \"x\"", 13},
        {"Set s = CreateObject(\"Kyr.Sample\")\ns.lAdd 1, 2, 3", 450},
        {"Set x = 5", 424},
        {"Dim o As Object\no = kyr7", 91},
        {"Set s = CreateObject(\"No.Such.Class\")", 429},
    };
    for (const Case& c : cases) {
        auto r = runMain(c.body);
        // The ASSERT guards the next line, since the error may be read only when the run failed.
        ASSERT_FALSE(r) << c.body;
        EXPECT_EQ(r.error().code, c.number) << c.body << "\n" << r.error().message;
    }
}

TEST_F(MacroAutomation, CreateObjectReachesOnlyTheHostsRegistry) {
    // Registered with the process-wide registry and not with host.registry; the macro must not
    // find it.
    ASSERT_TRUE(classRegistry()
                    .registerClass("Kyr.ProcessWide", "{6B29FC40-CA47-1067-B31D-00DD010662DB}",
                                   Instancing::MultipleUse,
                                   []() -> Expected<ComPtr<IUnknown>> {
                                       return ComPtr<IUnknown>(makeCom<sample::Sample>());
                                   })
                    .ok());
    // The class is revoked before the assertions: a failed ASSERT returns at once and would leave
    // it registered for later tests.
    auto r = runMain("Set s = CreateObject(\"Kyr.ProcessWide\")");
    (void)classRegistry().revokeClass("Kyr.ProcessWide");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, 429);
}

TEST_F(MacroAutomation, AsNamesAreCheckedWhenCompiling) {
    MacroProject project(host);
    // The misspelt type does not stop addModule; it is reported by run, which compiles before it
    // executes.
    ASSERT_TRUE(project.addModule("Module1", "Sub Main()\nDim t As OstraTrak\nEnd Sub\n"));
    auto r = project.run("Main");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message,
              "Module1 (line 2, column 10): User-defined type not defined: OstraTrak");
}

TEST_F(MacroAutomation, MessageBoxesInputAndBeepGoToTheHost) {
    // 7 is the answer vbNo and 6 is vbYes, so both conditions hold and Beep runs twice. The input
    // is the text "12", which the multiplication turns into a number.
    host.msgBoxAnswers = {7, 6};
    host.inputAnswers = {"12"};
    auto r = runMain("If MsgBox(\"First?\", vbYesNo) = vbNo Then Beep\n"
                     "If MsgBox(\"Second?\", vbYesNo) = vbYes Then Beep\n"
                     "n = InputBox(\"How many?\", \"Count\", \"1\")\nDebug.Print n * 2\n"
                     "DoEvents");
    ASSERT_TRUE(r) << r.error().message;
    // The InputBox prompt is recorded in the same list as the message boxes, in the order shown.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"First?", "Second?", "How many?"}));
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(host.eventPumps, 1);
    EXPECT_EQ(host.output(), " 24 ");
}

TEST_F(MacroAutomation, TheStopButtonEndsARunawayLoopWithError18EvenUnderAHandler) {
    // The second body would retry the stopped statement with Resume, and the third would step over
    // it with Resume Next. If a handler could take the stop, neither loop would end.
    for (const char* body :
         {"Do\nDoEvents\nLoop", "On Error GoTo h\nDo\nDoEvents\nLoop\nh:\nResume",
          "On Error Resume Next\nDo\nDoEvents\nx = 1 / 0\nLoop"}) {
        // The host is shared by the three runs, so its pump count starts again for each.
        host.eventPumps = 0;
        host.stopAfterPumps = 3;
        auto r = runMain(body);
        ASSERT_FALSE(r) << body;
        EXPECT_EQ(r.error().code, 18) << body;
    }
}

TEST(MacroProjectModules, PublicMembersReachAcrossModulesAndPrivateOnesDoNot) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Tools", "Public Total As Long\nPublic Sub Add(n)\nTotal = "
                                           "Total + n\nEnd Sub\nPrivate Sub Hidden()\nEnd Sub\n"));
    ASSERT_TRUE(project.addModule("Main", "Sub Run()\nAdd 2\nAdd 3\nDebug.Print Total\nEnd Sub\n"));
    // The qualified name picks the module as well as the procedure. Add 2 and Add 3 change the
    // Total of the other module, giving 5.
    auto r = project.run("Main.Run");
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(host.output(), " 5 ");
    // Neither Add, which takes a parameter, nor the private Hidden is listed.
    EXPECT_EQ(project.macroNames(), (std::vector<std::string>{"Run"}));

    // A second project, because this pair of modules must fail to compile. The error points at the
    // calling module, not at the one that holds Hidden.
    MacroProject broken(host);
    ASSERT_TRUE(broken.addModule("Tools", "Private Sub Hidden()\nEnd Sub\n"));
    ASSERT_TRUE(broken.addModule("Main", "Sub Other()\nHidden\nEnd Sub\n"));
    auto failed = broken.run("Other");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("Main (line 2, column 1): Sub or Function not defined"),
              std::string::npos)
        << failed.error().message;
}

TEST(MacroProjectLines, AnExecutedLineSeesAndChangesTheProjectsState) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", "Public Total As Long\nSub Show()\nDebug.Print "
                                             "Total\nEnd Sub\nFunction Twice(x)\nTwice = 2 * "
                                             "x\nEnd Function\n"));
    // The first line stores 42 and prints it through Show. The next one adds 1 without printing,
    // and the run of Show afterwards sees 43, so lines and runs share the module variable.
    ASSERT_TRUE(project.executeLine("Total = Twice(21): Show").ok());
    ASSERT_TRUE(project.executeLine("Total = Total + 1").ok());
    ASSERT_TRUE(project.run("Show"));
    EXPECT_EQ(host.output(), " 42 | 43 ");

    // The kind tells the stage that failed: an incomplete statement never runs, while the division
    // by zero below parses and fails with 11 when executed.
    auto unparsed = project.executeLine("Total = ");
    EXPECT_EQ(unparsed.kind, LineResult::Kind::ParseFailed);
    EXPECT_EQ(unparsed.error.code, kCompileErrorCode);
    auto failed = project.executeLine("Total = 1 / 0");
    EXPECT_EQ(failed.kind, LineResult::Kind::RunFailed);
    EXPECT_EQ(failed.error.code, 11);
    // Text that tries to close the procedure and go on is refused in parsing.
    EXPECT_EQ(project.executeLine("Total = 1\nEnd Sub").kind, LineResult::Kind::ParseFailed);
}

TEST(MacroProjectEvents, AHandlerRunsWhileTheMacroPumpsAndKeepsItsErrorsToItself) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", R"(Dim counter
Sub OnEvent(n)
    counter = counter + n
    Debug.Print "event"; n
    If n = 2 Then x = 1 / 0
    If n = 3 Then End
End Sub
Sub Main()
    On Error GoTo h
    Debug.Print "before"
    DoEvents
    DoEvents
    Debug.Print "after"; counter
    DoEvents
    Debug.Print "not after End"
    Exit Sub
h:
    Debug.Print "handled in Main"
End Sub
)"));
    std::vector<int> handlerErrors;
    std::vector<bool> addRefused;
    int next = 1;
    // Called at each DoEvents of Main, so OnEvent runs with 1, 2 and 3 while Main is suspended in
    // the middle of a statement.
    host.onDoEvents = [&] {
        // A project refuses new modules while it is running; this asks during each of the three
        // events.
        addRefused.push_back(!project.addModule("Late", "Sub X()\nEnd Sub\n").ok());
        auto r = project.run("OnEvent", makeArgs(Variant(std::int32_t{next++})));
        handlerErrors.push_back(r ? 0 : r.error().code);
    };
    auto r = project.run("Main");
    ASSERT_TRUE(r) << r.error().message;
    // The counter is 1 after the first event and 3 after the second, whose addition is kept
    // although the handler then fails. End in the third event ends Main too, so its last
    // Debug.Print is missing, yet both runs count as successful.
    EXPECT_EQ(host.output(), "before|event 1 |event 2 |after 3 |event 3 ");
    // The handler's division by zero ends the handler alone, not in Main's handler.
    EXPECT_EQ(handlerErrors, (std::vector<int>{0, 11, 0}));
    EXPECT_EQ(addRefused, (std::vector<bool>{true, true, true}));
}

TEST(MacroProjectEvents, HandlersWithinHandlersStopAtALimitWithError28) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", "Sub Handler()\nDoEvents\nEnd Sub\n"));
    std::vector<int> codes;
    host.onDoEvents = [&] {
        auto r = project.run("Handler");
        // Recorded when the nested run has returned, so the list fills from the innermost handler
        // outwards and its front is the deepest one.
        codes.push_back(r ? 0 : r.error().code);
    };
    auto r = project.run("Handler");
    ASSERT_TRUE(r) << r.error().message;
    // Reading the front of an empty list is undefined, so the test stops here if the hook never
    // ran.
    ASSERT_FALSE(codes.empty());
    // The innermost handler is refused; every one that ran then returns normally.
    EXPECT_EQ(codes.front(), 28);
    // All entries but the refused one must be 0: error 28 is not passed on to the handlers further
    // out.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), static_cast<long>(codes.size() - 1));
    EXPECT_LE(codes.size(), 64u);
}

// Runs a hook while its member Poke is called, and notes when it goes while a call runs. It
// holds no reference to itself during a call: whoever calls it must.
class PokedObject : public IDispatch {
public:
    PokedObject(std::function<void()> hook, bool& goneInCall)
        : m_hook(std::move(hook)), m_goneInCall(goneInCall) {}
    // Writes through a reference to the test's flag, which can still be read when the object is
    // gone. A true from an earlier object is kept.
    ~PokedObject() override { m_goneInCall = m_goneInCall || m_inCall; }

    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        if (name != "Poke") {
            return Error{DISP_E_UNKNOWNNAME, "unknown name"};
        }
        return DispId{1};
    }
    Status Invoke(DispId, InvokeKind, std::span<Variant>, Variant*) override {
        m_inCall = true;
        // The hook may drop the macro's last reference. The next line writes to this object again,
        // so the caller's own reference must keep it alive until Invoke returns.
        m_hook();
        m_inCall = false;
        return {};
    }

private:
    std::function<void()> m_hook;
    bool& m_goneInCall;
    bool m_inCall = false;
};

// Code a member call runs (an event's handler) lets go of the object the call was made on: the
// object lives until its call returns, whichever way the macro named it.
TEST(MacroProjectEvents, AnObjectReleasedByCodeItsCallRunsLivesUntilTheCallReturns) {
    // Each row names the object by another route: the variable itself, as statement and in an
    // expression, a ByRef parameter that stands for it, a With block, and a function result. In
    // the last one Holder has already cleared Held, so the temporary result is all that holds the
    // object when Poke is called.
    const struct {
        const char* name;
        const char* call;
    } kCases[] = {
        {"module variable", "Held.Poke"},      {"module variable read", "x = Held.Poke"},
        {"by-reference argument", "Use Held"}, {"With object", "With Held\n.Poke\nEnd With"},
        {"expression", "Holder().Poke"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MemoryHost host;
        MacroProject project(host);
        bool goneInCall = false;
        ASSERT_TRUE(
            host.registry
                .registerClass("Kyr.Poked", "{0D1E2F30-4A5B-4C6D-8E7F-901A2B3C4D5E}",
                               Instancing::MultipleUse,
                               [&]() -> Expected<ComPtr<IUnknown>> {
                                   // Poke runs Drop in the same project, a run inside Main's call.
                                   // The ASSERT in the lambda leaves the lambda alone, not the
                                   // test.
                                   return ComPtr<IUnknown>(makeCom<PokedObject>(
                                       [&] { ASSERT_TRUE(project.run("Drop")); }, goneInCall));
                               })
                .ok());
        // The row's call is spliced into Main after the object is created. Printing TypeName(Held)
        // afterwards shows that the reference was really dropped; otherwise goneInCall would stay
        // false without proving anything.
        ASSERT_TRUE(project.addModule("Module1", std::string(R"(Dim Held
Sub Drop()
    Set Held = Nothing
End Sub
Sub Use(o)
    o.Poke
End Sub
Function Holder()
    Set Holder = Held
    Set Held = Nothing
End Function
Sub Main()
    Set Held = CreateObject("Kyr.Poked")
    )") + c.call + "\nDebug.Print TypeName(Held)\nEnd Sub\n"));
        auto r = project.run("Main");
        ASSERT_TRUE(r) << r.error().message;
        EXPECT_FALSE(goneInCall);
        EXPECT_EQ(host.output(), "Nothing");
    }
}

} // namespace
} // namespace platform::macro
