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
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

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

    static ComPtr<IDispatch> NewEntryObject() {
        return platform::classRegistry().createObject(kKyr7ApplicationProgId).valueOr(nullptr);
    }
    ComPtr<Receiver> NewReceiver(const std::string& name, bool fails = false) {
        return platform::makeCom<Receiver>(name, &m_heard, fails);
    }
    static std::uint32_t Connect(const ComPtr<IDispatch>& entry, const ComPtr<Receiver>& sink) {
        auto* source = dynamic_cast<IKyr7ApplicationEventSource*>(entry.get());
        return source != nullptr ? source->Advise(ComPtr<IDispatch>(sink)) : 0;
    }
    static std::int32_t SetEventHandler(const ComPtr<IDispatch>& entry,
                                        const ComPtr<IDispatch>& handler) {
        return platform::callMethod(entry, IKyr7Application::SetEventHandler.id, handler)
            .valueOr(Variant())
            .toI4()
            .valueOr(-1);
    }
    // An event raised through the server's event object as a peer does, then delivered.
    void Raise(std::int32_t eventNr) {
        ASSERT_TRUE(platform::callMethod(ComPtr<IDispatch>(m_server.Application()->EventObject()),
                                         1, eventNr, Variant(std::int32_t{0}))
                        .ok());
        m_queue.processPending();
    }
    void RaiseProperty(std::int32_t eventNr) {
        ASSERT_TRUE(platform::callMethod(ComPtr<IDispatch>(m_server.Application()->EventObject()),
                                         2, eventNr, "Shutter1", std::int32_t{4},
                                         Variant(std::int32_t{1}))
                        .ok());
        m_queue.processPending();
    }

    test_support::ScriptedServers m_servers;
    platform::testing::TempFolder m_folder;
    platform::MessageQueue m_queue;
    test_support::MessageUi m_ui;
    CKyr7VbaServer m_server;
    Heard m_heard;
};

TEST_F(ExternalInterfaceTest, MembersAndEventsAnswerByNumberAndNameWithTheirKindsAndTypes) {
    using V = platform::VarType;
    const test_support::ExpectedMember members[] = {
        {1, "ProjectFilePath", platform::kProperty, V::Bstr, 0},
        {3, "Kyr7", platform::kPropertyGet, V::Dispatch, 0},
        {10, "SetEventHandler", platform::kMethod, V::I4, 1},
        {11, "ReleaseEventHandler", platform::kMethod, V::Empty, 0},
        {20, "SetParentWindowHandle", platform::kMethod, V::Empty, 1},
    };
    const ComPtr<IDispatch> entry = NewEntryObject();
    ASSERT_NE(entry, nullptr);
    test_support::ExpectMembers(entry, "IKyr7Application", members);
    // The editor, macro-project and correlation members are not served yet.
    for (DispId absent : {2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23})
        EXPECT_FALSE(platform::callMethod(entry, absent).ok()) << "DISPID " << absent;
    EXPECT_FALSE(entry->GetIDsOfNames("ProjectLoad").ok());
    EXPECT_EQ(
        platform::callByName(entry, "InterfaceName").valueOr(Variant()).toString().valueOr(""),
        "CKyrInterface");
    EXPECT_FALSE(platform::putProperty(entry, IKyr7Application::Kyr7.id, Variant()).ok());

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
    EXPECT_EQ(a->refCount(), 1u) << "A was let go";
    m_server.Application()->SetEventsEnabled(true);
    Raise(5);
    EXPECT_EQ(m_heard, (Heard{"B:5"}));

    ASSERT_TRUE(platform::callMethod(entry, IKyr7Application::ReleaseEventHandler.id).ok());
    m_heard.clear();
    Raise(5);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(ExternalInterfaceTest, SinksHearEventsLaterEntryObjectFirstThenTheHandler) {
    const ComPtr<IDispatch> earlier = NewEntryObject();
    const ComPtr<IDispatch> later = NewEntryObject();
    ASSERT_NE(Connect(earlier, NewReceiver("earlier", /*fails=*/true)), 0u);
    ASSERT_NE(Connect(earlier, NewReceiver("earlier2")), 0u);
    ASSERT_NE(Connect(later, NewReceiver("later")), 0u);
    EXPECT_EQ(Connect(later, nullptr), 0u);
    EXPECT_EQ(SetEventHandler(later, ComPtr<IDispatch>(NewReceiver("B"))), 1);
    m_server.Application()->SetEventsEnabled(true);

    Raise(5);
    RaiseProperty(4);
    EXPECT_EQ(m_heard, (Heard{"later:5", "earlier:5", "earlier2:5", "B:5", "later:4", "earlier:4",
                              "earlier2:4", "B:4"}))
        << "a failing sink does not stop the next";

    auto* source = dynamic_cast<IKyr7ApplicationEventSource*>(later.get());
    ASSERT_NE(source, nullptr);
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
    EXPECT_FALSE(m_server.Application()->EventsEnabled());
    EXPECT_EQ(handler->refCount(), 1u) << "the handler was let go";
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
    EXPECT_FALSE(m_servers.ostra->wasCalled(test_support::ScriptedServers::kSetParentWindowHandle))
        << "not connected yet";
    ASSERT_TRUE(m_server.Root()->Initialize());
    ASSERT_TRUE(
        platform::callMethod(entry, IKyr7Application::SetParentWindowHandle.id, std::int32_t{78})
            .ok());
    const auto calls = m_servers.ostra->callsTo();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().id, test_support::ScriptedServers::kSetParentWindowHandle);
    EXPECT_EQ(calls.back().args.at(0).toI4().valueOr(0), 78);
}

TEST_F(ExternalInterfaceTest, AProjectsCodeReachesTheRootTheTypeLibraryAndTheServersBoxes) {
    const std::shared_ptr<CKyr7VbaApp>& app = m_server.Application();
    std::vector<std::string> printed;
    app->ServerMacroHost().SetDebugSink([&](std::string_view line) { printed.emplace_back(line); });
    std::int16_t success = 0;
    const auto project = app->NewProject(success);
    ASSERT_TRUE(project->Project().addModule("Module1", "Sub Main()\n"
                                                        "    Dim root As Kyr7\n"
                                                        "    Set root = Kyr7\n"
                                                        "    Debug.Print root.InterfaceName\n"
                                                        "    Debug.Print eEventMacroStopped\n"
                                                        "    MsgBox \"done\"\n"
                                                        "End Sub\n"));
    ASSERT_EQ(project->RequestRun("Main"), 1);
    m_queue.processPending();
    EXPECT_EQ(printed, (std::vector<std::string>{"CKyr", " 1000 "}));
    EXPECT_EQ(m_ui.shown, std::vector<std::string>{"done"});
    app->ServerMacroHost().SetDebugSink(nullptr);
}

} // namespace
} // namespace kyr7vba
