// The root object against a scripted data server and hardware program: its member table, the
// start-up that connects once, logins in either boot mode, a boot that fails, a logout that the
// user cancels, the release that connects no more, and the objects it hands out.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/tests/member_rows_check.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/object-model/root/tests/scripted_servers.h>
#include <automation/object-model/system-objects/tests/fake_dialogs.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::MessageUi;
using S = test_support::ScriptedServers;

constexpr DispId kLogin = S::kLogin, kLogout = S::kLogout, kBootHardware = S::kBootHardware,
                 kShutDownHardware = S::kShutDownHardware, kSetEventHandler = S::kSetEventHandler,
                 kReleaseEventHandler = S::kReleaseEventHandler, kRecording = S::kRecording,
                 kCloseAllImageWindows = S::kCloseAllImageWindows, kBootAll = S::kBootAll,
                 kIsKyr = S::kIsKyr;

class KyrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_app->InitInstance(std::make_shared<platform::RegistryStore>(m_folder.path())));
        m_root = CKyr::Create({m_app, &m_ui, nullptr, nullptr, [this](const auto&) {
                                   ++m_startupLoads;
                                   return m_startupResult;
                               }});
        ASSERT_TRUE(m_root);
    }
    void TearDown() override {
        m_root.reset();
        m_app->ExitInstance();
    }

    void WithoutHardwareProgram() { m_servers.WithoutHardwareProgram(); }
    int CallsOf(DispId id) const { return m_servers.CallsToDataServer(id); }
    // Calls the root as a client does, by DISPID; the answer as a truth value.
    bool Call(DispId id, std::vector<Variant> args = {}) {
        auto answer = platform::invokeDispatch(m_root.get(), id, platform::kMethod, args);
        EXPECT_TRUE(answer.ok()) << "DISPID " << id;
        return answer && answer->toBool().valueOr(false);
    }
    ComPtr<IDispatch> Get(DispId id) {
        auto answer = platform::callMethod(ComPtr<IDispatch>(m_root), id);
        return answer ? answer->toDispatch().valueOr(nullptr) : nullptr;
    }

    platform::testing::TempFolder m_folder;
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create(m_queue);
    MessageUi m_ui;
    test_support::ScriptedServers m_servers;
    std::shared_ptr<FakeServerObject::Log>& m_log = m_servers.log;
    ComPtr<FakeServerObject>& m_ostra = m_servers.ostra;
    ComPtr<FakeServerObject>& m_mavik = m_servers.mavik;
    ComPtr<FakeServerObject>& m_system = m_servers.system;
    int m_startupLoads = 0;
    bool m_startupResult = true;
    ComPtr<CKyr> m_root;
};

// IKyr7 DISPIDs
constexpr DispId kConstants = 7, kTools = 8, kRootLogin = 9, kIsLoggedIn = 10,
                 kExternalOstraObject = 11, kHardware = 12, kExternalMavikObject = 13,
                 kOstraRecording = 14, kInfo = 15, kRootLogout = 25, kRootOptions = 29,
                 kGetIsDummyBooted = 59, kInitDone = 87, kInitialize = 88, kUnInitialize = 89;

TEST_F(KyrTest, MembersAnswerByNumberAndNameInAnyCaseWithTheirKindsAndTypes) {
    using V = platform::VarType;
    constexpr auto M = platform::kMethod;
    const test_support::ExpectedMember members[] = {
        {kConstants, "Constants", platform::kPropertyGet, V::Dispatch, 0},
        {kTools, "Tools", M, V::Dispatch, 0},
        {kRootLogin, "Login", M, V::Bool, 1},
        {kIsLoggedIn, "IsLoggedIn", M, V::Bool, 0},
        {kExternalOstraObject, "ExternalOstraObject", M, V::Dispatch, 0},
        {kHardware, "Hardware", M, V::Dispatch, 0},
        {kExternalMavikObject, "ExternalMavikObject", M, V::Dispatch, 0},
        {kOstraRecording, "OstraRecording", M, V::Dispatch, 0},
        {kInfo, "Info", M, V::Dispatch, 0},
        {kRootLogout, "Logout", M, V::Bool, 0},
        {kRootOptions, "Options", M, V::Dispatch, 0},
        {kGetIsDummyBooted, "GetIsDummyBooted", M, V::Bool, 0},
        {kInitDone, "InitDone", M, V::Bool, 0},
        {kInitialize, "Initialize", M, V::Bool, 0},
        {kUnInitialize, "UnInitialize", M, V::Bool, 0},
    };
    const ComPtr<IDispatch> root(m_root);
    test_support::ExpectMembers(root, "IKyr7", members);
    EXPECT_EQ(platform::callByName(root, "InterfaceName").valueOr(Variant()).toString().valueOr(""),
              "CKyr");
    EXPECT_FALSE(platform::putProperty(root, kConstants, Variant()).ok()) << "read-only";
    EXPECT_FALSE(
        platform::putProperty(root, root->GetIDsOfNames("InterfaceName").valueOr(-1), "Other")
            .ok());
}

TEST_F(KyrTest, InitializeConnectsOnceAndReadsTheFactsBeforeAnyLogin) {
    EXPECT_FALSE(Call(kInitDone));
    EXPECT_TRUE(Call(kInitialize));
    EXPECT_TRUE(Call(kInitialize));
    EXPECT_TRUE(Call(kInitDone));
    EXPECT_EQ(CallsOf(kSetEventHandler), 1);
    EXPECT_EQ(m_mavik->callsTo().front().id, kBootAll);
    EXPECT_EQ(m_mavik->callsTo().front().args.at(0).toI4().valueOr(0), 3) << "system facts only";
    EXPECT_EQ(m_root->Links()->facts.mavikVersion, "9.1");
    EXPECT_EQ(m_root->Links()->facts.standType, "Brev");
    EXPECT_TRUE(m_app->EventsEnabled());
    EXPECT_FALSE(Call(kIsLoggedIn));
}

TEST_F(KyrTest, WithoutTheHardwareProgramTheStartUpStillConnectsTheDataServer) {
    WithoutHardwareProgram();
    EXPECT_TRUE(Call(kInitialize));
    EXPECT_TRUE(Call(kInitDone));
    EXPECT_TRUE(m_root->Links()->facts.mavikVersion.empty());
    EXPECT_TRUE(m_root->Links()->facts.standType.empty());
    EXPECT_EQ(CallsOf(kSetEventHandler), 1);
    EXPECT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_FALSE(m_ostra->wasCalled(kRecording)) << "no scanning unit known";
}

TEST_F(KyrTest, AfterUnInitializeNothingConnectsAgainAndLoginFails) {
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_TRUE(Call(kUnInitialize));
    EXPECT_FALSE(Call(kIsLoggedIn));
    EXPECT_EQ(CallsOf(kReleaseEventHandler), 1);
    EXPECT_FALSE(m_app->EventsEnabled());
    EXPECT_FALSE(Call(kGetIsDummyBooted));
    m_log->clear();
    EXPECT_TRUE(Call(kInitialize));
    EXPECT_FALSE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_TRUE(m_log->empty()) << "nothing is connected";
    EXPECT_EQ(Get(kExternalOstraObject), nullptr);
}

TEST_F(KyrTest, ALoginInTheSameModeMakesNoCallAndTheOtherModeLogsOutFirst) {
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{0})}));
    EXPECT_TRUE(Call(kIsLoggedIn));
    EXPECT_FALSE(Call(kGetIsDummyBooted));
    m_log->clear();
    EXPECT_TRUE(Call(kRootLogin, {Variant(std::int16_t{0})}));
    EXPECT_TRUE(m_log->empty());

    EXPECT_TRUE(Call(kRootLogin, {Variant(std::int16_t{1})}));
    std::vector<DispId> order;
    for (const auto& c : m_ostra->callsTo())
        if (c.id == kLogout || c.id == kLogin || c.id == kBootHardware)
            order.push_back(c.id);
    EXPECT_EQ(order, (std::vector<DispId>{kLogout, kLogin, kBootHardware}));
    const auto calls = m_ostra->callsTo();
    const auto boot = std::find_if(calls.begin(), calls.end(),
                                   [](const auto& c) { return c.id == kBootHardware; });
    ASSERT_NE(boot, calls.end());
    EXPECT_EQ(boot->args.at(0).toI4().valueOr(0), 1) << "the dummy boot";
    EXPECT_TRUE(Call(kGetIsDummyBooted));
}

TEST_F(KyrTest, ABootThatRaisesShowsItsMessageOnceAndLogsOut) {
    m_ostra->raising.insert(kBootHardware);
    EXPECT_FALSE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_EQ(m_ui.shown, std::vector<std::string>{kHardwareBootErrorText});
    EXPECT_EQ(CallsOf(kShutDownHardware), 1);
    EXPECT_EQ(CallsOf(kLogout), 1);
    EXPECT_FALSE(Call(kIsLoggedIn));
    EXPECT_FALSE(m_root->IsBound());
    EXPECT_EQ(m_startupLoads, 0);
}

TEST_F(KyrTest, LogoutKeepsTheBootModeAndDoesNothingWhenLoggedOut) {
    ASSERT_TRUE(Call(kInitialize));
    m_log->clear();
    EXPECT_TRUE(Call(kRootLogout));
    EXPECT_TRUE(m_log->empty());

    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{1})}));
    EXPECT_TRUE(m_root->IsBound());
    EXPECT_TRUE(Call(kRootLogout));
    EXPECT_FALSE(Call(kIsLoggedIn));
    EXPECT_TRUE(Call(kGetIsDummyBooted)) << "the last boot is still told";
    EXPECT_FALSE(m_root->IsBound());
    EXPECT_FALSE(m_app->EventsEnabled());
    EXPECT_EQ(CallsOf(kCloseAllImageWindows), 1);
}

TEST_F(KyrTest, LogoutClosesTheInstrumentDialogs) {
    test_support::FakeDialogs dialogs;
    m_root = CKyr::Create({m_app, &m_ui, &dialogs, nullptr, {}});
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    CDialogEntries* entries = m_root->Links()->DialogEntries();
    ASSERT_NE(entries, nullptr);
    (void)entries->ShowLaserDialog();
    (void)entries->ShowStageControlDialog(true);
    ASSERT_EQ(dialogs.made.size(), 2u);
    EXPECT_TRUE(Call(kRootLogout));
    EXPECT_TRUE(dialogs.Made(0)->destroyed) << "the laser dialog";
    EXPECT_TRUE(dialogs.Made(1)->destroyed) << "the stage dialog";
}

TEST_F(KyrTest, ACancelledSaveQuestionKeepsTheLogin) {
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    m_ostra->values[kCloseAllImageWindows] = Variant(std::int16_t{0});
    EXPECT_FALSE(Call(kRootLogout));
    EXPECT_TRUE(Call(kIsLoggedIn));
    EXPECT_EQ(CallsOf(kLogout), 0);
    EXPECT_EQ(CallsOf(kShutDownHardware), 0);
    EXPECT_TRUE(m_root->IsBound());
}

TEST_F(KyrTest, WithAScanningUnitLoginLoadsTheDefaultRecordingThenTheStartUpConfiguration) {
    m_system->values[kIsKyr] = Variant(std::int16_t{1});
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_TRUE(m_ostra->wasCalled(kRecording));
    EXPECT_NE(m_root->Links()->GetRecording(), nullptr);
    EXPECT_EQ(m_startupLoads, 1);
    EXPECT_NE(Get(kOstraRecording), nullptr);

    m_startupResult = false;
    ASSERT_TRUE(Call(kRootLogout));
    EXPECT_EQ(m_root->Links()->GetRecording(), nullptr);
    EXPECT_FALSE(Call(kRootLogin, {Variant(std::int16_t{-1})})) << "the configuration's result";
    EXPECT_TRUE(Call(kIsLoggedIn));
}

TEST_F(KyrTest, WithoutAScanningUnitLoginLeavesTheRecordingAlone) {
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_FALSE(m_ostra->wasCalled(kRecording));
    EXPECT_EQ(m_startupLoads, 0);
}

TEST_F(KyrTest, TheDataServerObjectIsTheSameWithOneMoreReferenceEachTime) {
    EXPECT_EQ(Get(kExternalOstraObject), nullptr) << "before Initialize";
    ASSERT_TRUE(Call(kInitialize));
    const auto before = m_ostra->refCount();
    const ComPtr<IDispatch> first = Get(kExternalOstraObject);
    EXPECT_EQ(first.get(), static_cast<IDispatch*>(m_ostra.get()));
    EXPECT_EQ(m_ostra->refCount(), before + 1);
    const ComPtr<IDispatch> second = Get(kExternalOstraObject);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(m_ostra->refCount(), before + 2);

    EXPECT_EQ(Get(kExternalMavikObject), nullptr) << "logged out";
    EXPECT_EQ(Get(kOstraRecording), nullptr) << "no recording while logged out";
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    EXPECT_EQ(Get(kExternalMavikObject).get(), static_cast<IDispatch*>(m_mavik.get()));
}

TEST_F(KyrTest, EveryAccessorHandsOutANewObjectOfItsInterface) {
    ASSERT_TRUE(Call(kInitialize));
    const struct {
        DispId id;
        const char* interfaceName;
    } accessors[] = {{kTools, "IKyr7Tools"},
                     {kHardware, "IKyr7Hardware"},
                     {kInfo, "IKyr7Info"},
                     {kRootOptions, "IKyr7Options"}};
    for (const auto& a : accessors) {
        SCOPED_TRACE(a.interfaceName);
        const ComPtr<IDispatch> first = Get(a.id);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetTypeInfo()->interfaceName(), a.interfaceName);
        EXPECT_EQ(first->refCount(), 1u) << "the caller holds the only reference";
        EXPECT_NE(Get(a.id), first);
    }
    auto constants = platform::getProperty(ComPtr<IDispatch>(m_root), kConstants);
    ASSERT_TRUE(constants.ok());
    EXPECT_NE(constants->toDispatch().valueOr(nullptr), nullptr);
}

TEST_F(KyrTest, EveryReadOfConstantsGivesAnObjectOfItsOwnOverItsOwnValues) {
    const auto read = [&] {
        return platform::getProperty(ComPtr<IDispatch>(m_root), kConstants)
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    };
    const ComPtr<IDispatch> first = read();
    const ComPtr<IDispatch> second = read();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (const ComPtr<IDispatch>& object : {first, second}) {
        EXPECT_EQ(object->refCount(), 2u) << "the caller's and this loop's";
        EXPECT_EQ(
            platform::callByName(object, "InterfaceName").valueOr(Variant()).toString().valueOr(""),
            "Constants");
        const auto* constants = dynamic_cast<const Constants*>(object.get());
        ASSERT_NE(constants, nullptr);
        EXPECT_EQ(constants->GetValues().GetName(), "CConstants");
    }
}

TEST_F(KyrTest, TheLastReleaseLogsOutAndLetsTheDataServerGo) {
    ASSERT_TRUE(Call(kRootLogin, {Variant(std::int16_t{-1})}));
    const ComPtr<IDispatch> tools = Get(kTools);
    m_root.reset();
    EXPECT_EQ(CallsOf(kLogout), 1);
    EXPECT_EQ(CallsOf(kReleaseEventHandler), 1);
    EXPECT_EQ(m_app->RootEventFilter(), nullptr);
    EXPECT_TRUE(platform::callByName(tools, "InterfaceName").ok()) << "a kept object still answers";
}

} // namespace
} // namespace kyr7vba
