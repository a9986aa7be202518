// WithEvents variables: a Set connects the module variable to its object's events, which run
// the module's <variable>_<event> procedures with their arguments by reference, until the
// variable lets the object go.
#include "memory_host.h"
#include "sample_collection.h"

#include <platform/automation/connection_point.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <array>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// The events a Beacon can raise. A handler is found by name, so Pulse reaches B_Pulse in a module
// whose variable is B. Flash carries one Boolean by reference, through which a handler answers the
// raiser.
struct IBeaconEvents {
    static constexpr const char* kName = "__Beacon";
    static constexpr const char* kId = "{0E64B2D1-58A3-4C7F-9D20-6B1A7C3E5F10}";
    static constexpr MemberInfo Pulse{1, "Pulse", kMethod, VarType::Empty};
    static constexpr MemberInfo Flash{
        2, "Flash", kMethod, VarType::Empty, {outParam("bCancel", VarType::Bool)}};
    static constexpr std::array<const MemberInfo*, 2> kRows{&Pulse, &Flash};
};

struct IBeacon {
    static constexpr MemberInfo Name{1, "Name", kPropertyGet, VarType::Bstr};
    static constexpr std::array<const MemberInfo*, 1> kRows{&Name};
};

// An object with events, raised by the test as a timer or a control raises its own.
class Beacon : public DispatchObject<Beacon>, public EventSource<IBeaconEvents> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map("_Beacon", IBeacon::kRows, {bind<IBeacon::Name>([](Beacon&) {
                                         return std::string("beacon");
                                     })});
        return map;
    }
    Status pulse() { return raiseEvent(IBeaconEvents::Pulse); }
    // Whether a handler cancelled.
    bool flash() {
        // The local starts as False and is passed by reference, so it still holds False when no
        // handler writes to it. It has to live until raiseEvent returns, because the handler's
        // answer is read from it afterwards.
        Variant cancel(false);
        // The return value is taken up by the cancel answer, so the status of the raise is kept
        // here for tests that need to know whether it succeeded.
        lastStatus = raiseEvent(IBeaconEvents::Flash, Variant::byRef(cancel));
        return cancel.toBool().value();
    }
    std::size_t sinks() { return eventPoint().connections(); }
    Status lastStatus;
};

// Count is the evidence that events arrived: B_Pulse raises it, B_Flash cancels once it is above
// zero, and WaitForThree leaves its loop only when events raised during DoEvents have brought it
// to 3. WaitForever has no exit of its own and ignores ordinary errors, so only something stronger
// can end it.
constexpr const char* kWatcher = R"(Private WithEvents B As Object
Private Count As Long
Sub Hook()
    Set B = Beacon
End Sub
Sub HookTo(Source As Object)
    Set B = Source
End Sub
Sub Unhook()
    Set B = Nothing
End Sub
Function Counted()
    Counted = Count
End Function
Private Sub B_Pulse()
    Count = Count + 1
End Sub
Private Sub B_Flash(ByRef bCancel As Boolean)
    bCancel = Count > 0
End Sub
Sub WaitForThree()
    Set B = Beacon
    Do While Count < 3
        DoEvents
    Loop
    Debug.Print "counted"; Count
End Sub
Sub WaitForever()
    Set B = Beacon
    On Error Resume Next
    Do
        DoEvents
    Loop
End Sub
)";

// The same names in another module, whose own variable holds nothing.
constexpr const char* kBystander = R"(Private WithEvents B As Object
Private Calls As Long
Private Sub B_Pulse()
    Calls = Calls + 1
End Sub
Sub HookBystander()
    Set B = Beacon
End Sub
Function BystanderCalls()
    BystanderCalls = Calls
End Function
)";

class WithEvents : public ::testing::Test {
protected:
    void SetUp() override {
        host.globals["beacon"] = beacon;
        ASSERT_TRUE(project.addModule("Watcher", kWatcher));
        ASSERT_TRUE(project.addModule("Bystander", kBystander));
    }
    std::int32_t counted() { return project.run("Counted").value().toI4().value(); }

    MemoryHost host;
    ComPtr<Beacon> beacon = makeCom<Beacon>();
    // Declared last and so destroyed first: the project can drop its event connections while the
    // beacon and the host still exist.
    MacroProject project{host};
};

TEST_F(WithEvents, EventsRunTheVariablesProceduresInItsModuleUntilItIsSetToNothing) {
    ASSERT_TRUE(project.run("Hook"));
    EXPECT_EQ(beacon->sinks(), 1u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(beacon->pulse());
    }
    EXPECT_EQ(counted(), 3);
    // Bystander has a B_Pulse too, but its own B was never set, so the three pulses must leave its
    // Calls at 0.
    EXPECT_EQ(project.run("BystanderCalls").value(), Variant(std::int32_t{0}))
        << "another module's procedure of that name is not its";

    // Setting the variable to the object it already holds must leave one connection. A second one
    // would make each pulse count twice.
    ASSERT_TRUE(project.run("Hook")) << "the same object again";
    EXPECT_EQ(beacon->sinks(), 1u);
    ASSERT_TRUE(project.run("Unhook"));
    EXPECT_EQ(beacon->sinks(), 0u);
    // Raising with no sink connected succeeds, and the count stays at 3 because Unhook really
    // ended the connection.
    ASSERT_TRUE(beacon->pulse());
    EXPECT_EQ(counted(), 3);
}

TEST_F(WithEvents, AnotherObjectTakesTheSinkFromTheFirst) {
    auto second = makeCom<Beacon>();
    host.globals["second"] = second;
    ASSERT_TRUE(project.run("Hook"));
    // One variable has one connection at a time: moving B to the second beacon must drop the first
    // one's sink, or pulses from an object that B no longer holds would still be counted.
    ASSERT_TRUE(project.run("HookTo", {Variant(second)}));
    EXPECT_EQ(beacon->sinks(), 0u);
    EXPECT_EQ(second->sinks(), 1u);
    ASSERT_TRUE(second->pulse());
    EXPECT_EQ(counted(), 1);
}

TEST_F(WithEvents, AByRefParameterWritesBackToTheRaisersArgument) {
    ASSERT_TRUE(project.run("Hook"));
    EXPECT_FALSE(beacon->flash()) << "the handler leaves it False while nothing was counted";
    // One pulse makes Count 1, so Count > 0 is now True in B_Flash and the next flash reports a
    // cancel.
    ASSERT_TRUE(beacon->pulse());
    EXPECT_TRUE(beacon->flash());
    EXPECT_TRUE(beacon->lastStatus);
}

TEST_F(WithEvents, AMissingProcedureIsSkipped) {
    ASSERT_TRUE(project.run("HookBystander"));
    EXPECT_EQ(beacon->sinks(), 1u);
    // A sink is connected but the module has no procedure for the event. The answer stays at its
    // initial False and the raise still reports success.
    EXPECT_FALSE(beacon->flash()) << "Bystander has no B_Flash";
    EXPECT_TRUE(beacon->lastStatus);
}

TEST_F(WithEvents, EventsRunWhileAMacroWaitsInDoEvents) {
    // One pulse arrives in each DoEvents, so Count goes 1, 2, 3 and the loop ends after the third
    // pump.
    host.onDoEvents = [&] { ASSERT_TRUE(beacon->pulse()); };
    ASSERT_TRUE(project.run("WaitForThree"));
    EXPECT_EQ(host.output(), "counted 3 ");
}

TEST_F(WithEvents, AFailingHandlerEndsTheWaitingMacroWithItsErrorAndTheProjectLetsGo) {
    ASSERT_TRUE(project.addModule("Failing", R"(Private WithEvents F As Object
Sub Arm()
    Set F = Beacon
End Sub
Private Sub F_Pulse()
    Dim x
    x = 1 / 0
End Sub
)"));
    Status raised;
    host.stopAfterPumps = 50; // should the error not end it
    host.onDoEvents = [&] {
        // The first pump runs Arm inside the waiting macro, which connects F. The second pulses,
        // F_Pulse divides by zero, and error 11 goes both to the raiser and to the waiting run.
        // WaitForever must end before a third pump, despite its On Error Resume Next.
        if (host.eventPumps == 1) {
            ASSERT_TRUE(project.run("Arm")) << "a macro run from the waiting one's DoEvents";
        } else if (host.eventPumps == 2) {
            raised = beacon->pulse();
        }
    };
    auto run = project.run("WaitForever");
    ASSERT_FALSE(run) << "On Error in the waiting macro does not take it";
    EXPECT_EQ(run.error().code, 11);
    EXPECT_EQ(raised.code(), 11) << "the raiser hears of the failure";
    EXPECT_EQ(host.eventPumps, 2);
    EXPECT_EQ(beacon->sinks(), 0u) << "the project was reset as after End";
}

TEST_F(WithEvents, ResetAndClosingTheProjectUnadvise) {
    ASSERT_TRUE(project.run("Hook"));
    // Resetting the fixture's project first leaves the beacon without sinks, so the single sink
    // counted in the block belongs to the other project, and its destructor alone must bring the
    // count back to 0.
    project.reset();
    EXPECT_EQ(beacon->sinks(), 0u);
    {
        MacroProject other(host);
        ASSERT_TRUE(other.addModule("Watcher", kWatcher));
        ASSERT_TRUE(other.run("Hook"));
        EXPECT_EQ(beacon->sinks(), 1u);
    }
    EXPECT_EQ(beacon->sinks(), 0u);
    EXPECT_TRUE(beacon->pulse());
}

// Two variables on one object make two sinks, and the handler of the first ends the project while
// the beacon is still raising the same event. F_Pulse must not run then, and the raise must still
// succeed. The empty output also relies on E, which was set first, being called first.
TEST_F(WithEvents, EndInAProcedureOfAnEventEndsTheConnectionsWhileTheObjectRaisesOn) {
    ASSERT_TRUE(project.addModule("Ending", R"(Private WithEvents E As Object
Private WithEvents F As Object
Sub Arm()
    Set E = Beacon
    Set F = Beacon
End Sub
Private Sub E_Pulse()
    End
End Sub
Private Sub F_Pulse()
    Debug.Print "after the end"
End Sub
)"));
    ASSERT_TRUE(project.run("Arm"));
    EXPECT_EQ(beacon->sinks(), 2u);
    EXPECT_TRUE(beacon->pulse());
    EXPECT_EQ(beacon->sinks(), 0u);
    EXPECT_TRUE(host.printed.empty()) << "the second sink's project had ended";
    EXPECT_TRUE(beacon->pulse());
}

TEST_F(WithEvents, AnObjectWithoutEventsIsRefusedWith459AndTheVariableKeepsItsObject) {
    auto things = makeCom<testing::SampleCollection>(std::vector<Variant>{});
    ASSERT_TRUE(project.run("Hook"));
    // The collection is an object but raises no events, so the Set inside HookTo fails with 459.
    // The old connection may be given up only once the new object is accepted: B still holds the
    // beacon, and the pulse below is counted.
    auto refused = project.run("HookTo", {Variant(things)});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, 459);
    EXPECT_NE(refused.error().message.find("Object or class does not support the set of events"),
              std::string::npos)
        << refused.error().message;
    ASSERT_TRUE(beacon->pulse());
    EXPECT_EQ(counted(), 1);
}

TEST(NamedObjectEvents, AHostsNamedObjectThatRaisesEventsRunsItsProceduresInAnyModule) {
    MemoryHost host;
    auto lamp = makeCom<Beacon>();
    ASSERT_TRUE(host.names().addObject("Lamp", lamp));
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Module1", "Public Count As Long\nSub Main()\nEnd Sub\n"));
    ASSERT_TRUE(project.addModule("Module2",
                                  "Sub Lamp_Pulse()\nCount = Count + 1\nEnd Sub\n"
                                  "Function Counted()\nCounted = Count\nEnd Function\n"));
    // Compiling alone connects the named object; no macro has run and no WithEvents variable
    // exists. Lamp_Pulse sits in Module2 and counts in Module1's public variable, so two pulses
    // give 2.
    ASSERT_TRUE(project.compile());
    EXPECT_EQ(lamp->sinks(), 1u);
    ASSERT_TRUE(lamp->pulse());
    ASSERT_TRUE(lamp->pulse());
    EXPECT_EQ(project.run("Counted").value(), Variant(std::int32_t{2}));
    EXPECT_FALSE(lamp->flash()) << "no Lamp_Flash: skipped";
    // These connections belong to the project as well and end with a reset, just like those of
    // WithEvents variables.
    project.reset();
    EXPECT_EQ(lamp->sinks(), 0u);
}

TEST(WithEventsDeclarations, OnlyModuleVariablesOfAnObjectTypeMayBeDeclaredWithEvents) {
    struct Case {
        const char* source;
        bool compiles;
    };
    // Object and the host's class name Beacon are accepted as types. Long, a missing type, an
    // array and a variable local to a procedure are refused, and so is using an otherwise valid
    // variable as the control variable of For Each.
    const Case cases[] = {
        {"Private WithEvents A As Object\nDim WithEvents B As Object, C As Long\n", true},
        {"Public WithEvents A As Object\n", true},
        {"Sub Main()\nDim WithEvents A As Object\nEnd Sub\n", false},
        {"Private WithEvents A As Long\n", false},
        {"Private WithEvents A\n", false},
        {"Private WithEvents A() As Object\n", false},
        {"Private WithEvents A As Beacon\n", true},
        {"Private WithEvents A As Object\nSub Main()\nFor Each A In Things\nNext\nEnd Sub\n",
         false},
    };
    for (const Case& c : cases) {
        MemoryHost host;
        host.classNames = {"Beacon"};
        MacroProject project(host);
        Status added = project.addModule("Module1", c.source);
        // A bad declaration may be refused when the module is added or only when the project is
        // compiled. Both end up in the same status, and compiling is tried only if adding
        // succeeded, so the first error is the one shown.
        if (added) {
            added = project.compile();
        }
        EXPECT_EQ(added.ok(), c.compiles) << c.source << added.message();
    }
}

} // namespace
} // namespace platform::macro
