// A session of the loaded data server, with the program's windows, whose hardware is a real mavik
// on the offline instrument in its own process: logged in and connected, its live recording at
// hand.
#pragma once

#include <data-server/module/tests/loaded_data_server.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>

namespace ostra::testing {

class WindowedSessionProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        m_mavik = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_mavik);
        SessionServices services = COstraSessionRoot::Services();
        services.createHardwareDocument =
            [this]() -> platform::Expected<platform::ComPtr<platform::IDispatch>> {
            return m_mavik;
        };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        m_session = platform::ComPtr<platform::IDispatch>(m_root);
        ASSERT_TRUE(m_root->CreateTemplates(false));
        ASSERT_TRUE(m_root->LoginImpl());
        auto* setup = dynamic_cast<CScanSetupBinding*>(m_root->GetScanSetup());
        ASSERT_TRUE(setup);
        m_recording = platform::ComPtr<COleRecording>(setup->GetLiveRecording());
        ASSERT_TRUE(m_root->ConnectHardware(true));
    }
    void TearDown() override {
        if (m_recording && m_recording->IsHardwareScanning())
            (void)m_recording->HaltAndWait(10000);
        m_recording.reset();
        m_session.reset();
        m_root.reset();
        m_mavik.reset();
        ServerProcessFixture::TearDown();
    }

    LoadedDataServer server; // outlives the session and its documents
    platform::ComPtr<platform::IDispatch> m_mavik;
    platform::ComPtr<COstraSessionRoot> m_root;
    platform::ComPtr<platform::IDispatch> m_session;
    platform::ComPtr<COleRecording> m_recording;
};

} // namespace ostra::testing
