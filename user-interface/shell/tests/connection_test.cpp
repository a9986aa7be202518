// Tests of the connection to the automation server on a fake server: every failure ends the
// program with its message, the poll of the root's initialisation, the registry defaults, and
// the quit with its logout.
#include <user-interface/shell/init_functions_modul.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Application;
using platform::ComPtr;
using test_support::FakeKyr7;
using test_support::RecordingUi;

// Non-zero, so that the fallback of valueOr(0) further down cannot pass for a handle that was
// really handed over.
constexpr std::int32_t kOwnerWindow = 0x2A0017;

// GoogleTest builds a new fixture for each test, so no server state carries over. Members go in
// reverse order of declaration: the state lets go of its server objects while the fake server
// still exists.
class ConnectionTest : public testing::Test {
protected:
    // The sleep function only notes the milliseconds, so a test can run through the whole poll
    // without waiting. It captures the fixture, so the returned object must not outlive the test.
    InitFunctionsModul Functions() {
        return InitFunctionsModul(state, ui, [this](int ms) { sleeps.push_back(ms); });
    }
    bool WasCalled(const test_support::FakeServerObject& object, platform::DispId id) const {
        return !server.CallsTo(object, id).empty();
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    std::vector<int> sleeps;
};

TEST(Connection, EveryFailureShowsItsMessageAndLeavesNothingConnected) {
    struct Case {
        std::string name;
        std::function<void(FakeKyr7&)> arrange;
        std::string message;
        // True where the root must have been asked to uninitialise: only a root whose Initialize
        // succeeded needs it, so the first two cases expect no such call.
        bool uninitialized;
        std::size_t pauses = 0; // of 100 ms each
    };
    // In "never initialised", initDoneOnPoll 0 means that the root never reports done. Each failed
    // poll is followed by a pause, so 81 polls give 81 pauses of 100 ms, about 8.1 seconds, before
    // the message. The run-time error shares the message of the missing server, yet has to undo an
    // Initialize that had already succeeded.
    const std::vector<Case> cases = {
        {"no server", [](FakeKyr7& s) { s.Unregister(); },
         "box: Error start Kyr7Vba interface server.", false},
        {"Initialize false", [](FakeKyr7& s) { s.root->values[IKyr7::Initialize.id] = false; },
         "box: Error Initialize Kyr7Vba interface server.", false},
        {"never initialised", [](FakeKyr7& s) { s.root->initDoneOnPoll = 0; },
         "box: Error initialize Kyr7Vba server.", true, 81},
        {"run-time error", [](FakeKyr7& s) { s.root->raising.insert(IKyr7::Tools.id); },
         "box: Error start Kyr7Vba interface server.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKyr7 fresh;
        ShellState shell;
        RecordingUi shown;
        c.arrange(fresh);
        std::vector<int> pauses;
        InitFunctionsModul functions(shell, shown, [&](int ms) { pauses.push_back(ms); });
        EXPECT_FALSE(functions.ConnectInterfaceServer(kOwnerWindow));
        EXPECT_EQ(pauses, std::vector<int>(c.pauses, 100));
        EXPECT_EQ(shown.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(!fresh.CallsTo(*fresh.root, IKyr7::UnInitialize.id).empty(), c.uninitialized);
        // A failure half way must release what was fetched before it; in the last case the root
        // was already there when Tools raised the error.
        EXPECT_FALSE(shell.kyr7App || shell.kyr7 || shell.kyr7Tools || shell.events);
        EXPECT_TRUE(fresh.app->sinks.empty());
    }
}

TEST_F(ConnectionTest, RootReadyOnTheLastPollConnectsAfterEightySleeps) {
    // The last poll that counts: 80 failed polls with a pause after each, then the 81st succeeds
    // and connects without a further pause. One more failed poll would be the "never initialised"
    // case above.
    server.root->initDoneOnPoll = 81;
    InitFunctionsModul functions = Functions();
    ASSERT_TRUE(functions.ConnectInterfaceServer(kOwnerWindow));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(sleeps, std::vector<int>(80, 100));

    const auto handed = server.CallsTo(*server.app, IKyr7Application::SetParentWindowHandle.id);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].args.at(0).toI4().valueOr(0), kOwnerWindow);
    EXPECT_EQ(server.app->sinks.size(), 1U) << "the event sink is connected";
    EXPECT_EQ(state.kyr7, server.root);
    EXPECT_EQ(state.kyr7Tools, server.tools);
    EXPECT_EQ(state.kyr7Info, server.info);
    EXPECT_EQ(state.kyr7Constants, server.constants);
    EXPECT_EQ(state.kyr7Options, server.options);
    EXPECT_FALSE(state.eventsReady);
}

// Hears the events the sink hands on.
class EventRecorder : public ISystemEventTarget {
public:
    // Writes "code:value", such as "9:1"; a value with no text form shows as "?" instead of
    // failing the test inside the callback.
    void OnSystemEvent(std::int32_t code, const platform::Variant& value) override {
        heard.push_back(std::to_string(code) + ":" + value.toString().valueOr("?"));
    }
    void OnFullSystemEvent(std::int32_t code, const std::string& name, std::int32_t property,
                           const platform::Variant& value) override {
        heard.push_back(std::to_string(code) + ":" + name + ":" + std::to_string(property) + ":" +
                        value.toString().valueOr("?"));
    }
    std::vector<std::string> heard;
};

TEST_F(ConnectionTest, TheEventSinkHandsBothKindsOfEventToItsTarget) {
    EventRecorder events;
    InitFunctionsModul functions(
        state, ui, [](int) {}, &events);
    ASSERT_TRUE(functions.ConnectInterfaceServer(kOwnerWindow));
    ASSERT_EQ(server.app->sinks.size(), 1U);
    // The sink is called through IDispatch by member id, the way an automation server fires
    // events, so the test also covers the sink's unpacking of the arguments.
    const ComPtr<platform::IDispatch> sink = server.app->sinks.begin()->second;
    using E = kyr7vba::EKyr7ApplicationEvents;
    ASSERT_TRUE(
        platform::callMethod(sink, E::SystemEvent.id, std::int32_t{9}, platform::Variant(1)));
    ASSERT_TRUE(platform::callMethod(sink, E::FullSystemEvent.id, std::int32_t{4}, "Tubus Slider",
                                     std::int32_t{1}, platform::Variant(std::int32_t{3})));
    EXPECT_EQ(events.heard, (std::vector<std::string>{"9:1", "4:Tubus Slider:1:3"}));
}

TEST_F(ConnectionTest, NewDisplayKeyGetsItsDefaults) {
    // These three start away from the values expected at the end, so the checks there prove a
    // reset and not just untouched fields.
    state.expertMode = true;
    state.open.scanControl = true;
    state.scan.bitsPerSample = 12;
    ASSERT_TRUE(Functions().ConnectInterfaceServer(kOwnerWindow));
    const std::map<std::pair<std::string, std::string>, std::int32_t> defaults = {
        {{"UI\\Display", "ShowInfo"}, 1},
        {{"UI\\Display", "ShowStatusBar"}, 0},
        {{"UI\\Display", "ShowToolBar"}, 1}};
    EXPECT_EQ(server.tools->longs, defaults);
    for (const char* key : {"UI", "UI\\Display", "UI\\Settings", "UI\\ScanControl"})
        EXPECT_EQ(server.tools->keys.count(key), 1U) << key;
    EXPECT_FALSE(state.expertMode);
    EXPECT_FALSE(state.open.scanControl);
    EXPECT_EQ(state.scan.bitsPerSample, 8);
    EXPECT_TRUE(state.scan.noodleMode);
}

TEST_F(ConnectionTest, ExistingDisplayKeyStaysAsItIsEvenWithValuesMissing) {
    server.tools->keys.insert("UI\\Display");
    // The key's existence alone decides: ShowToolBar keeps its 0, and the missing ShowInfo and
    // ShowStatusBar are not filled in.
    server.tools->longs[{"UI\\Display", "ShowToolBar"}] = 0;
    ASSERT_TRUE(Functions().ConnectInterfaceServer(kOwnerWindow));
    const std::map<std::pair<std::string, std::string>, std::int32_t> kept = {
        {{"UI\\Display", "ShowToolBar"}, 0}};
    EXPECT_EQ(server.tools->longs, kept);
}

TEST_F(ConnectionTest, QuitLogsOutAndLetsEverythingGoButARefusedLogoutKeepsTheProgram) {
    InitFunctionsModul functions = Functions();
    ASSERT_TRUE(functions.ConnectInterfaceServer(kOwnerWindow));
    ASSERT_TRUE(functions.OnLogin("", 0));
    state.eventsReady = true;

    // The fake's Logout now answers false, which is a refusal. The quit then stops before anything
    // is released, but event delivery is already off by that time.
    server.root->values[IKyr7::Logout.id] = false;
    EXPECT_FALSE(functions.QuitApplication());
    EXPECT_FALSE(state.eventsReady);
    EXPECT_TRUE(server.root->loggedIn);
    EXPECT_TRUE(state.kyr7 && state.proxy(HardwareProxy::Focus));
    EXPECT_FALSE(WasCalled(*server.root, IKyr7::UnInitialize.id));

    // The same object can be asked again after a refusal; this time the quit goes on through the
    // release of the event handler and UnInitialize.
    server.root->values[IKyr7::Logout.id] = true;
    EXPECT_TRUE(functions.QuitApplication());
    EXPECT_FALSE(server.root->loggedIn);
    EXPECT_TRUE(WasCalled(*server.app, IKyr7Application::ReleaseEventHandler.id));
    EXPECT_TRUE(WasCalled(*server.root, IKyr7::UnInitialize.id));
    EXPECT_TRUE(server.app->sinks.empty()) << "the event sink is disconnected";
    EXPECT_FALSE(state.kyr7App || state.kyr7 || state.kyr7Tools || state.kyr7Info ||
                 state.kyr7Options || state.kyr7Constants || state.events);
}

TEST_F(ConnectionTest, OnlyASystemWithACorrelationUnitFetchesTheModuleWhichTheQuitLetsGo) {
    for (const bool correlationUnit : {false, true}) {
        SCOPED_TRACE(correlationUnit ? "with a correlation unit" : "without one");
        FakeKyr7 fresh;
        fresh.info->values[kyr7vba::IKyr7Info::IsFCS.id] = platform::Variant(correlationUnit);
        // The module is on offer in both passes, so the missing fetch in the first one can only
        // come from IsFCS being false.
        fresh.app->values[IKyr7Application::Fcs.id] =
            platform::Variant(ComPtr<platform::IDispatch>(fresh.fcs));
        ShellState shell;
        InitFunctionsModul functions(shell, ui, [](int) {});
        ASSERT_TRUE(functions.ConnectInterfaceServer(kOwnerWindow));
        EXPECT_EQ(!fresh.CallsTo(*fresh.app, IKyr7Application::Fcs.id).empty(), correlationUnit);
        EXPECT_EQ(shell.fcs, correlationUnit ? ComPtr<platform::IDispatch>(fresh.fcs) : nullptr);
        // No login came before this quit, and it still succeeds.
        EXPECT_TRUE(functions.QuitApplication());
        EXPECT_FALSE(shell.fcs);
    }
}

TEST_F(ConnectionTest, AStateThatGoesWithoutAQuitDisconnectsItsSinkFromTheEntryObject) {
    {
        ShellState shell;
        // Declared after the state, so it is destroyed first; the closing brace then ends the
        // state, with no QuitApplication on the way.
        InitFunctionsModul functions(shell, ui, [](int) {});
        ASSERT_TRUE(functions.ConnectInterfaceServer(kOwnerWindow));
        ASSERT_EQ(server.app->sinks.size(), 1U);
    }
    // Connected, the entry object and the sink would hold each other for ever.
    EXPECT_TRUE(server.app->sinks.empty());
}

} // namespace
} // namespace kyr710
