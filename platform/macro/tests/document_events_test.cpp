// Events the host fires at a project's document module: they run its <object>_<event>
// procedures, also while a macro waits in DoEvents, in the order fired.
#include "memory_host.h"

#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// WaitForThree has no way out of its own: its loop ends only when code run during DoEvents raises
// Count to 3. Log and Count are Public, so the document module below can change them without
// naming Module1.
constexpr const char* kWaiting = R"(Public Log As String
Public Count As Long
Sub WaitForThree()
    Do While Count < 3
        DoEvents
    Loop
    Debug.Print Log
End Sub
Sub WaitForever()
    Count = 7
    Do
        DoEvents
    Loop
End Sub
Sub Nested()
    Log = Log & "[nested]"
End Sub
Sub Show()
    Debug.Print Count; Log
End Sub
)";

// Only Document_SystemEvent adds to Count; the other two procedures just append to Log. Two event
// numbers have side effects: 99 pumps the host again from inside the event procedure, and 13
// divides by zero with no error handler.
constexpr const char* kDocument = R"(Private Sub Document_Open()
    Log = Log & "open;"
End Sub
Private Sub Document_SystemEvent(EventNr As Long, Param As Variant)
    Count = Count + 1
    Log = Log & EventNr & "=" & Param & ";"
    If EventNr = 99 Then DoEvents
    If EventNr = 13 Then x = 1 / 0
End Sub
Private Sub Document_FullSystemEvent(EventNr As Long, ObjName As String, PropertyNr As Long, Param As Variant)
    Log = Log & ObjName & "." & PropertyNr & "=" & Param & ";"
End Sub
)";

class DocumentEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(project.addModule("Module1", kWaiting));
        ASSERT_TRUE(project.addModule("ThisDocument", kDocument, ModuleKind::Document));
    }
    Status systemEvent(std::int32_t number, Variant param) {
        return project.fireEvent("Document", "SystemEvent", {Variant(number), std::move(param)});
    }

    MemoryHost host;
    // Declared after host because its initializer uses host, and members are built in the order of
    // their declaration.
    MacroProject project{host};
};

TEST_F(DocumentEvents, RunWhileAMacroWaitsSeeingAndChangingItsStateInOrder) {
    host.onDoEvents = [&] {
        // Events are fired at the first pump only. Three of the five are SystemEvents, so Count is
        // 3 when DoEvents returns and the loop ends without pumping again.
        if (host.eventPumps == 1) {
            ASSERT_TRUE(project.fireEvent("Document", "Open"));
            ASSERT_TRUE(systemEvent(1000, Variant("a")));
            ASSERT_TRUE(project.fireEvent("Document", "FullSystemEvent",
                                          {Variant(std::int32_t{5}), Variant("Track1"),
                                           Variant(std::int32_t{12}), Variant(2.5)}));
            ASSERT_TRUE(systemEvent(1001, Variant()));
            ASSERT_TRUE(systemEvent(1002, Variant(std::int32_t{4})));
        }
    };
    auto r = project.run("WaitForThree");
    ASSERT_TRUE(r) << r.error().message;
    // Log grows in firing order, and the empty Variant of event 1001 adds no text after its equals
    // sign.
    EXPECT_EQ(host.output(), "open;1000=a;Track1.12=2.5;1001=;1002=4;");
    EXPECT_EQ(host.eventPumps, 1);
}

TEST_F(DocumentEvents, AMissingProcedureIsSkipped) {
    EXPECT_TRUE(project.fireEvent("Document", "Close"));
    EXPECT_TRUE(project.fireEvent("Other", "Open"));
    // Only the document module receives events.
    EXPECT_TRUE(project.fireEvent("Module1", "Nested"));
    // Had Nested run as an event, Log would hold "[nested]". Count prints as " 0 ", with a leading
    // space for the sign and a trailing one, and the empty Log adds nothing.
    ASSERT_TRUE(project.run("Show"));
    EXPECT_EQ(host.output(), " 0 ");
}

TEST_F(DocumentEvents, EventProceduresAndMacrosNestInsideOneAnother) {
    // 99=z pumps: the host fires 99=x inside it, which pumps again: the host runs a macro.
    host.onDoEvents = [&] {
        // eventPumps tells the nesting depth here: pump 1 comes from 99=z and pump 2 from 99=x. No
        // branch matches a later pump, so the nesting stops there.
        if (host.eventPumps == 1) {
            ASSERT_TRUE(systemEvent(99, Variant("x")));
        } else if (host.eventPumps == 2) {
            ASSERT_TRUE(project.run("Nested")); // from the event procedure's DoEvents
        }
    };
    // Event 98 does not pump and no macro is running, so this also covers an event procedure
    // started on its own.
    ASSERT_TRUE(systemEvent(98, Variant("y")));
    ASSERT_TRUE(
        project.fireEvent("Document", "SystemEvent", {Variant(std::int32_t{99}), Variant("z")}));
    ASSERT_TRUE(project.run("Show"));
    // Each event procedure writes to Log before it pumps, so the outer 99=z stands before the
    // inner 99=x and the macro's text comes last. Count is 3 for 98, 99 and 99.
    EXPECT_EQ(host.output(), " 3 98=y;99=z;99=x;[nested]");
}

TEST_F(DocumentEvents, AnUnhandledErrorIsReportedAndEndsTheWaitingMacro) {
    Status failed;
    host.onDoEvents = [&] {
        // Waiting for the second pump lets the macro go round its endless loop once undisturbed
        // before the error strikes.
        if (host.eventPumps == 2) {
            failed = systemEvent(13, Variant());
        }
    };
    auto r = project.run("WaitForever");
    // The run itself succeeds: the error goes to whoever fired the event, not to the caller of the
    // macro that was waiting.
    ASSERT_TRUE(r) << r.error().message;
    ASSERT_FALSE(failed);
    // 11 is the language's error number for division by zero.
    EXPECT_EQ(failed.code(), 11);
    EXPECT_NE(failed.message().find("ThisDocument.Document_SystemEvent"), std::string::npos)
        << failed.message();
    EXPECT_EQ(host.eventPumps, 2);
    // The waiting macro ended as with End: the module variables start afresh.
    ASSERT_TRUE(project.run("Show"));
    EXPECT_EQ(host.output(), " 0 ");
}

} // namespace
} // namespace platform::macro
