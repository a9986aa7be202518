// The data server in this process, logged in, with its live recording bound to a scan set-up
// root, and the hardware control program in a process of its own on the offline instrument.
#pragma once

#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/connections/kyr_ostra.h>
#include <automation/object-model/connections/mavik_system.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kyr7vba::test_support {

class NoUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string&, const std::string&, unsigned, std::int32_t) override {
        return platform::IDOK;
    }
};

class LiveRecordingFixture : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        bool isKyr = false;
        {
            CKyrMavik systemLink;
            ASSERT_TRUE(systemLink.ConnectSystem());
            isKyr = systemLink.m_system.Get<mavik::ISystemInfo::bIsKYR>() != 0;
        }
        CKyrOstra& ostra = m_clients->ostra;
        (void)ostra.Connect({m_clients->app, &m_clients->ui, {}});
        ASSERT_NE(ostra.Login(-1), 0);
        ASSERT_TRUE(m_clients->link.Attach(&ostra.Ostra(), isKyr));
        m_root->hardware = &m_clients->link.Hardware();
        m_root->recording = ostra.GetRecordingDispatch();
        ASSERT_TRUE(m_root->recording);
        ASSERT_TRUE(m_recording.Attach(m_root, m_root->recording));
    }
    void TearDown() override {
        m_recording.Reset();
        m_root.reset();
        m_clients->link.Release();
        if (m_clients->ostra.IsLoggedIn())
            (void)m_clients->ostra.Logout();
        m_clients->ostra.Disconnect();
        m_clients.reset(); // nothing of this client stays with the programs
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    // The macro host and its links to the two programs, gone before the data server ends.
    struct Clients {
        std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create();
        NoUi ui;
        CKyrOstra ostra;
        CKyrMavik link;
    };
    std::unique_ptr<Clients> m_clients = std::make_unique<Clients>();
    std::shared_ptr<test_support::TestRoot> m_root = std::make_shared<test_support::TestRoot>();
    COstraRecording m_recording;
};

} // namespace kyr7vba::test_support
