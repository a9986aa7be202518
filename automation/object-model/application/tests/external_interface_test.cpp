// The external entry object in this process, over a scripted data server: created by class
// name, its member table and events, the one event handler of the user interface, the order in
// which its sinks and the handler hear of an event, and what its last release ends.
#include <automation/object-model/application/external_interface.h>
#include <automation/object-model/application/kyr7vba_server.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/tests/event_receiver.h>
#include <automation/object-model/common/tests/member_rows_check.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/object-model/root/tests/scripted_servers.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/base/paths.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::Heard;
using Receiver = test_support::EventReceiver;

// Creates entry objects by class name against a server that runs in this process, calls them by
// DISPID as a client would, and checks the answers and the effects on the server. SetUp has to
// start the server before a test can create anything. Events take a fixed path: Raise or
// RaiseProperty calls the server's event object, the message queue is processed, and the receivers
// write into the one log of the fixture, whose order the tests compare. Other tests drop an entry
// object's last reference and look at what the server still holds.
class ExternalInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_queue.attachToCurrentThread());
        ASSERT_TRUE(
            m_server.InitInstance({&m_ui,
                                   nullptr,
                                   {},
                                   std::make_shared<platform::RegistryStore>(m_folder.path()),
                                   &m_queue}));
    }

    // Goes through the class registry as a client does, not through the constructor. A failed
    // creation becomes null, so a test that depends on the object can assert it first.
    static ComPtr<IDispatch> NewEntryObject() {
        return platform::classRegistry().createObject(kKyr7ApplicationProgId).valueOr(nullptr);
    }
    // The receivers get the address of the same m_heard, so the log shows the order between
    // receivers and not just what each one heard.
    ComPtr<Receiver> NewReceiver(const std::string& name, bool fails = false) {
        return platform::makeCom<Receiver>(name, &m_heard, fails);
    }
    // Answers the cookie of the connection. 0 covers both an object that is no event source and a
    // sink that Advise refused, so a test that needs the connection asserts a value other than 0.
    static std::uint32_t Connect(const ComPtr<IDispatch>& entry, const ComPtr<Receiver>& sink) {
        auto* source = dynamic_cast<IKyr7ApplicationEventSource*>(entry.get());
        return source != nullptr ? source->Advise(ComPtr<IDispatch>(sink)) : 0;
    }
    // A call that fails or answers no number becomes -1, which keeps it apart from the member's
    // own answers: 1 for a handler taken and 0 for a null one.
    static std::int32_t SetEventHandler(const ComPtr<IDispatch>& entry,
                                        const ComPtr<IDispatch>& handler) {
        return platform::callMethod(entry, IKyr7Application::SetEventHandler.id, handler)
            .valueOr(Variant())
            .toI4()
            .valueOr(-1);
    }
    // An event raised through the server's event object as a peer does, then delivered.
    void Raise(std::int32_t eventNr) {
        // 1 is the number of ThrowEvent in IEventInferface; its arguments are the event number and
        // a Variant, here a plain 0.
        ASSERT_TRUE(platform::callMethod(ComPtr<IDispatch>(m_server.Application()->EventObject()),
                                         1, eventNr, Variant(std::int32_t{0}))
                        .ok());
        // Raising does not yet reach the receivers. They hear the event while the queue is
        // processed, so without this step the log would still be empty when a test compares it.
        m_queue.processPending();
    }
    void RaiseProperty(std::int32_t eventNr) {
        // 2 is ThrowObjectPropertyChanged, which takes a text and a further number between the
        // event number and the value.
        ASSERT_TRUE(platform::callMethod(ComPtr<IDispatch>(m_server.Application()->EventObject()),
                                         2, eventNr, "Shutter1", std::int32_t{4},
                                         Variant(std::int32_t{1}))
                        .ok());
        m_queue.processPending();
    }

    // Members are destroyed in reverse order. m_server stands after the queue and the user
    // interface because it was given their addresses in SetUp and has to go before them.
    test_support::ScriptedServers m_servers;
    platform::testing::TempFolder m_folder;
    platform::MessageQueue m_queue;
    test_support::MessageUi m_ui;
    CKyr7VbaServer m_server;
    Heard m_heard;
};

TEST_F(ExternalInterfaceTest, MembersAndEventsAnswerByNumberAndNameWithTheirKindsAndTypes) {
    using V = platform::VarType;
    const auto G = platform::kPropertyGet;
    const auto M = platform::kMethod;
    // Each row holds the DISPID, the name, the kinds, the result type and the number of
    // parameters. The numbers are written out here and not read from the table under test, so
    // renumbering a member there fails the test.
    const test_support::ExpectedMember members[] = {
        {1, "ProjectFilePath", platform::kProperty, V::Bstr, 0},
        {2, "VBE", G, V::Dispatch, 0},
        {3, "Kyr7", G, V::Dispatch, 0},
        {4, "Fcs", G, V::Dispatch, 0},
        {5, "ShowVBAEditor", M, V::I4, 1},
        {6, "ProjectLoad", M, V::Dispatch, 2},
        {7, "MacroDialog", M, V::I4, 0},
        {8, "ProjectCount", M, V::I4, 0},
        {9, "ProjectNew", M, V::Dispatch, 1},
        {10, "SetEventHandler", M, V::I4, 1},
        {11, "ReleaseEventHandler", M, V::Empty, 0},
        {12, "ProjectTitle", M, V::Bstr, 2},
        {13, "ProjectPath", M, V::Bstr, 2},
        {14, "MacroRecordStart", M, V::I4, 3},
        {15, "MacroRecordEnd", M, V::Empty, 1},
        {16, "MacroRecordCancel", M, V::Empty, 0},
        {17, "MacroRun", M, V::I4, 2},
        {18, "MacroRunByTitle", M, V::I4, 2},
        {19, "ProjectCloseAll", M, V::I4, 0},
        {20, "SetParentWindowHandle", M, V::Empty, 1},
        {21, "GetProjectObject", M, V::Dispatch, 2},
        {22, "ProjectUnLoad", M, V::Empty, 1},
        {23, "ProjectObjectByIndex", G, V::Dispatch, 2},
    };
    const ComPtr<IDispatch> entry = NewEntryObject();
    ASSERT_NE(entry, nullptr);
    test_support::ExpectMembers(entry, "IKyr7Application", members);
    // The 23 members listed plus InterfaceName make 24 rows. A member added to the table without a
    // line in the list above fails here.
    EXPECT_EQ(IKyr7Application::kRows.size(), std::size(members) + 1) << "and InterfaceName";
    EXPECT_EQ(
        platform::callByName(entry, "InterfaceName").valueOr(Variant()).toString().valueOr(""),
        "CKyrInterface");
    // These four have the property-get kind alone, so a put has to be refused. ProjectFilePath,
    // number 1, is the one property that can also be written.
    for (DispId readOnly : {2, 3, 4, 23})
        EXPECT_FALSE(platform::putProperty(entry, readOnly, Variant()).ok()) << readOnly;

    // The entry object sends these events and does not answer them as members, so their rows are
    // checked directly and not through ExpectMembers.
    const struct {
        const platform::MemberInfo& row;
        DispId id;
        const char* name;
        std::size_t params;
    } events[] = {{EKyr7ApplicationEvents::SystemEvent, 1003, "SystemEvent", 2},
                  {EKyr7ApplicationEvents::FullSystemEvent, 1004, "FullSystemEvent", 4}};
    for (const auto& e : events) {
        EXPECT_EQ(e.row.id, e.id);
        EXPECT_STREQ(e.row.name, e.name);
        EXPECT_EQ(e.row.paramCount, e.params);
        EXPECT_EQ(e.row.result, V::Empty);
    }
}

// A project saved in the test's folder and closed again; its path.
std::string SavedProject(CKyr7VbaApp& app, const std::filesystem::path& folder,
                         const std::string& title) {
    std::int16_t success = 0;
    const auto document = app.NewProjectDocument(success);
    // Main is the macro that later tests run by the project's path or title, so a project saved
    // here is also one that can be run.
    EXPECT_TRUE(document->Project().addModule("Module1", "Sub Main()\nEnd Sub\n"));
    const std::string path = platform::pathToStored(folder / (title + ".kvb"));
    EXPECT_TRUE(document->OnSaveDocument(path));
    // Closing the document means that a later load by the returned path has to read the file and
    // cannot find the project still open.
    app.CloseProject(document);
    return path;
}

TEST_F(ExternalInterfaceTest, TheProjectMembersAreTheMacroHostsUnderTheirOwnNumbers) {
    using I = IKyr7Application;
    const ComPtr<IDispatch> entry = NewEntryObject();
    const std::string path = SavedProject(*m_server.Application(), m_folder.path(), "Scans");
    std::int16_t success = 0;
    // The slot is built from a 16-bit integer so that the by-reference argument has the type of
    // the Success parameter. The callee writes through it, and the test reads the slot afterwards.
    Variant successSlot(success);
    const auto handle =
        platform::callMethod(entry, I::ProjectLoad.id, path, Variant::byRef(successSlot))
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(successSlot.toI2().valueOr(0), 1);
    EXPECT_EQ(handle->GetTypeInfo()->interfaceName(), "IKyr7VbaProject");
    EXPECT_EQ(platform::callMethod(entry, I::ProjectCount.id).valueOr(Variant()).toI4().valueOr(0),
              1);
    EXPECT_EQ(platform::callMethod(entry, I::ProjectTitle.id, std::int32_t{0},
                                   Variant::byRef(successSlot))
                  .valueOr(Variant())
                  .toString()
                  .valueOr(""),
              "Scans");
    // The project was saved as "Scans" and is asked for as "scans": a title is matched without
    // regard to case.
    EXPECT_EQ(platform::callMethod(entry, I::MacroRunByTitle.id, "scans", "Main")
                  .valueOr(Variant())
                  .toI4()
                  .valueOr(0),
              1);
    // Lets whatever the run has put into the queue be handled while the project is still open.
    m_queue.processPending();
    (void)platform::callMethod(entry, I::ProjectUnLoad.id, path);
    EXPECT_EQ(m_server.Application()->ProjectCount(), 0);
    // The fallbacks are "?" and not an empty text, so a call that fails cannot pass for the empty
    // name that an unbound handle answers.
    EXPECT_TRUE(platform::callByName(handle, "ProjectName")
                    .valueOr(Variant("?"))
                    .toString()
                    .valueOr("?")
                    .empty())
        << "the handle of a closed project is unbound";
}

TEST_F(ExternalInterfaceTest, TheLastReleaseClosesTheProjectsAskingAboutModifiedOnes) {
    ComPtr<IDispatch> entry = NewEntryObject();
    const std::string path = SavedProject(*m_server.Application(), m_folder.path(), "Kept");
    std::int16_t success = 0;
    ASSERT_TRUE(m_server.Application()->LoadProject(path, success));
    ASSERT_TRUE(m_server.Application()->NewProject(success));
    // Forgets what was shown while the projects were set up, so that the count of one below
    // belongs to the release alone.
    m_ui.shown.clear();
    // This was the sole reference to the entry object, so its last release happens within this
    // line and its effects can be checked straight after it.
    entry.reset();
    // The unmodified project is closed; the question about the new one was not answered Yes or
    // No, so it stays with its edits.
    EXPECT_EQ(m_server.Application()->ProjectCount(), 1);
    ASSERT_EQ(m_ui.shown.size(), 1u);
    // rfind with position 0 can match at the start only, so this tests how the question begins and
    // leaves the rest of the project's title open.
    EXPECT_EQ(m_ui.shown[0].rfind("Save this project:\nKyr", 0), 0u) << m_ui.shown[0];
}

// What a careless or hostile client passes by DISPID: each call answers nothing or is refused
// as automation refuses an argument of the wrong kind, and the server goes on serving.
TEST_F(ExternalInterfaceTest, HostileArgumentsGetNothingAndLeaveTheServerUsable) {
    using I = IKyr7Application;
    const ComPtr<IDispatch> entry = NewEntryObject();
    const std::string path = SavedProject(*m_server.Application(), m_folder.path(), "Target");
    std::int16_t success = 0;
    ASSERT_TRUE(m_server.Application()->LoadProject(path, success));
    const std::string longText(600, 'x');
    const Variant null = Variant::null();
    const Variant nan(std::numeric_limits<double>::quiet_NaN());
    // The arguments cover texts of 600 characters, null, NaN, a number far beyond 32 bits and both
    // ends of the 32-bit range. The lowest value is written as -2147483647 - 1 because 2147483648
    // does not fit an int literal.
    const struct {
        const platform::MemberInfo& row;
        std::vector<Variant> args; // Success is added for the rows that take it
    } calls[] = {
        {I::ProjectLoad, {Variant(longText)}},
        {I::ProjectLoad, {null}},
        {I::ProjectTitle, {Variant(std::int32_t{-1})}},
        {I::ProjectTitle, {Variant(std::int32_t{2147483647})}},
        {I::ProjectTitle, {nan}},
        {I::ProjectPath, {Variant(-1e300)}},
        {I::ProjectObjectByIndex, {Variant(std::int32_t{-2147483647 - 1})}},
        {I::GetProjectObject, {Variant(longText)}},
        {I::GetProjectObject, {null}},
        {I::MacroRecordStart, {Variant(longText), Variant(longText), Variant(longText)}},
        {I::MacroRecordStart, {null, null, null}},
        {I::MacroRun, {Variant(path), Variant(longText)}},
        {I::MacroRun, {null, Variant("Main")}},
        {I::MacroRunByTitle, {Variant("Target"), null}},
        {I::MacroRunByTitle, {Variant(longText), Variant(longText)}},
        {I::ProjectUnLoad, {Variant(longText)}},
        {I::ProjectUnLoad, {nan}},
        {I::MacroRecordEnd, {nan}},
        {I::ShowVBAEditor, {nan}},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.row.name);
        std::vector<Variant> args = c.args;
        // Starts at 7, a value that is neither success nor failure. Finding 0 afterwards proves
        // that the callee wrote the slot and did not just leave it alone.
        Variant successSlot(std::int16_t{7});
        // A by-reference last parameter marks a row that takes Success. The count is tested first
        // because a row without parameters has no last one to look at. For ProjectLoad, with two
        // parameters, params[1] decides and the slot is added after the path.
        const bool takesSuccess = c.row.paramCount > 0 && c.row.params[c.row.paramCount - 1].byRef;
        if (takesSuccess)
            args.push_back(Variant::byRef(successSlot));
        // ProjectObjectByIndex answers as a property get and not as a method, so the kind of call
        // is taken from the row.
        const auto answer = platform::invokeDispatch(
            entry.get(), c.row.id,
            c.row.answers(platform::kMethod) ? platform::kMethod : platform::kPropertyGet,
            std::move(args));
        // A refused call may carry one of these two codes and no other. Its Success slot is not
        // looked at, since the member may never have been entered.
        if (!answer) {
            EXPECT_TRUE(answer.error().code == platform::DISP_E_TYPEMISMATCH ||
                        answer.error().code == platform::DISP_E_OVERFLOW)
                << answer.error().message;
            continue;
        }
        const Variant& value = *answer;
        // "Nothing" has four forms: no value, the number 0, an empty text or a null object. Each
        // fallback (1, "?", entry) fails its own comparison, so a value that cannot be converted
        // is not taken for nothing.
        EXPECT_TRUE(value.isEmpty() || value.toI4().valueOr(1) == 0 ||
                    value.toString().valueOr("?").empty() ||
                    (value.isObject() && value.toDispatch().valueOr(entry) == nullptr))
            << value.toString().valueOr("(object)");
        if (takesSuccess) {
            EXPECT_EQ(successSlot.toI2().valueOr(-1), 0);
        }
    }
    // Handles what the calls may have left in the queue before the server is asked again. The
    // loaded project must then still be there and its Main must still be accepted.
    m_queue.processPending();
    EXPECT_EQ(platform::callMethod(entry, I::ProjectCount.id).valueOr(Variant()).toI4().valueOr(0),
              1);
    EXPECT_EQ(platform::callMethod(entry, I::MacroRun.id, path, "Main")
                  .valueOr(Variant())
                  .toI4()
                  .valueOr(0),
              1);
}

TEST_F(ExternalInterfaceTest, EveryCreationMakesANewEntryObjectOnTheOneRoot) {
    const ComPtr<IDispatch> first = NewEntryObject();
    const ComPtr<IDispatch> second = NewEntryObject();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    const auto root = [](const ComPtr<IDispatch>& entry) {
        return platform::getProperty(entry, IKyr7Application::Kyr7.id)
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    };
    // The cast gives both sides the type IDispatch*, so the comparison is about the identity of
    // the one root object and not about equal contents.
    EXPECT_EQ(root(first).get(), static_cast<IDispatch*>(m_server.Root().get()));
    EXPECT_EQ(root(second), root(first));
    EXPECT_EQ(root(first)->GetTypeInfo()->interfaceName(), "IKyr7");
}

TEST_F(ExternalInterfaceTest, ASecondEventHandlerReplacesTheFirst) {
    const ComPtr<IDispatch> entry = NewEntryObject();
    auto a = NewReceiver("A");
    auto b = NewReceiver("B");
    EXPECT_EQ(SetEventHandler(entry, nullptr), 0);
    EXPECT_EQ(SetEventHandler(entry, ComPtr<IDispatch>(a)), 1);
    EXPECT_EQ(SetEventHandler(entry, ComPtr<IDispatch>(b)), 1);
    // A count of 1 means that the variable in this test holds the last reference, so the server
    // kept none when B took A's place.
    EXPECT_EQ(a->refCount(), 1u) << "A was let go";
    // A test that expects to hear something turns the events on itself before it raises one.
    m_server.Application()->SetEventsEnabled(true);
    Raise(5);
    EXPECT_EQ(m_heard, (Heard{"B:5"}));

    ASSERT_TRUE(platform::callMethod(entry, IKyr7Application::ReleaseEventHandler.id).ok());
    // Removes "B:5" from before the release; otherwise the log could not show that the second
    // event went unheard.
    m_heard.clear();
    Raise(5);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(ExternalInterfaceTest, SinksHearEventsLaterEntryObjectFirstThenTheHandler) {
    const ComPtr<IDispatch> earlier = NewEntryObject();
    const ComPtr<IDispatch> later = NewEntryObject();
    // This sink writes its line and then raises. It is connected ahead of "earlier2", so the line
    // of "earlier2" proves that the delivery went on after the failure.
    ASSERT_NE(Connect(earlier, NewReceiver("earlier", /*fails=*/true)), 0u);
    ASSERT_NE(Connect(earlier, NewReceiver("earlier2")), 0u);
    ASSERT_NE(Connect(later, NewReceiver("later")), 0u);
    EXPECT_EQ(Connect(later, nullptr), 0u);
    EXPECT_EQ(SetEventHandler(later, ComPtr<IDispatch>(NewReceiver("B"))), 1);
    m_server.Application()->SetEventsEnabled(true);

    Raise(5);
    RaiseProperty(4);
    // For each event the sink of the entry object created last comes first, then those of the
    // earlier one in the order they were connected, then the handler. The handler comes last
    // although it was set through the later object. The receiver logs just the number, so the
    // property change appears as 4.
    EXPECT_EQ(m_heard, (Heard{"later:5", "earlier:5", "earlier2:5", "B:5", "later:4", "earlier:4",
                              "earlier2:4", "B:4"}))
        << "a failing sink does not stop the next";

    auto* source = dynamic_cast<IKyr7ApplicationEventSource*>(later.get());
    ASSERT_NE(source, nullptr);
    // Cookies count per entry object: 1 is the sole sink of the later one, although the earlier
    // object had connected two before it. A cookie that has been given back is not accepted again.
    EXPECT_TRUE(source->Unadvise(1));
    EXPECT_FALSE(source->Unadvise(1));
}

TEST_F(ExternalInterfaceTest, TheLastReleaseEndsTheEventsAndTheHandlerWhileAnotherEntryLives) {
    const ComPtr<IDispatch> staying = NewEntryObject();
    ComPtr<IDispatch> leaving = NewEntryObject();
    ASSERT_NE(Connect(staying, NewReceiver("staying")), 0u);
    auto handler = NewReceiver("B");
    EXPECT_EQ(SetEventHandler(leaving, ComPtr<IDispatch>(handler)), 1);
    m_server.Application()->SetEventsEnabled(true);
    leaving.reset();
    // Releasing one entry object turns the events off for the whole server, although "staying" and
    // its sink are still there.
    EXPECT_FALSE(m_server.Application()->EventsEnabled());
    EXPECT_EQ(handler->refCount(), 1u) << "the handler was let go";
    // The call itself still succeeds, as Raise asserts; the event is just not passed on, so the
    // connected "staying" sink hears nothing.
    Raise(5);
    EXPECT_TRUE(m_heard.empty()) << "nothing is queued";
}

TEST_F(ExternalInterfaceTest, TheProjectFolderIsKeptAndTheParentWindowReachesTheDataServer) {
    const ComPtr<IDispatch> entry = NewEntryObject();
    ASSERT_TRUE(platform::putProperty(entry, IKyr7Application::ProjectFilePath.id, "/macros").ok());
    EXPECT_EQ(platform::getProperty(entry, IKyr7Application::ProjectFilePath.id)
                  .valueOr(Variant())
                  .toString()
                  .valueOr(""),
              "/macros");

    ASSERT_TRUE(
        platform::callMethod(entry, IKyr7Application::SetParentWindowHandle.id, std::int32_t{77})
            .ok());
    EXPECT_EQ(m_server.Application()->HostWindow(), 77);
    // The application keeps 77 as its window, but nothing goes to the data server before the root
    // is initialized.
    EXPECT_FALSE(m_servers.ostra->wasCalled(test_support::ScriptedServers::kSetParentWindowHandle))
        << "not connected yet";
    ASSERT_TRUE(m_server.Root()->Initialize());
    ASSERT_TRUE(
        platform::callMethod(entry, IKyr7Application::SetParentWindowHandle.id, std::int32_t{78})
            .ok());
    const auto calls = m_servers.ostra->callsTo();
    ASSERT_FALSE(calls.empty());
    // Looks at the last call and not at the number of calls, so calls that Initialize makes on its
    // own do not matter.
    EXPECT_EQ(calls.back().id, test_support::ScriptedServers::kSetParentWindowHandle);
    EXPECT_EQ(calls.back().args.at(0).toI4().valueOr(0), 78);
}

TEST_F(ExternalInterfaceTest, AProjectsCodeReachesTheRootTheTypeLibraryAndTheServersBoxes) {
    const std::shared_ptr<CKyr7VbaApp>& app = m_server.Application();
    std::vector<std::string> printed;
    app->ServerMacroHost().SetDebugSink([&](std::string_view line) { printed.emplace_back(line); });
    std::int16_t success = 0;
    const auto project = app->NewProjectDocument(success);
    // Kyr7 serves here both as a type after As and as the object that Set assigns, so the macro
    // needs the name in both roles.
    ASSERT_TRUE(project->Project().addModule("Module1", "Sub Main()\n"
                                                        "    Dim root As Kyr7\n"
                                                        "    Set root = Kyr7\n"
                                                        "    Debug.Print root.InterfaceName\n"
                                                        "    Debug.Print eEventMacroStopped\n"
                                                        "    MsgBox \"done\"\n"
                                                        "End Sub\n"));
    ASSERT_EQ(project->RequestRun("Main"), 1);
    m_queue.processPending();
    // Debug.Print writes a number with a leading space in place of a sign and with a trailing one,
    // so the constant's value 1000 is printed as " 1000 ".
    EXPECT_EQ(printed, (std::vector<std::string>{"CKyr", " 1000 "}));
    EXPECT_EQ(m_ui.shown, std::vector<std::string>{"done"});
    // The sink refers to the local vector, while the server lives on until the fixture is
    // destroyed, so it has to be taken away before this test returns.
    app->ServerMacroHost().SetDebugSink(nullptr);
}

} // namespace
} // namespace kyr7vba
