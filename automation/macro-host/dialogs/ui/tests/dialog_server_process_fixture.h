// The automation server as the program starts it with its own dialogs and message windows, the
// data server in this process and the hardware control program in a process of its own on the
// offline instrument; message boxes are kept and answered (see RecordingUi). The data server's
// host is silent unless a test asks for one with windows (the recording frames).
#pragma once

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace kyr7vba::test_support {

template <class DataServerHost = ostra::testing::SilentDataServerHost>
class DataServerProcessFixture : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(
            m_server.InitInstance({&m_windows,
                                   &m_dialogs,
                                   {},
                                   std::make_shared<platform::RegistryStore>(m_folder.path()),
                                   nullptr}));
        ASSERT_TRUE(m_server.Root()->Initialize());
    }
    void TearDown() override {
        if (m_server.Root() && m_server.Root()->IsLoggedIn()) {
            EXPECT_TRUE(m_server.Root()->Logout());
        }
        m_server.ExitInstance();
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }
    CKyr& Root() { return *m_server.Root(); }
    // Calls the root's entry point as a client does and gives the visible window of that class
    // it opened; null when there is none.
    template <class Window>
    Window* OpenThrough(platform::DispId entry, std::vector<platform::Variant> args = {}) {
        EXPECT_TRUE(platform::invokeDispatch(m_server.Root().get(), entry,
                                             platform::InvokeKind::Method, args));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<Window*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    platform::testing::TempFolder m_folder;
    DataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    RecordingUi m_ui;
    CKyr7VbaServer m_server;
    CServerDialogServices m_services{m_server};
    CQtServerUi m_windows{m_ui, m_services, platform::systemClock()};
    CQtServerDialogs m_dialogs{m_services};
};

class DialogServerProcessFixture : public DataServerProcessFixture<> {};

} // namespace kyr7vba::test_support
