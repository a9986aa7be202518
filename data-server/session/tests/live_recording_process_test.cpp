// A session connected to a separate mavik process on the offline instrument: the connect binds
// the live recording and sends it, each put reaches the scan controller and what it accepted
// comes back, the hardware's events bring the recording up to date, a scan fills a document's
// image memory, and a put after the program went away returns at once.
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/scan_record_carriage.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/mapping/named_mapping.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::AddScanTrack;
using test_support::Put;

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

TEST_F(LiveRecordingProcessTest, AScanFillsTheDocumentsImageMemory) {
    ASSERT_TRUE(m_root->ConnectHardware(true));
    Put(m_recording.get(), "ScanMode", Variant("Plane"));
    Put(m_recording.get(), "SamplesPerLine", Variant(512));
    Put(m_recording.get(), "LinesPerPlane", Variant(512));
    ASSERT_NO_FATAL_FAILURE(AddScanTrack(*m_recording));
    ASSERT_EQ(m_recording->GetNumberOfChannels(), 2);

    auto* document = new CRecordingDocument();
    CImageContainer* image = document->GetImageContainer();
    const std::int32_t types[] = {SampleType::k8Bit, SampleType::k8Bit};
    ASSERT_TRUE(image->Allocate(2, 1, 1, 512, 512, types, AllocationKind::kWholeFile, nullptr));
    for (std::int32_t channel = 0; channel < 2; ++channel) {
        std::string name;
        std::uint64_t offset = 1;
        bool paged = true;
        ASSERT_TRUE(image->GetMappingOfLine(name, channel, 0, 0, &offset, &paged));
        EXPECT_EQ(offset, 0u) << "the grab buffer starts at the mapping's start";
        ASSERT_TRUE(m_recording->SetGrabBuffer(1, 512, 512, 1, 1, channel, name, paged));
    }

    ASSERT_TRUE(m_recording->StartScanOnHardware(false, false, false, false, 1));
    const std::uint64_t plane = 2u * 512 * 512;
    (void)platform::testing::WaitUntil(
        [&] { return m_recording->GetTotalNumberBytesGrabbed() >= plane; },
        std::chrono::milliseconds(kServerWaitMs));
    EXPECT_GE(m_recording->GetTotalNumberBytesGrabbed(), plane);
    // The scan ends once its end event was delivered here.
    EXPECT_TRUE(m_recording->Halt());
    EXPECT_TRUE(platform::uiQueue().runUntil([this] { return !m_recording->IsHardwareScanning(); },
                                             kServerWaitMs));

    // The second channel of the simulated image is a vertical ramp: line y holds y / 2.
    std::int32_t samples = 0;
    std::int32_t bytes = 1;
    Variant line;
    ASSERT_TRUE(document->GetScanLine(1, 0, 0, 300, &samples, &bytes, line));
    ASSERT_EQ(samples, 512);
    const auto values = line.array()->data<std::uint8_t>();
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](std::uint8_t v) { return v == 150; }));
    EXPECT_TRUE(m_recording->ReleaseGrabBuffers());
    document->Release();
}

// Two regions drawn through the region list's automation object: the mean-of-regions scan sends
// both masks, and each channel's region values get the mean of its own rows. The second channel
// is the vertical ramp (line y holds y / 2), so a region's mean lies between the halves of its
// first and last row.
TEST_F(LiveRecordingProcessTest, AMeanOfRegionsScanFillsTheRegionValuesOfTheRegionsDrawn) {
    ASSERT_TRUE(m_root->ConnectHardware(true));
    Put(m_recording.get(), "ScanMode", Variant("MeanOfRoi"));
    Put(m_recording.get(), "SamplesPerLine", Variant(512));
    Put(m_recording.get(), "LinesPerPlane", Variant(512));
    Put(m_recording.get(), "UseROIs", Variant(std::int16_t{-1}));
    ASSERT_NO_FATAL_FAILURE(AddScanTrack(*m_recording));

    const ComPtr<IDispatch> overlay = m_recording->GetRoiList()->GetAutomationObject();
    constexpr std::int32_t kRectangle = 4;
    const struct { std::int32_t top, bottom; } rows[] = {{100, 140}, {300, 340}};
    for (const auto& r : rows) {
        auto added = platform::callByName(overlay, "AddSimpleDrawingElement", kRectangle,
                                          std::int32_t{20}, r.top, std::int32_t{200}, r.bottom);
        ASSERT_TRUE(added && added->toI4().valueOr(0) != 0);
    }
    ASSERT_EQ(m_recording->GetEffectivePlanesPerVolume(), 2);
    EXPECT_EQ(m_recording->GetGrabSampleType(0), 5);

    // One region value per region and channel, as 32-bit reals.
    constexpr std::uint64_t kValueBytes = 2 * 4;
    std::vector<std::unique_ptr<platform::NamedMapping>> values;
    for (std::int32_t channel = 0; channel < 2; ++channel) {
        const std::string name = "/Temp/~RegionValues" + std::to_string(channel) + ".tmp";
        auto created = platform::NamedMapping::create(name, kValueBytes);
        ASSERT_TRUE(created.ok());
        values.push_back(std::move(*created));
        ASSERT_TRUE(m_recording->SetSecondaryGrabBuffer(4, 2, 1, 1, 1, channel, name, false));
    }
    const auto value = [&](std::int32_t region) {
        std::array<std::byte, 4> bytes{};
        EXPECT_TRUE(values[1]->read(static_cast<std::uint64_t>(region) * 4, bytes).ok());
        return mavik::wire::loadLittleEndian<float>(bytes.data());
    };

    // Without the frame reduced to the regions, so that the ramp spans the whole frame.
    ASSERT_TRUE(m_recording->StartScanOnHardware(false, false, false, true, 1));
    // The lines come in order: once the second region has a value the first one is complete.
    (void)platform::testing::WaitUntil([&] { return value(1) >= rows[1].top / 2; },
                                       std::chrono::milliseconds(kServerWaitMs));
    EXPECT_TRUE(m_recording->Halt());
    EXPECT_TRUE(platform::uiQueue().runUntil([this] { return !m_recording->IsHardwareScanning(); },
                                             kServerWaitMs));
    for (std::int32_t region = 0; region < 2; ++region) {
        SCOPED_TRACE(region);
        EXPECT_GE(value(region), rows[region].top / 2);
        EXPECT_LE(value(region), rows[region].bottom / 2);
    }
    EXPECT_TRUE(m_recording->ReleaseGrabBuffers());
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
