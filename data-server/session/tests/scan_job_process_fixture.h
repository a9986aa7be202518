// The scan job against a separate mavik on the offline instrument: a booted server, a session
// root connected to it, a client counting scan ends, and jobs made on a session of their own.
#pragma once

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor_job.h>
#include <data-server/recording/tests/fake_scan_session.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ostra::test_support {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The client: counts the session's scan-stopped events and the hardware's scan ends.
class ScanClient : public platform::DispatchObject<ScanClient> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(&ScanClient::ThrowEvent),
             platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
                 &ScanClient::ThrowObjectPropertyChanged)});
        return map;
    }
    void ThrowEvent(std::int32_t number, const Variant&) {
        if (number == DataserverEvent::eRootScanStopped)
            ++scanStopped;
    }
    void ThrowObjectPropertyChanged(std::int32_t number, std::string, std::int32_t,
                                    const Variant&) {
        if (number == PropertyEvent::ePropertyEventScancontrol)
            ++scanEnds;
    }
    int scanStopped = 0;
    int scanEnds = 0;
};

// The session as a scan job sees it: the root's clock and scan-stopped notice, documents
// without windows, and a hardware client of the monitor's own.
class RootScanSession : public FakeScanSession {
public:
    explicit RootScanSession(COstraSessionRoot& root) : m_root(root) {}
    double GetSessionTime() override { return m_root.GetSessionTime(); }
    HardwareDocumentFactory GetHardwareDocumentFactory() const override {
        return [] { return platform::createObject(mavik::kMavikDocumentProgId); };
    }
    std::function<void()> GetScanStoppedPoster() const override {
        return [id = m_root.GetId()] {
            if (COstraSessionRoot* root = COstraSessionRoot::FindLive(id))
                (void)root->PostScanStopped();
        };
    }

private:
    COstraSessionRoot& m_root;
};

// The session commands as far as a scan's end goes: the hardware's scan-control event reaches
// the most recent job.
class JobCommands : public ISessionCommands {
public:
    JobCommands(CScanJob*& job, COleRecording*& recording, std::function<void()>& beforeEnd)
        : m_job(job), m_recording(recording), m_beforeEnd(beforeEnd) {}
    void ConcludeScan(const std::string&, std::int32_t, const Variant&) override {
        if (m_beforeEnd)
            m_beforeEnd();
        if (m_job && m_recording)
            (void)m_job->OnPropertyChanged(PropertyEvent::ePropertyEventScancontrol, *m_recording);
    }

private:
    CScanJob*& m_job;
    COleRecording*& m_recording;
    std::function<void()>& m_beforeEnd; // looks at the scan as it ran, before its end
};

class ScanJobProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrajob-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_profileFolder = pattern;
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profileFolder));

        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        SessionServices services = DefaultSessionServices();
        services.createHardwareDocument = [this]() -> platform::Expected<ComPtr<IDispatch>> {
            return m_document;
        };
        services.makeSessionCommands = [this](COstraSessionRoot&) {
            return std::make_unique<JobCommands>(m_current, m_live, m_beforeScanEnd);
        };
        services.postSessionNotification = [](std::uint64_t id) {
            platform::uiQueue().post([id] {
                if (COstraSessionRoot* root = COstraSessionRoot::FindLive(id))
                    root->OnScanStoppedPosted();
            });
            return true;
        };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(m_root->LoginImpl());
        ASSERT_TRUE(m_root->GetSessionCommands());
        m_client = platform::makeCom<ScanClient>();
        ASSERT_TRUE(m_root->SetEventHandlerImpl(ComPtr<IDispatch>(m_client)));
        auto* setup = dynamic_cast<CScanSetupBinding*>(m_root->EnsureScanSetup());
        ASSERT_TRUE(setup);
        m_recording = ComPtr<COleRecording>(setup->GetLiveRecording());
        m_live = m_recording.get();
        ASSERT_TRUE(m_root->ConnectHardware(true));
        m_session = std::make_unique<RootScanSession>(*m_root);
    }

    void TearDown() override {
        m_beforeScanEnd = nullptr; // it may look at a test's locals
        if (m_recording && m_recording->IsHardwareScanning())
            (void)m_recording->HaltAndWait(10000);
        m_current = nullptr;
        m_jobs.clear();
        m_session.reset();
        m_live = nullptr;
        m_recording.reset();
        m_client.reset();
        m_root.reset();
        m_document.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        ServerProcessFixture::TearDown();
        SetProfileStore(nullptr);
        std::filesystem::remove_all(m_profileFolder);
    }

    // Two 8-bit channels on a frame of `samples` x `lines`.
    void SetUpTwoChannels(const char* mode, std::int32_t samples, std::int32_t lines) {
        Put(m_recording.get(), "ScanMode", Variant(mode));
        Put(m_recording.get(), "SamplesPerLine", Variant(samples));
        Put(m_recording.get(), "LinesPerPlane", Variant(lines));
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
        ASSERT_EQ(m_recording->GetNumberOfChannels(), 2);
    }

    // A new job, the session's most recent one from now on.
    template <class Job = CScanJob>
    CScanJob& NewJob() {
        m_jobs.push_back(std::make_unique<Job>(*m_session));
        m_current = m_jobs.back().get();
        return *m_current;
    }

    // Pumps the UI queue until the scan has ended, its end event was concluded and its
    // scan-stopped notice delivered.
    bool WaitForScanEnd(int ends, int stopped) {
        return platform::uiQueue().runUntil([&] { return ScanEnded(ends, stopped); },
                                            kServerWaitMs);
    }
    bool ScanEnded(int ends, int stopped) const {
        return m_client->scanEnds >= ends && m_client->scanStopped >= stopped &&
               !m_recording->IsHardwareScanning();
    }

    std::filesystem::path m_profileFolder;
    ComPtr<IDispatch> m_document;
    ComPtr<COstraSessionRoot> m_root;
    ComPtr<ScanClient> m_client;
    ComPtr<COleRecording> m_recording;
    COleRecording* m_live = nullptr;
    std::unique_ptr<RootScanSession> m_session;
    std::vector<std::unique_ptr<CScanJob>> m_jobs;
    CScanJob* m_current = nullptr;
    std::function<void()> m_beforeScanEnd;
};

} // namespace ostra::test_support
