// A data server in the test with a session logged in to the offline instrument of a separate
// mavik process, which scans recordings into documents shown in the program's recording windows.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#pragma once

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/loaded_data_server.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>

#include <QCoreApplication>

#include <initializer_list>

namespace ostra::test_support {

class ScannedDocumentFixture : public mavik::test_support::ServerProcessFixture {
protected:
    // IOstra
    static constexpr platform::DispId kStartScan = 16;
    static constexpr platform::DispId kStartContinuousScan = 17;
    static constexpr platform::DispId kIsScanning = 84;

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
        platform::setNonInteractive(false);
        platform::clearPresets();
        ServerProcessFixture::TearDown();
    }

    // Sets up a scan of 8-bit channels (two unless named) in the mode with the frame size.
    void SetUpScan(const char* mode, std::int32_t samples, std::int32_t lines,
                   std::initializer_list<const char*> channels = {"Ch1", "Ch2"}) {
        using test_support::Put;
        Put(m_recording.get(), "ScanMode", platform::Variant(mode));
        Put(m_recording.get(), "SamplesPerLine", platform::Variant(samples));
        Put(m_recording.get(), "LinesPerPlane", platform::Variant(lines));
        if (!m_recording->HasScanTrack()) {
            ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording, channels));
        }
    }

    // Scans once as a client asks and waits for the end; the document that took the scan.
    CRecordingDocument* ScanOnce() {
        if (!platform::callMethod(m_session, kStartScan).ok())
            return nullptr;
        if (!WaitForScanEnd())
            return nullptr;
        return NewestDocument();
    }

    bool WaitForScanEnd() {
        return platform::uiQueue().runUntil(
            [&] {
                return !platform::callMethod(m_session, kIsScanning)->toI2().valueOr(0) &&
                       !m_recording->IsHardwareScanning();
            },
            kServerWaitMs);
    }

    CRecordingDocument* NewestDocument() const {
        auto* documents = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        if (!documents || documents->GetDocuments().empty())
            return nullptr;
        return documents->GetDocuments().back();
    }

    static CRecordingWindowManager* WindowsOf(CRecordingDocument* document) {
        return document ? dynamic_cast<CRecordingWindowManager*>(&document->GetWindowManager())
                        : nullptr;
    }

    testing::LoadedDataServer server; // the program's windows, outliving the session
    platform::ComPtr<platform::IDispatch> m_mavik;
    platform::ComPtr<COstraSessionRoot> m_root;
    platform::ComPtr<platform::IDispatch> m_session;
    platform::ComPtr<COleRecording> m_recording;
};

} // namespace ostra::test_support
