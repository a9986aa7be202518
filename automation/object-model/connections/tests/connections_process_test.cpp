// The connections for real: the data server in this process, the hardware control program in a
// process of its own. The system link reads the model instrument's facts, a login boots the
// offline instrument through the data server, and the hardware link binds every device helper
// to the booted tree.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/connections/kyr_ostra.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

// Runs the connection classes against live servers and checks what each side reports. Every test
// connects a CKyrOstra, logs in with -1 or 0 as the boot mode, and ends with Disconnect. Texts the
// data server shows land in m_dataServerHost.shown and texts raised on the automation side land in
// m_ui.shown, so a test can tell who complained. The first test also passes a fact read before the
// login, whether there is a scanning unit, into the hardware link attached after it.
class NoUi : public IServerUi {
public:
    std::vector<std::string> shown;
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string& text, const std::string&, unsigned, std::int32_t) override {
        shown.push_back(text);
        return platform::IDOK;
    }
};

// The data server in this process; the hardware control program registered unless a test
// leaves it out to see a boot fail.
class ConnectionsProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    // The flag has to arrive through the constructor because SetUp already acts on it; a test body
    // would be too late.
    explicit ConnectionsProcessTest(bool withHardwareProgram = true)
        : m_withHardwareProgram(withHardwareProgram) {}

    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        if (m_withHardwareProgram) {
            ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        }
        // A failed assertion here ends SetUp and skips the test body, so no test runs with m_app
        // still null; TearDown runs all the same.
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        m_app = CKyr7VbaApp::Create();
    }
    void TearDown() override {
        // The data server goes down before the base fixture does its own teardown.
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    const bool m_withHardwareProgram;
    // Declared before m_dataServer, which is given its address: members die in reverse order, so
    // the host outlives the server.
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    std::shared_ptr<CKyr7VbaApp> m_app;
    NoUi m_ui;
};

class UnbootableConnectionTest : public ConnectionsProcessTest {
protected:
    UnbootableConnectionTest() : ConnectionsProcessTest(false) {}
};

TEST_F(ConnectionsProcessTest, SystemFactsThenLoginOnTheOfflineInstrumentThenEveryHelperBound) {
    // Kept outside the block below because the value is needed again after the system link is
    // gone.
    std::int16_t scanningUnit = 0;
    {
        CKyrMavik systemLink;
        ASSERT_TRUE(systemLink.ConnectSystem());
        EXPECT_FALSE(systemLink.m_system.Get<mavik::ISystemInfo::strMavikVersion>().empty());
        EXPECT_FALSE(systemLink.m_system.Get<mavik::ISystemInfo::strConfiguration>().empty());
        scanningUnit = systemLink.m_system.Get<mavik::ISystemInfo::bIsKYR>();
        // Compared with zero, not with 1, since a true automation value may be any nonzero number.
        EXPECT_NE(scanningUnit, 0) << "the model instrument has a scanning unit";
        EXPECT_FALSE(systemLink.m_amplifiers.IsAttached()) << "the system link binds no device";
    }

    CKyrOstra dataServer;
    ASSERT_TRUE(dataServer.Connect({m_app, &m_ui, {}}));
    ASSERT_TRUE(dataServer.Ostra().IsBound());
    EXPECT_TRUE(m_app->EventsEnabled());
    // -1 asks for the offline instrument, which GetIsDummyBooted confirms below. On failure the
    // last text the data server showed is printed as the reason.
    ASSERT_NE(dataServer.Login(-1), 0)
        << (m_dataServerHost.shown.empty() ? "" : m_dataServerHost.shown.back());
    EXPECT_TRUE(dataServer.IsLoggedIn());
    EXPECT_EQ(dataServer.GetIsDummyBooted(), -1);
    EXPECT_FALSE(dataServer.GetVersion().empty());
    EXPECT_EQ(dataServer.Login(-1), 1) << "already logged in in that mode";
    EXPECT_TRUE(m_ui.shown.empty());

    {
        // Scoped so that the hardware link has ended before Logout takes the booted tree away.
        CKyrMavik hardwareLink;
        ASSERT_TRUE(hardwareLink.Attach(&dataServer.Ostra(), scanningUnit != 0));
        // A count above zero has to come from the booted tree, because an unattached helper
        // answers 0.
        EXPECT_GT(hardwareLink.m_amplifiers.GetCount(), 0);
        EXPECT_TRUE(hardwareLink.m_amplifiers.HasCurrentItem());
        EXPECT_GT(hardwareLink.m_pinholes.GetCount(), 0);
        EXPECT_TRUE(hardwareLink.m_lasers.IsAttached());
        EXPECT_TRUE(hardwareLink.m_laserLines.IsAttached());
        EXPECT_TRUE(hardwareLink.m_scanControl.IsAttached());
        EXPECT_TRUE(hardwareLink.m_system.IsBound());
        hardwareLink.Release();
        EXPECT_FALSE(hardwareLink.m_pinholes.IsAttached());
    }

    EXPECT_TRUE(dataServer.Logout());
    EXPECT_FALSE(dataServer.IsLoggedIn());
    // Logout alone switches the events off; the connection itself lasts until Disconnect.
    EXPECT_FALSE(m_app->EventsEnabled());
    dataServer.Disconnect();
}

TEST_F(ConnectionsProcessTest, ALoginInTheOtherModeLogsOutFirst) {
    int logouts = 0;
    CKyrOstra dataServer;
    ASSERT_TRUE(dataServer.Connect({m_app, &m_ui, [&logouts] { ++logouts; }}));
    ASSERT_NE(dataServer.Login(-1), 0);
    EXPECT_EQ(logouts, 0);

    // Changing from -1 to 0 runs the logout callback once and then boots again, so the count goes
    // from 0 to 1 within this one call.
    EXPECT_NE(dataServer.Login(0), 0);
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(dataServer.IsLoggedIn());
    EXPECT_EQ(dataServer.GetIsDummyBooted(), 0);
    // The logout inside the mode change switched events off, so the new login must have switched
    // them on again.
    EXPECT_TRUE(m_app->EventsEnabled());
    EXPECT_EQ(dataServer.Login(0), 1);
    EXPECT_EQ(logouts, 1) << "a second login in the same mode makes no call";
    EXPECT_TRUE(m_ui.shown.empty());

    EXPECT_TRUE(dataServer.Logout());
    // One callback came from the mode change and one from this explicit logout; the repeated
    // Login(0) added none.
    EXPECT_EQ(logouts, 2);
    dataServer.Disconnect();
}

TEST_F(UnbootableConnectionTest, AFailedBootLeavesNoLoginBehind) {
    CKyrOstra dataServer;
    ASSERT_TRUE(dataServer.Connect({m_app, &m_ui, {}}));
    EXPECT_EQ(dataServer.Login(-1), 0);
    EXPECT_FALSE(dataServer.IsLoggedIn());
    EXPECT_TRUE(dataServer.GetVersion().empty());
    // Must be an assertion that stops the test, because the next check reads element 0.
    ASSERT_EQ(m_dataServerHost.shown.size(), 1u) << "the data server says why, once";
    EXPECT_NE(m_dataServerHost.shown[0].find("unable to connect to hardware control program"),
              std::string::npos);
    EXPECT_TRUE(m_ui.shown.empty()) << "a boot that answers 0 raised nothing";
    // Nothing of the failed login is kept: a new one boots again and fails the same way.
    EXPECT_EQ(dataServer.Login(-1), 0);
    EXPECT_EQ(m_dataServerHost.shown.size(), 2u);
    dataServer.Disconnect();
}

} // namespace
} // namespace kyr7vba
