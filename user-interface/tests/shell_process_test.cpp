// The shell on the real servers: the data server and the automation server in this process,
// mavik in its own on the offline instrument. Every late-bound call of the connection, the
// offline login, expert mode's display settings and close-down, the logout and the quit reaches
// a member that answers as the shell expects; a scan that a macro starts through the root ends
// with the scan-stopped event in the shell's dispatch.
#include <user-interface/shell/events.h>
#include <user-interface/shell/expert_main.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/switchboard.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/tools/console_run_host.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/macro/tools/macro_file_run.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using test_support::MenusDouble;
using test_support::RecordingUi;

class ShellProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(m_server.InitInstance({&m_serverUi, nullptr, {}, nullptr, nullptr}));
    }
    void TearDown() override {
        m_server.ExitInstance();
        (void)m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    kyr7vba::test_support::MessageUi m_serverUi;
    kyr7vba::CKyr7VbaServer m_server;
};

TEST_F(ShellProcessTest, ConnectsLogsInOfflineWithEveryProxyRunsExpertModeAndQuits) {
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions(state, ui);
    ASSERT_TRUE(functions.ConnectInterfaceServer(0)) << ui.shown.front();

    Switchboard switchboard(functions);
    const SwitchboardLook look = switchboard.StartUp("");
    EXPECT_EQ(look.bootMode, 0) << "a new user boots offline";
    EXPECT_TRUE(look.modeChoicesShown);
    EXPECT_TRUE(Call<IKyr7Tools::RegExistKey>(state.kyr7Tools, "UI\\Display") != 0);

    ASSERT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);
    EXPECT_TRUE(Call<IKyr7::GetIsDummyBooted>(state.kyr7));
    EXPECT_TRUE(std::all_of(state.proxies.begin(), state.proxies.end(), [](const Object& proxy) {
        return static_cast<bool>(proxy);
    })) << "a scanning system has every proxy";
    EXPECT_TRUE(state.mavikDocument && state.hardwareObjects && state.recording);
    EXPECT_GT(state.pmtCount, 0);
    EXPECT_EQ(Call<IKyr7Tools::RegLongValue>(state.kyr7Tools, "UI", "LastBootMode"), 0);
    // The login selected the state of the slider's own position without asking anyone.
    EXPECT_EQ(state.systemState, Call<kyr7vba::IKyr7Info::GetTubusSliderState>(state.kyr7Info));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    // As before a scan: the motorised slider goes to the scan head, without a box.
    functions.SystemState().SelectSystemStateKyr();
    EXPECT_EQ(state.systemState, 1);
    // The scan head's position reads as the correlation unit's on this combined instrument.
    EXPECT_EQ(Call<kyr7vba::IKyr7Info::GetTubusSliderState>(state.kyr7Info), 2);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();

    MenusDouble menus;
    functions.ApplyDisplaySettings(menus);
    functions.FillMruDatabaseMenu(menus);
    ExpertMain expert(functions);
    // Without a display the data server has no status window to show.
    EXPECT_TRUE(expert.DisplayStatus(true));
    NoEventForms noForms;
    expert.CloseDown(menus, noForms);
    EXPECT_FALSE(state.expertMode);

    EXPECT_TRUE(switchboard.Exit());
    EXPECT_FALSE(state.kyr7App || state.kyr7 || state.proxy(HardwareProxy::Focus));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_TRUE(m_serverUi.shown.empty()) << m_serverUi.shown.front();
}

TEST_F(ShellProcessTest, AScanThatAMacroStartsThroughTheRootEndsWithScanStoppedInTheDispatch) {
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions(state, ui);
    std::vector<std::string> traced;
    functions.ToolsModule().SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    NoEventForms forms;
    Events events(state, functions.ToolsModule(), forms);
    SystemEventEntry entry(state, events);
    functions.SetEventTarget(&entry);
    ASSERT_TRUE(functions.ConnectInterfaceServer(0)) << ui.shown.front();
    Switchboard switchboard(functions);
    (void)switchboard.StartUp("");
    ASSERT_EQ(switchboard.SelectMode(2), Switchboard::Outcome::ExpertMain);

    const auto macro = m_sandbox.root() / "scan.bas";
    std::ofstream(macro) << "Sub Main()\n"
                            "    Dim RecordingDoc\n"
                            "    Set RecordingDoc = Kyr7.StartScan()\n"
                            "    If RecordingDoc Is Nothing Then Err.Raise 5\n"
                            "End Sub\n";
    kyr7vba::ConsoleRunHost host(stdout, stderr);
    ASSERT_TRUE(host.names().addObject("Kyr7", state.kyr7));
    ASSERT_EQ(platform::macro::runMacroFile(host, macro.c_str(), "Main", "test"),
              platform::macro::kMacroRanExit);
    const auto heard = [&] {
        return std::find(traced.begin(), traced.end(), "System event 2") != traced.end();
    };
    EXPECT_TRUE(platform::uiQueue().runUntil(heard, platform::testing::kWaitDeadlineMs));
    EXPECT_EQ(state.inSystemEvent, 0);
    // The scan's image window is let go unsaved, so that the logout need not ask.
    EXPECT_TRUE(Call<IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    EXPECT_TRUE(switchboard.Exit()) << (m_serverUi.shown.empty() ? "" : m_serverUi.shown.front());
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
}

} // namespace
} // namespace kyr710
