// A debugger's hold on a run: break points, Stop, the three steps, Continue and Reset from a
// pause, the paused run's call stack and locals, lines run in the paused scope, and event
// procedures that pause while the macro that fired them waits.
#include "memory_host.h"

#include <platform/macro/compile_error.h>
#include <platform/macro/macro_project.h>
#include <platform/macro/run_error.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::MemoryHost;
using Resume = MacroProject::Resume;

constexpr const char* kCalls = R"(Sub Main()
    x = 1
    Helper x
    Debug.Print x
End Sub
Sub Helper(n)
    n = n + 1
    n = n * 2
End Sub
)";

// A host whose pauses a test answers: each pause is recorded and answered by the next action.
class DebugHost : public MemoryHost {
public:
    // Takes a reference to the pointer because the host is built before the project; the pointer
    // is followed only when a pause comes.
    explicit DebugHost(MacroProject*& project) : m_project(project) {
        pauses = true;
        onPause = [this] {
            // Without this a pause no test planned for would get no answer at all.
            if (answers.empty()) {
                (void)m_project->resume(Resume::Continue);
                return;
            }
            // The answer is taken out of the list before it is called. It may then add answers
            // itself, or cause a further pause that takes the next one, without disturbing the
            // function being run.
            std::function<void()> answer = std::move(answers.front());
            answers.erase(answers.begin());
            answer();
        };
    }
    // Run in turn at each pause; a pause past them continues.
    std::vector<std::function<void()>> answers;

    void answer(Resume how) {
        // The check is made when the pause comes, not when the answer is queued.
        answers.push_back([this, how] { ASSERT_TRUE(m_project->resume(how)); });
    }

private:
    MacroProject*& m_project;
};

class Debugger : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this function; the test that called it goes on.
    void load(const char* source) { ASSERT_TRUE(project.addModule("Module1", source)); }

    // The order of these three members matters. The host binds to self, and the project is built
    // with the host, so each must exist before the next. Taking the address of project before it
    // is constructed is allowed as long as nothing uses it yet. Destruction goes the other way, so
    // the host outlives the project.
    MacroProject* self = &project;
    DebugHost host{self};
    MacroProject project{host};
};

TEST_F(Debugger, ABreakPointHoldsTheRunOncePerPassOfItsLine) {
    load("Sub Main()\n    a = 1\n    b = 2: c = 3\n    d = 4\nEnd Sub\n");
    // The result tells two things: whether the toggle could be made, and, as its value, whether
    // the point is now set. An unknown module, as at the end of this test, fails the first.
    ASSERT_EQ(project.toggleBreakPoint("Module1", 3).value(), true);
    ASSERT_TRUE(project.run("Main"));
    ASSERT_TRUE(project.run("Main"));
    // Two runs give two entries, so a break point outlives the run it held. No answers are queued,
    // so both pauses simply continue.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Module1.Main:3", "Module1.Main:3"}));
    EXPECT_EQ(host.depths, (std::vector<int>{1, 1}));

    ASSERT_EQ(project.toggleBreakPoint("Module1", 3).value(), false); // cleared again
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.steps.size(), 2u);
    EXPECT_FALSE(project.toggleBreakPoint("Module2", 3));
}

TEST_F(Debugger, ABreakPointInALoopHoldsEveryPass) {
    load("Sub Loop3()\n    For i = 1 To 3\n        n = n + i\n    Next\nEnd Sub\n");
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 3));
    ASSERT_TRUE(project.run("Loop3"));
    // The point is on the loop's body, which is reached for i = 1, 2 and 3.
    EXPECT_EQ(host.steps.size(), 3u);
}

struct StepCase {
    const char* name;
    int breakLine;
    Resume how;
    const char* next; // where the run is held next
    // The number of procedures active at that pause: 1 in Main, 2 in Helper called from it.
    int depth;
};

class Steps : public Debugger, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, GoOnToTheRightStatement) {
    const StepCase& c = GetParam();
    load(kCalls);
    ASSERT_TRUE(project.toggleBreakPoint("Module1", c.breakLine));
    // Answers only the pause at the break point; the one the step leads to finds the list empty
    // and continues to the end.
    host.answer(c.how);
    auto result = project.run("Main");
    ASSERT_TRUE(result) << result.error().message;
    // Entry 0 is the break point and entry 1 is where the step ended, so both must exist before
    // they are read.
    ASSERT_GE(host.steps.size(), 2u);
    EXPECT_EQ(host.steps[1], c.next);
    EXPECT_EQ(host.depths[1], c.depth);
    EXPECT_EQ(host.output(), " 4 "); // the steps change nothing the code does
}

INSTANTIATE_TEST_SUITE_P(
    FromABreakPoint, Steps,
    ::testing::Values(
        StepCase{"OverACallToTheCallersNextLine", 3, Resume::StepOver, "Module1.Main:4", 1},
        StepCase{"IntoACallToTheCalleesFirstLine", 3, Resume::StepInto, "Module1.Helper:7", 2},
        StepCase{"OutOfACallToTheLineAfterIt", 7, Resume::StepOut, "Module1.Main:4", 1},
        StepCase{"OverAPlainLineToTheNext", 7, Resume::StepOver, "Module1.Helper:8", 2},
        StepCase{"OverTheLastLineBackToTheCaller", 9, Resume::StepOver, "Module1.Main:4", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Debugger, SingleSteppingHoldsTheFirstStatementAndContinueRunsThrough) {
    load(kCalls);
    host.answer(Resume::Continue);
    project.setSingleStep(true);
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.steps, std::vector<std::string>{"Module1.Main:2"});
    EXPECT_EQ(host.output(), " 4 ");
}

TEST_F(Debugger, StopHoldsTheRunWhereItStandsWhenTheHostCanPause) {
    load("Sub Main()\n    Debug.Print 1\n    Stop\n    Debug.Print 2\nEnd Sub\n");
    host.answers.push_back([&] {
        EXPECT_EQ(host.output(), " 1 ");
        EXPECT_TRUE(project.isPaused());
        EXPECT_FALSE(project.pauseEnded());
        (void)project.resume(Resume::Continue);
        // The pause counts as ended as soon as resume has been called, while this answer is still
        // running.
        EXPECT_TRUE(project.pauseEnded());
    });
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 3)); // Stop on a break line holds once
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.steps, std::vector<std::string>{"Module1.Main:3"});
    // The bar separates printed lines: 1 came before the pause and 2 after it.
    EXPECT_EQ(host.output(), " 1 | 2 ");
    EXPECT_FALSE(project.isPaused());
}

TEST_F(Debugger, ResetFromAPauseEndsTheRunInterruptedAndResetsTheProject) {
    load("Public Count As Long\nSub Main()\n    Count = 7\n    Stop\n    Count = 8\nEnd Sub\n"
         "Sub Show()\n    Debug.Print Count\nEnd Sub\n");
    host.answers.push_back([&] {
        // While paused the source is not changed and no other run starts.
        EXPECT_FALSE(project.setModuleSource("Module1", "Sub Other()\nEnd Sub\n"));
        // Both refusals matter for the end of this test, where Show must still exist in the module
        // and run for the first time.
        EXPECT_FALSE(project.run("Show"));
        ASSERT_TRUE(project.resume(Resume::Reset));
    });
    auto result = project.run("Main");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, kExecutionInterrupted);
    EXPECT_FALSE(project.resume(Resume::Continue)); // nothing is paused any more
    ASSERT_TRUE(project.run("Show"));
    // Count was 7 at the pause. Reading 0 in a new run shows that the reset cleared the module's
    // variables and that the statement after Stop never ran.
    EXPECT_EQ(host.output(), " 0 ");
}

TEST_F(Debugger, ABreakRequestedDuringAPauseEndsThePauseAndTheRun) {
    load("Sub Main()\n    Stop\n    Debug.Print 2\nEnd Sub\n");
    host.answers.push_back([&] {
        // No resume is called here: the request alone must end the pause, and the run then fails
        // with the same code as after a Reset.
        ASSERT_TRUE(project.requestBreak()); // the Stop Macros window
        EXPECT_TRUE(project.pauseEnded());
    });
    auto result = project.run("Main");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, kExecutionInterrupted);
    EXPECT_TRUE(host.printed.empty());
}

constexpr const char* kCounting = R"(Sub Main()
    Dim i As Long, s As String
    Do While i < 5
        i = i + 1
        s = s & "x"
    Loop
    Debug.Print i; s
End Sub
)";

TEST_F(Debugger, APausedRunShowsItsLocalsAndTheImmediateLineWorksInTheirScope) {
    load(kCounting);
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 4));
    host.answer(Resume::Continue);
    host.answer(Resume::Continue);
    host.answers.push_back([&] {
        const std::vector<LocalValue> locals = project.locals();
        ASSERT_EQ(locals.size(), 2u);
        EXPECT_EQ(locals[0].name, "i");
        EXPECT_EQ(locals[0].value, Variant(std::int32_t{2}));
        // The type reported is the one declared, Long, and it decides how the assignments below
        // convert.
        EXPECT_EQ(locals[0].type, static_cast<std::int32_t>(VarType::I4));
        EXPECT_EQ(locals[1].name, "s");
        EXPECT_EQ(locals[1].value, Variant(std::string("xx")));
        ASSERT_TRUE(project.executeLine("? i").ok());
        ASSERT_TRUE(project.executeLine("Debug.Print s").ok());
        // Assignments stay, converted to the local's type.
        ASSERT_TRUE(project.executeLine("i = \"4\": s = s & \"-\"").ok());
        EXPECT_EQ(project.locals()[0].value, Variant(std::int32_t{4}));
        // A Long takes no such text; the failure is at the line's own line.
        const LineResult refused = project.executeLine("i = \"many\"");
        EXPECT_EQ(refused.kind, LineResult::Kind::RunFailed);
        EXPECT_NE(refused.error.message.find("Type mismatch (in Module1.(Immediate), line 1)"),
                  std::string::npos)
            << refused.error.message;
        // A line that does not parse is told apart from one that fails while running, and neither
        // ends the pause.
        EXPECT_EQ(project.executeLine("? (").kind, LineResult::Kind::ParseFailed);
        (void)project.resume(Resume::Continue);
    });
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.steps.size(), 3u); // at i = 0, 1 and 2; the line set it to 4
    // From i = 4 and s = "xx-" one more pass gives 5 and "xx-x", and the loop ends.
    EXPECT_EQ(host.output(), " 2 |xx| 5 xx-x");
}

TEST_F(Debugger, ALineRunFromAPauseIsNotHeldByItsModulesBreakPoints) {
    load("Sub Main()\n    Stop\nEnd Sub\n");
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 3)); // also the line's own End Sub
    host.answers.push_back([&] {
        ASSERT_TRUE(project.executeLine("x = 5").ok());
        (void)project.resume(Resume::Continue);
    });
    ASSERT_TRUE(project.run("Main"));
    // The first entry is the Stop and the second the break point on Main's own End Sub, which
    // shows the point was active all along. A hold inside the immediate line would have put
    // another entry between them.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Module1.Main:2", "Module1.Main:3"}));
}

TEST_F(Debugger, TheCallStackListsTheInnermostProcedureFirst) {
    load(kCalls);
    // At this line the first statement of Helper has run, so n, and with it Main's x, is 2.
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 8));
    host.answers.push_back([&] {
        const std::vector<StackEntry> stack = project.callStack();
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].procedure, "Helper");
        EXPECT_EQ(stack[0].line, 8);
        EXPECT_EQ(stack[1].procedure, "Main");
        // A caller is listed with the line of the call it waits in.
        EXPECT_EQ(stack[1].line, 3);
        // The caller's locals, and a line in the innermost scope that changes a by-reference
        // parameter: the caller's variable.
        EXPECT_EQ(project.locals(1).at(0).name, "x");
        ASSERT_TRUE(project.executeLine("n = 10").ok());
        // The index counts as in the call stack, so 1 is Main. Since x has no declared type it
        // takes the type of the value assigned, and 10 is a 16-bit Integer.
        EXPECT_EQ(project.locals(1).at(0).value, Variant(std::int16_t{10}));
        (void)project.resume(Resume::Continue);
    });
    ASSERT_TRUE(project.run("Main"));
    EXPECT_EQ(host.output(), " 20 ");
}

TEST_F(Debugger, ABreakPointInAnEventProcedureHoldsItWhileTheFiringMacroWaits) {
    load("Sub Pump()\n    DoEvents\n    Debug.Print \"after\"\nEnd Sub\n");
    ASSERT_TRUE(project.addModule("ThisDocument",
                                  "Sub Document_Tick()\n    Debug.Print \"tick\"\nEnd Sub\n",
                                  ModuleKind::Document));
    ASSERT_TRUE(project.toggleBreakPoint("ThisDocument", 2));
    Status fired;
    // The event is fired from inside the DoEvents of Pump, so its procedure runs on top of Pump,
    // which cannot go on until it returns. The status is kept outside and checked after the run.
    host.onDoEvents = [&] { fired = project.fireEvent("Document", "Tick"); };
    host.answers.push_back([&] {
        const std::vector<StackEntry> stack = project.callStack();
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].procedure, "Document_Tick");
        EXPECT_EQ(stack[1].procedure, "Pump");
        EXPECT_TRUE(host.printed.empty()); // the macro still waits in DoEvents
        // Events that come while paused run nothing.
        ASSERT_TRUE(project.fireEvent("Document", "Tick"));
        EXPECT_EQ(host.steps.size(), 1u);
        (void)project.resume(Resume::Continue);
    });
    ASSERT_TRUE(project.run("Pump"));
    ASSERT_TRUE(fired);
    EXPECT_EQ(host.output(), "tick|after");
}

TEST_F(Debugger, BreakPointsMoveWithTheirLinesWhenTheSourceChanges) {
    load(kCalls);
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 3));
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 7));
    EXPECT_FALSE(project.toggleBreakPoint("Module1", 99));
    // A copy is kept because the next call replaces the module's text.
    const std::string source = *project.moduleSource("Module1");
    ASSERT_TRUE(project.setModuleSource("Module1", "' two lines\n' above\n" + source));
    EXPECT_EQ(project.breakPoints("Module1"), (std::vector<int>{5, 9}));
    // Text the parser refuses is kept as typed; only the run refuses it.
    ASSERT_TRUE(project.setModuleSource("Module1", "Sub Main(\n"));
    EXPECT_EQ(*project.moduleSource("Module1"), "Sub Main(\n");
    // The new text has no lines left for the old points, and they are dropped.
    EXPECT_TRUE(project.breakPoints("Module1").empty());
    EXPECT_EQ(project.run("Main").error().code, kCompileErrorCode);
}

TEST_F(Debugger, ModulesAreRenamedToFreeIdentifiersOnly) {
    load(kCalls);
    ASSERT_TRUE(project.addModule("Module2", ""));
    // Names are compared without regard to case, so this one is taken by Module2. The next is
    // refused because an identifier cannot start with a digit.
    EXPECT_FALSE(project.renameModule("Module1", "module2"));
    EXPECT_FALSE(project.renameModule("Module1", "2nd"));
    ASSERT_TRUE(project.toggleBreakPoint("Module1", 3));
    ASSERT_TRUE(project.renameModule("Module1", "Calls"));
    EXPECT_EQ(project.breakPoints("Calls"), std::vector<int>{3});
    ASSERT_TRUE(project.run("Calls.Main"));
    // The break point follows the module to its new name, and the pause reports that name too.
    EXPECT_EQ(host.steps, std::vector<std::string>{"Calls.Main:3"});
}

} // namespace
} // namespace platform::macro
