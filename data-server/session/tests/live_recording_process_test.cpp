// A session connected to a separate mavik process on the offline instrument: the connect binds
// the live recording and sends it, each put reaches the scan controller and what it accepted
// comes back, the hardware's events bring the recording up to date, and a put after the
// program went away returns at once.
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/scan_record_carriage.h>
#include <data-server/core/profile.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

void Put(IDispatch* object, const char* name, Variant value) {
    const auto id = object->GetIDsOfNames(name);
    ASSERT_TRUE(id.ok()) << name;
    std::vector<Variant> args{std::move(value)};
    (void)object->Invoke(*id, platform::InvokeKind::PropertyPut, args, nullptr);
}

class LiveRecordingProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostralive-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_profileFolder = pattern;
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profileFolder));

        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        FetchController();
        ASSERT_TRUE(m_controller);

        SessionServices services = DefaultSessionServices();
        services.createHardwareDocument = [this]() -> platform::Expected<ComPtr<IDispatch>> {
            return m_document;
        };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        auto* setup = dynamic_cast<CScanSetupBinding*>(m_root->EnsureScanSetup());
        ASSERT_TRUE(setup);
        m_recording = ComPtr<COleRecording>(setup->GetLiveRecording());
    }

    void TearDown() override {
        m_recording.reset();
        m_root.reset();
        m_controller.Release();
        m_document.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        ServerProcessFixture::TearDown();
        SetProfileStore(nullptr);
        std::filesystem::remove_all(m_profileFolder);
    }

    // The scan controller of the tree booted now (a connect shuts the old one down).
    void FetchController() {
        const CMavikDriver mavik(m_document);
        m_controller = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>()
                           .Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
    }

    mavik::wire::ScanRecordingRecord HardwareRecording() {
        auto answer = m_controller.Call<IScanController::RecordingGet>();
        mavik::wire::ScanRecordingRecord record{};
        EXPECT_TRUE(answer && UnpackScanRecord(*answer, record));
        return record;
    }

    int HardwareMarkers() {
        int count = 0;
        while (platform::call<mavik::IScanController::MarkerGet>(m_controller.GetDispatch(), count)
                   .valueOr(Variant())
                   .isArray())
            ++count;
        return count;
    }

    std::filesystem::path m_profileFolder;
    ComPtr<IDispatch> m_document;
    CMavikScanControllerDriver m_controller;
    ComPtr<COstraSessionRoot> m_root;
    ComPtr<COleRecording> m_recording;
};

TEST_F(LiveRecordingProcessTest, AConnectBindsTheLiveRecordingAndPutsReachTheHardware) {
    ASSERT_TRUE(m_recording->GetMarkers()->AddNewUnbound());
    ASSERT_TRUE(m_recording->GetMarkers()->AddNewUnbound());

    ASSERT_TRUE(m_root->ConnectHardware(true));
    ASSERT_TRUE(m_recording->IsBound());
    EXPECT_EQ(HardwareMarkers(), 2) << "the connect's two sends left twins behind";

    Put(m_recording.get(), "SamplesPerLine", Variant(256));
    Put(m_recording.get(), "ZoomX", Variant(2.0));
    Put(m_recording.get(), "Rotation", Variant(12.0));
    const auto hardware = HardwareRecording();
    EXPECT_EQ(hardware.SamplesPerLine, 256);
    EXPECT_EQ(hardware.Rotation, 12.0);
    EXPECT_EQ(m_recording->m_zoomX, hardware.ZoomX) << "the recording holds what was accepted";
    EXPECT_EQ(m_recording->m_sampleSpacing, SanitisedSpacing(hardware.SampleSpacing));

    // Another client changes the set-up; the end of an automatic brightness run reads it back.
    auto changed = hardware;
    changed.Rotation = 33.0;
    Variant packed;
    ASSERT_TRUE(PackScanRecord(changed, packed));
    ASSERT_TRUE(m_controller.Call<IScanController::RecordingSet>(packed).ok());
    EXPECT_EQ(m_recording->m_rotation, 12.0);
    (void)m_root->FirePropertyChanged(PropertyEvent::ePropertyEventEndOfAutoBC, "", 1, Variant());
    EXPECT_EQ(m_recording->m_rotation, 33.0);

    ASSERT_TRUE(m_root->ConnectHardware(true));
    FetchController();
    EXPECT_EQ(HardwareMarkers(), 2) << "a second connect left twins behind";
}

TEST_F(LiveRecordingProcessTest, APutAfterTheHardwareProgramWentAwayReturnsAtOnce) {
    ASSERT_TRUE(m_root->ConnectHardware(true));
    m_controller.Release();
    mavik::test_support::endChildProcesses(kServerWaitMs);

    const auto start = std::chrono::steady_clock::now();
    Put(m_recording.get(), "ZoomY", Variant(3.0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(m_recording->m_zoomY, 3.0);
    EXPECT_FALSE(m_recording->ReadAllFromHardware());
}

} // namespace
} // namespace ostra
