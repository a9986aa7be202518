// Tests of login and logout on a fake server: the boot mode passed, the proxies fetched and let
// go, failures with their boxes, refused logouts, the stored boot mode and the database menu.
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/switchboard.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_stage_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Hardware;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;
using test_support::FakeKyr7;
using test_support::MenusDouble;
using test_support::RecordingUi;

// The fixture runs the real login code against the fake server. The functions work on `state`, so
// the tests prepare answers in `server`, call a function, and read the outcome from `state`, the
// call log and the recorded boxes.
class LoginTest : public testing::Test {
protected:
    // The connection comes before every login; if it fails, the test body is not run. Its calls
    // are in the log already, which is why tests that count all calls clear the log first.
    void SetUp() override { ASSERT_TRUE(functions.ConnectInterfaceServer(0)); }

    bool WasCalled(const test_support::FakeServerObject& object, platform::DispId id) const {
        return !server.CallsTo(object, id).empty();
    }
    // Counts the proxies that hold an object, so a full login and a complete release can each be
    // checked with one number.
    std::size_t ProxiesSet() const {
        return static_cast<std::size_t>(
            std::count_if(state.proxies.begin(), state.proxies.end(),
                          [](const Object& proxy) { return static_cast<bool>(proxy); }));
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
};

TEST_F(LoginTest, OfflineBootsTheDummyAndOnlineTheHardware) {
    // The server's argument says whether to boot the dummy, as a 16-bit boolean: boot mode 0 must
    // pass -1 (true) and boot mode 1 must pass 0 (false).
    const std::pair<std::int16_t, std::int16_t> modes[] = {{0, -1}, {1, 0}};
    for (const auto& [bootMode, bootDummy] : modes) {
        SCOPED_TRACE(bootMode);
        server.log->clear();
        ASSERT_TRUE(functions.OnLogin("", bootMode));
        const auto logins = server.CallsTo(*server.root, IKyr7::Login.id);
        ASSERT_EQ(logins.size(), 1U);
        // The fallback 99 is neither of the two valid values, so an argument that cannot be read
        // fails for both modes.
        EXPECT_EQ(logins[0].args.at(0).toI2().valueOr(99), bootDummy);
        // Ends the session so that the next mode starts from a logged-out server.
        ASSERT_TRUE(functions.OnLogout());
    }
}

TEST_F(LoginTest, LoginFetchesEveryProxyInOrderAndSetsUpTheStand) {
    // The focus reports itself selected and the stages do not, because only a selected part may be
    // set to zero; the two SetZero checks below depend on this difference.
    server.Proxy(IKyr7Hardware::MavikFocus).values[kyr7vba::IMavikFocus::IsSelected.id] = true;
    server.Proxy(IKyr7Hardware::MavikFocus).values[kyr7vba::IMavikFocus::Position.id] = 12.5;
    server.Proxy(IKyr7Hardware::MavikStages).values[kyr7vba::IMavikStages::IsSelected.id] = false;
    // These three start with values other than those expected after the login, so the checks prove
    // that the login sets them.
    state.savedPositions.fw1 = 3;
    state.scan.keepInterval = false;
    state.multitrackMode = false;
    ASSERT_TRUE(functions.OnLogin("", 0));

    EXPECT_EQ(ProxiesSet(), kHardwareProxyCount);
    std::vector<platform::DispId> fetched;
    // The log is shared by all objects, so the calls are filtered by the hardware object's address
    // to leave only the fetching of proxies.
    for (const auto& call : *server.log)
        if (call.object == server.hardware.get())
            fetched.push_back(call.id);
    // The numbers are member ids in the order of the calls. The comparison covers order and
    // completeness, so fetching a further proxy or changing the sequence needs a change here too.
    EXPECT_EQ(fetched, (std::vector<platform::DispId>{2, 1, 13, 6, 17, 9, 10, 7, 4, 15, 12, 3, 11,
                                                      8, 5, 16}));
    EXPECT_EQ(state.proxy(HardwareProxy::Focus), server.proxies.at(6));
    EXPECT_EQ(state.mavikDocument, server.mavik);
    EXPECT_EQ(state.hardwareObjects, server.hardwareTree);
    EXPECT_EQ(state.pmtCount, 3);
    EXPECT_EQ(state.monitorPmtCount, 1);
    EXPECT_EQ(state.transmissionPmtCount, 1);

    EXPECT_TRUE(
        WasCalled(server.Proxy(IKyr7Hardware::MavikFocus), kyr7vba::IMavikFocus::SetZero.id));
    EXPECT_FALSE(
        WasCalled(server.Proxy(IKyr7Hardware::MavikStages), kyr7vba::IMavikStages::SetZero.id));
    EXPECT_DOUBLE_EQ(state.scan.focusPosition, 12.5);
    EXPECT_EQ(state.standSubType, "Invented Upright");
    // The remembered 3 is gone; -1 marks the position as not remembered.
    EXPECT_EQ(state.savedPositions.fw1, -1);
    EXPECT_TRUE(state.scan.keepInterval);
    EXPECT_TRUE(state.multitrackMode);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LoginTest, LoginSelectsTheSlidersPositionAfreshAndRunsItsPresetOnce) {
    server.info->values[IKyr7Info::GetTubusSliderState.id] = std::int32_t{1};
    server.info->values[IKyr7Info::GetSystemState.id] = std::int16_t{1};
    server.info->outputs[IKyr7Info::GetSystemState.id] = {platform::Variant(std::int32_t{1}),
                                                          platform::Variant(std::int32_t{0})};
    // The state already equals the slider's position 1. The preset runs again only if the login
    // forgets the old state first.
    state.systemState = 1;
    state.savedPositions.fw4 = 2;
    ASSERT_TRUE(functions.OnLogin("", 0));
    EXPECT_EQ(server.CallsTo(*server.info, IKyr7Info::GetTubusSliderState.id).size(), 1U);
    EXPECT_EQ(state.systemState, 1);
    EXPECT_EQ(state.savedPositions.fw4, -1);
    // The scanning preset asks the lamps for the halogen lamp, once.
    const auto asked =
        server.CallsTo(server.Proxy(IKyr7Hardware::MavikLamps), kyr7vba::IMavikLamps::Exist.id);
    // The size is asserted before the first element is read; a second entry would mean that the
    // preset ran twice.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].args.at(0).toString().valueOr(""), "HAL");
    EXPECT_TRUE(ui.shown.empty()) << "the manual slider is where it should be";
}

TEST_F(LoginTest, WithoutScanningHeadTheScanControlStaysUnsetAndLogoutDoesNotWait) {
    // Without this flag one proxy is not fetched, hence the count one lower, and a logout has no
    // scan end to wait for.
    server.info->values[IKyr7Info::IsKYR.id] = false;
    ASSERT_TRUE(functions.OnLogin("", 0));
    EXPECT_EQ(ProxiesSet(), kHardwareProxyCount - 1);
    EXPECT_FALSE(state.proxy(HardwareProxy::Scancontrol));
    ASSERT_TRUE(functions.OnLogout());
    EXPECT_FALSE(WasCalled(*server.tools, IKyr7Tools::WaitForScanEnd.id));

    // The same functions object logs in once more with a scanning head, so the wait found below
    // belongs to this second logout: the first one was checked to have made none.
    server.info->values[IKyr7Info::IsKYR.id] = true;
    ASSERT_TRUE(functions.OnLogin("", 0));
    ASSERT_TRUE(functions.OnLogout());
    const auto waits = server.CallsTo(*server.tools, IKyr7Tools::WaitForScanEnd.id);
    ASSERT_EQ(waits.size(), 1U);
    // Each fallback differs from its expected value, 0 against -1 here and -1 against 0 on the
    // next line, so a missing or unreadable argument cannot pass.
    EXPECT_EQ(waits[0].args.at(0).toI2().valueOr(0), -1) << "with stop";
    EXPECT_EQ(waits[0].args.at(1).toI4().valueOr(-1), 0);
    EXPECT_EQ(ProxiesSet(), 0U);
    EXPECT_FALSE(state.mavikDocument || state.hardwareObjects);
}

TEST_F(LoginTest, FailedProxyOrPhotomultiplierCountsLogOutAgainWithTheirBoxes) {
    // The server has accepted the login when this proxy fails. Two boxes follow, first that of the
    // fetching step and then that of the login as a whole, and the server must be logged out
    // again.
    server.hardware->raising.insert(IKyr7Hardware::MavikLamps.id);
    EXPECT_FALSE(functions.OnLogin("", 0));
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"error: Ole error: CreateMavikObjects|",
                                                  "error: Ole Error: OnLogin failed|"}));
    EXPECT_TRUE(WasCalled(*server.root, IKyr7::Logout.id));
    EXPECT_FALSE(server.root->loggedIn);

    server.hardware->raising.clear();
    // The counts answer false instead of raising. No proxy fails this time, so only the login's
    // own box is left.
    server.info->values[IKyr7Info::NumberOfPmtsInSystem.id] = false;
    // Adds a beep before and after the box to the recorded sequence.
    state.beepEnabled = true;
    ui.shown.clear();
    EXPECT_FALSE(functions.OnLogin("", 0));
    EXPECT_EQ(ui.shown,
              (std::vector<std::string>{"beep", "error: Ole Error: OnLogin failed|", "beep"}));
    EXPECT_FALSE(server.root->loggedIn);
}

TEST_F(LoginTest, FailedProxyLeavesNoProxyBehind) {
    server.hardware->raising.insert(IKyr7Hardware::MavikLamps.id);
    // Proxies fetched before the failure must be let go as well, so the count has to be zero and
    // not merely incomplete.
    EXPECT_FALSE(functions.OnLogin("", 0));
    EXPECT_EQ(ProxiesSet(), 0U);
    EXPECT_FALSE(state.mavikDocument || state.hardwareObjects);
}

TEST_F(LoginTest, FailedLogoutReportsSuccessOnlyWhenLoggedOutOrTheServerIsGone) {
    using Fault = test_support::FakeRoot::LogoutFault;
    // What counts is the state after the failure, not the failure itself: if the server still has
    // the user logged in, the logout failed; if the user is out or the server cannot be reached,
    // there is nothing left to log out from.
    const std::pair<Fault, bool> cases[] = {
        {Fault::RaisesLoggedIn, false}, {Fault::RaisesLoggedOut, true}, {Fault::ServerGone, true}};
    for (const auto& [fault, loggedOut] : cases) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The fault and the lost server of the case before are taken back first, as this case
        // needs a login that works. Its own fault is set only afterwards.
        server.root->logoutFault = Fault::None;
        server.root->gone = false;
        ASSERT_TRUE(functions.OnLogin("", 0));
        server.root->logoutFault = fault;
        EXPECT_EQ(functions.OnLogout(), loggedOut);
        if (!loggedOut) {
            EXPECT_EQ(ProxiesSet(), kHardwareProxyCount) << "the program works on as before";
        }
        // A refused logout leaves the fake logged in, so this is reset by hand for the next case.
        server.root->loggedIn = false;
    }
}

TEST_F(LoginTest, RefusedLogoutKeepsEveryProxyUsable) {
    ASSERT_TRUE(functions.OnLogin("", 1));
    // The server answers false without an error. Unlike a failing call this is an ordinary
    // refusal, so no box is shown and the whole session stays as it was.
    server.root->values[IKyr7::Logout.id] = false;
    EXPECT_FALSE(functions.OnLogout());
    EXPECT_EQ(ProxiesSet(), kHardwareProxyCount);
    EXPECT_EQ(state.mavikDocument, server.mavik);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LoginTest, LoginInExpertModeAndLogoutLeaveTheirTraceTexts) {
    std::vector<std::string> traced;
    // The sink holds a reference to the local list, so it may only be called while this test runs.
    functions.ToolsModule().SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    ASSERT_TRUE(functions.OnLogin("operator", 0));
    // Set only after the first login, which therefore leaves no trace; the logout and everything
    // after it do.
    state.expertMode = true;
    ASSERT_TRUE(functions.OnLogout());
    ASSERT_TRUE(functions.OnLogin("operator", 0));
    server.root->values[IKyr7::Logout.id] = false;
    EXPECT_FALSE(functions.OnLogout());
    // The order follows the calls: the logout, the second login with its user name, and then the
    // logout that the server refuses.
    EXPECT_EQ(traced, (std::vector<std::string>{"logged out", "logged in as: operator",
                                                "logged canceled"}));
}

TEST_F(LoginTest, LogoutWhileLoggedOutAsksNothingMore) {
    // Removes the calls of the connection, so that the one entry expected is the logout's own
    // question whether anybody is logged in.
    server.log->clear();
    EXPECT_TRUE(functions.OnLogout());
    EXPECT_EQ(server.log->size(), 1U);
    EXPECT_EQ(server.log->front().id, IKyr7::IsLoggedIn.id);
}

TEST_F(LoginTest, SwitchboardLoginStoresItsBootModeOnlyWhenItSucceeds) {
    Switchboard switchboard(functions);
    ASSERT_TRUE(switchboard.LoginWithBootMode(1));
    EXPECT_EQ((server.tools->longs[{"UI", "LastBootMode"}]), 1);
    EXPECT_EQ(state.recording, server.recording);
    ASSERT_TRUE(functions.OnLogout());

    // The failing attempt uses boot mode 0 while 1 is stored. If the mode were written before the
    // outcome is known, the stored value would now be 0.
    server.root->values[IKyr7::Login.id] = false;
    EXPECT_FALSE(switchboard.LoginWithBootMode(0));
    EXPECT_EQ((server.tools->longs[{"UI", "LastBootMode"}]), 1);
}

TEST_F(LoginTest, DatabaseMenuListsTheFirstFiveAndHidesItsSeparatorWhenEmpty) {
    MenusDouble window;
    // Seven names are offered and five are taken, in the server's order.
    server.mru->names = {"a.mdb", "b.mdb", "c.mdb", "d.mdb", "e.mdb", "f.mdb", "g.mdb"};
    functions.FillMruDatabaseMenu(window);
    EXPECT_TRUE(window.menu.separatorVisible);
    EXPECT_EQ(window.menu.names,
              (std::vector<std::string>{"a.mdb", "b.mdb", "c.mdb", "d.mdb", "e.mdb"}));

    // The same window is filled again, so this also checks that the five old entries are removed.
    server.mru->names.clear();
    functions.FillMruDatabaseMenu(window);
    EXPECT_FALSE(window.menu.separatorVisible);
    EXPECT_TRUE(window.menu.names.empty());

    // The data server counts its unused places too: they are not offered.
    server.mru->names = {"", "a.mdb", "", "", ""};
    functions.FillMruDatabaseMenu(window);
    EXPECT_TRUE(window.menu.separatorVisible);
    EXPECT_EQ(window.menu.names, (std::vector<std::string>{"a.mdb"}));
    // Five places are counted but none has a name, so the separator must go just as it does for an
    // empty list.
    server.mru->names = {"", "", "", "", ""};
    functions.FillMruDatabaseMenu(window);
    EXPECT_FALSE(window.menu.separatorVisible);
    EXPECT_TRUE(window.menu.names.empty());
}

TEST_F(LoginTest, DisplaySettingsComeFromTheDisplayKeyAndGoBackToIt) {
    MenusDouble window;
    // The tool bar starts hidden and this test stores no value for it, so finding it visible
    // afterwards shows that it is displayed by default.
    window.toolBar = false;
    // A stored 0 hides the status display.
    server.tools->longs[{"UI\\Display", "ShowInfo"}] = 0;
    functions.ApplyDisplaySettings(window);
    EXPECT_FALSE(window.status);
    EXPECT_TRUE(window.toolBar);

    // Both settings are now the reverse of what was applied, so the stored 1 and 0 can only agree
    // if each comes from its own window part.
    window.status = true;
    window.toolBar = false;
    functions.SaveDisplaySettings(window);
    EXPECT_EQ((server.tools->longs[{"UI\\Display", "ShowInfo"}]), 1);
    EXPECT_EQ((server.tools->longs[{"UI\\Display", "ShowToolBar"}]), 0);
}

} // namespace
} // namespace kyr710
