// The program on the real servers, offscreen, for the tests of its windows: the data server and
// the automation server in this process, mavik in its own on the offline instrument (registered
// from the fixture's sandbox, with a fresh registry store), and the shell as the program builds
// it. The automation server's boxes answer OK, or, for a test that sets m_useProgramServerUi,
// the server starts as the program starts it: with the program's own boxes (answering from the
// presets) inside the server's windows, and the macro host's windows installed. Otherwise its
// dialogs open only for a test that sets m_useServerDialogs (and answer from the presets too).
// Expert mode opens from the switchboard as a person opens it.
#pragma once

#include <user-interface/program_shell.h>
#include <user-interface/server_ui.h>
#include <user-interface/server_windows.h>
#include <user-interface/shell/ui/expert_main_frm.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>

#include <data-server/core/profile.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <memory>

namespace kyr710::test_support {

class ProgramProcessFixture : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        // No splash: its pauses are not the tests'.
        ASSERT_TRUE(ostra::WriteProfileLong("StartupFlags", "DontShowLogo", 1));
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        if (m_useProgramServerUi) {
            m_serverWindows = std::make_unique<ServerWindows>(m_server, m_programServerUi);
            ASSERT_TRUE(m_serverWindows->Start());
        } else {
            if (m_useServerDialogs)
                m_serverDialogs = std::make_unique<kyr7vba::CQtServerDialogs>(m_dialogServices);
            ASSERT_TRUE(
                m_server.InitInstance({&m_serverUi, m_serverDialogs.get(), {}, nullptr, nullptr}));
        }
        m_shell = std::make_unique<ProgramShell>("", [](int) {});
    }
    void TearDown() override {
        if (m_shell) {
            // A test's trace sink may hold what its body held; the unload still hears events.
            m_shell->functions.ToolsModule().SetTraceSink(nullptr);
            (void)m_shell->forms.expertMainFrm.unload();
            (void)m_shell->forms.SwitchboardModel().Exit();
        }
        m_shell.reset();
        platform::testing::ProcessPostedEvents();
        m_server.ExitInstance();
        m_serverDialogs.reset();
        (void)m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }
    // Expert mode from the switchboard, offline; null when the window did not open.
    ExpertMainFrm* OpenExpertWindow() {
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        intro.CmdIntroSelect[2]->click();
        return m_shell->forms.expertMainFrm.ifLoaded();
    }
    ExpertMainFrm& OpenExpertMode() {
        ExpertMainFrm* expert = OpenExpertWindow();
        EXPECT_NE(expert, nullptr);
        return *expert;
    }

    // The data server's own windows: the recording frames, the status window.
    ostra::CMessageDialogHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    kyr7vba::test_support::MessageUi m_serverUi;
    // The program's own boxes, which answer from the presets: set before SetUp runs.
    bool m_useProgramServerUi = false;
    ServerUi m_programServerUi;
    kyr7vba::CKyr7VbaServer m_server;
    std::unique_ptr<ServerWindows> m_serverWindows; // with m_useProgramServerUi
    // The server's dialogs without the program's boxes: set m_useServerDialogs before SetUp runs.
    bool m_useServerDialogs = false;
    const kyr7vba::CServerDialogServices m_dialogServices{m_server};
    std::unique_ptr<kyr7vba::CQtServerDialogs> m_serverDialogs;
    std::unique_ptr<ProgramShell> m_shell;
};

} // namespace kyr710::test_support
