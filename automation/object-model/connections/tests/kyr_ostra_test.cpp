// The data-server connection against a scripted "Ostra.Document": connecting, logging in with
// either boot mode, a boot that fails, logging out.
#include <automation/object-model/connections/kyr_ostra.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <platform/automation/class_registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;

// IOstra DISPIDs.
constexpr DispId kLogin = 3, kLogout = 4, kBootHardware = 6, kShutDownHardware = 7,
                 kSetEventHandler = 10, kReleaseEventHandler = 11, kRecordingDocuments = 13;

// Keeps the text and the owner window of each message box, so a test can check how often a box
// came up and which window it belonged to.
class MessageUi : public IServerUi {
public:
    std::vector<std::string> shown;
    std::vector<std::int32_t> owners;
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string& text, const std::string&, unsigned,
                   std::int32_t owner) override {
        shown.push_back(text);
        owners.push_back(owner);
        return 1;
    }
};

class KyrOstraTest : public ::testing::Test {
protected:
    // Scripts a server on which everything succeeds. A test changes single answers in m_server
    // before it connects or logs in.
    void SetUp() override {
        m_server = platform::makeCom<FakeServerObject>(m_log, "Ostra");
        m_server->values[kLogin] = Variant(std::int16_t{-1});
        m_server->values[kLogout] = Variant(std::int16_t{-1});
        m_server->values[kBootHardware] = Variant(std::int16_t{1});
        m_server->values[kSetEventHandler] = Variant(std::int16_t{-1});
        m_server->values[kRecordingDocuments] = Variant(
            ComPtr<IDispatch>(platform::makeCom<FakeServerObject>(m_log, "RecordingDocuments")));
        // The factory captures this local reference by value, so the registered class holds the
        // server itself and does not depend on the fixture.
        ComPtr<FakeServerObject> server = m_server;
        // Every creation of "Ostra.Document" yields this same object, which is why a test can
        // script and inspect through m_server what the connection talks to.
        ASSERT_TRUE(
            platform::classRegistry()
                .registerClass("Ostra.Document", "{7D0B2C31-64A8-4E55-9A1E-0B5C3D2E4F60}",
                               platform::Instancing::MultipleUse,
                               [server]() -> platform::Expected<ComPtr<platform::IUnknown>> {
                                   return ComPtr<platform::IUnknown>(server);
                               })
                .ok());
        m_app = CKyr7VbaApp::Create(m_queue);
    }
    // The registry outlives the single test, and the next SetUp registers the same name again.
    void TearDown() override { (void)platform::classRegistry().revokeClass("Ostra.Document"); }

    // The callback counts into the fixture, which outlives the connections because those are
    // locals of the test bodies.
    CKyrOstraHost Host() {
        return {m_app, &m_ui, [this] { ++m_beforeLogout; }};
    }
    // The member ids in call order, for the server object only; the log also takes calls to other
    // fakes.
    std::vector<DispId> CallsToServer() const {
        std::vector<DispId> ids;
        for (const auto& c : m_server->callsTo())
            ids.push_back(c.id);
        return ids;
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeServerObject> m_server;
    // Declared before m_app, which is created on it, so the queue is destroyed after the fixture's
    // reference to the application.
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app;
    MessageUi m_ui;
    int m_beforeLogout = 0;
};

TEST_F(KyrOstraTest, ConnectHandsOverTheEventObjectAndSwitchesEventsOn) {
    CKyrOstra ostra;
    ASSERT_TRUE(ostra.Connect(Host()));
    EXPECT_TRUE(m_app->EventsEnabled());
    ASSERT_TRUE(m_server->wasCalled(kSetEventHandler));
    // Index 0 means that handing over the event object is the first call the server sees. The
    // pointers are compared, so it must be the application's own object, and a value of another
    // type falls back to null and fails.
    EXPECT_EQ(m_server->callsTo()[0].args[0].toDispatch().valueOr(nullptr).get(),
              static_cast<IDispatch*>(m_app->EventObject().get()));
    EXPECT_TRUE(ostra.IsBound());

    // Emptied so that the check after the refused connection sees only calls made by that attempt.
    m_log->clear();
    EXPECT_FALSE(ostra.Connect(Host())) << "a second connection is refused";
    EXPECT_TRUE(m_log->empty());

    ostra.Disconnect();
    EXPECT_FALSE(m_app->EventsEnabled());
    EXPECT_TRUE(m_server->wasCalled(kReleaseEventHandler));
    EXPECT_FALSE(ostra.IsBound());
}

TEST_F(KyrOstraTest, WithoutRecordingDocumentsTheConnectionStaysUnbound) {
    m_server->values[kRecordingDocuments] = Variant(ComPtr<IDispatch>());
    CKyrOstra ostra;
    EXPECT_FALSE(ostra.Connect(Host()));
    // The event object was already handed over when the missing recording documents made the
    // connection fail.
    EXPECT_TRUE(m_server->wasCalled(kSetEventHandler));
    EXPECT_FALSE(ostra.IsBound());
    EXPECT_FALSE(ostra.Connect({nullptr, &m_ui, {}})) << "no application, no connection";
}

TEST_F(KyrOstraTest, TheOptionsObjectComesThroughTheConnectionOnly) {
    constexpr DispId kOptions = 68;
    auto options = platform::makeCom<FakeServerObject>(m_log, "OleOptions");
    m_server->values[kOptions] = Variant(ComPtr<IDispatch>(options));
    CKyrOstra ostra;
    // Before Connect the answer is null and the server is not asked, even though it has an options
    // object to give.
    EXPECT_EQ(ostra.GetOptionsDispatch(), nullptr);
    EXPECT_FALSE(m_server->wasCalled(kOptions));
    ASSERT_TRUE(ostra.Connect(Host()));
    // The server's own object is passed through, not a wrapper around it.
    EXPECT_EQ(ostra.GetOptionsDispatch().get(), options.get());
    ostra.Disconnect();
    EXPECT_EQ(ostra.GetOptionsDispatch(), nullptr);
}

TEST_F(KyrOstraTest, LoginBootsOnceForEachModeAndTheOtherModeLogsOutFirst) {
    CKyrOstra ostra;
    ASSERT_TRUE(ostra.Connect(Host()));
    // Drops the calls made by Connect, so the sequences below start with the login.
    m_log->clear();

    EXPECT_EQ(ostra.Login(-1), 1);
    EXPECT_EQ(CallsToServer(), (std::vector<DispId>{kLogin, kBootHardware}));
    // The mode travels as the first argument of the boot call, the second call in the sequence;
    // the fallback 0 cannot be mistaken for -1.
    EXPECT_EQ(m_server->callsTo()[1].args[0].toI4().valueOr(0), -1);
    EXPECT_TRUE(ostra.IsLoggedIn());
    EXPECT_EQ(ostra.GetIsDummyBooted(), -1);

    m_log->clear();
    EXPECT_EQ(ostra.Login(-1), 1);
    EXPECT_TRUE(m_log->empty()) << "the same mode again makes no call";

    EXPECT_EQ(ostra.Login(0), 1);
    // The undo runs in reverse: the hardware is shut down before the logout, and only then does
    // the new login boot. A logout first would leave booted hardware without a login.
    EXPECT_EQ(CallsToServer(),
              (std::vector<DispId>{kShutDownHardware, kLogout, kLogin, kBootHardware}));
    EXPECT_EQ(m_beforeLogout, 1);
    EXPECT_EQ(ostra.GetIsDummyBooted(), 0);

    m_log->clear();
    EXPECT_TRUE(ostra.Logout());
    EXPECT_EQ(CallsToServer(), (std::vector<DispId>{kShutDownHardware, kLogout}));
    EXPECT_FALSE(ostra.IsLoggedIn());
    EXPECT_FALSE(m_app->EventsEnabled());
    m_log->clear();
    // With nothing to undo the answer is still true, and no call is made.
    EXPECT_TRUE(ostra.Logout()) << "not logged in";
    EXPECT_TRUE(m_log->empty());
}

TEST_F(KyrOstraTest, ABootThatRaisesIsShownOnceAndUndone) {
    // The fake raises when this member is called; login and logout keep working.
    m_server->raising.insert(kBootHardware);
    CKyrOstra ostra;
    ASSERT_TRUE(ostra.Connect(Host()));
    m_log->clear();
    // The user interface names its window after the connection was made.
    m_app->SetHostWindow(4711);

    EXPECT_EQ(ostra.Login(-1), 0);
    EXPECT_EQ(m_ui.shown, (std::vector<std::string>{kHardwareBootErrorText}));
    EXPECT_EQ(m_ui.owners, std::vector<std::int32_t>{4711}) << "the box belongs to that window";
    // After the raised boot come the same two calls as in a normal logout, so the login that had
    // succeeded is not left open.
    EXPECT_EQ(CallsToServer(),
              (std::vector<DispId>{kLogin, kBootHardware, kShutDownHardware, kLogout}));
    EXPECT_FALSE(ostra.IsLoggedIn());
    EXPECT_TRUE(ostra.GetVersion().empty());
}

TEST_F(KyrOstraTest, AFailingLoginReachesTheCaller) {
    m_server->raising.insert(kLogin);
    CKyrOstra ostra;
    ASSERT_TRUE(ostra.Connect(Host()));
    // Unlike a raising boot, which is turned into a message and 0, an error from the login call
    // itself passes through.
    EXPECT_THROW(ostra.Login(-1), platform::DispatchException);
    EXPECT_FALSE(ostra.IsLoggedIn());
}

} // namespace
} // namespace kyr7vba
