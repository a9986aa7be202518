// An offline boot of the model instrument creates "Dsp1", which answers IDsp by DISPID and is
// the signal processor the devices and the root's follow-ups reach.
#include <hardware-control/boot/tests/offline_scan_boot.h>
#include <hardware-control/correlation/fcs_root_services.h>
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/scan/root_scan_services.h>
#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scanner.h>
#include <hardware-control/scan/scanning_families.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/core/roles/amplifier_role.h>
#include <hardware-control/core/roles/integrator_role.h>
#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/core/roles/pinhole_role.h>
#include <hardware-control/core/roles/point_detector_role.h>
#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/core/roles/temperature_sensor_role.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/photo_detector/pmt.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/system_info_interface.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace mavik {
namespace {

using platform::Variant;

using DspOfflineBootTest = test_support::OfflineScanBootTest;

TEST_F(DspOfflineBootTest, Dsp1AnswersIDspByDispid) {
    CKyrObject* item = root->FindObject(CDspColl::kTable, "Dsp1");
    ASSERT_NE(item, nullptr);
    platform::ComPtr<platform::IDispatch> dsp(item);
    struct Call {
        platform::DispId id;
        std::vector<Variant> args;
        Variant expected; // empty: any result
    };
    const Call calls[] = {
        {6, {}, Variant("Dsp1")},
        {7, {}, Variant("connected")},
        {3, {}, Variant(std::int32_t{1})},
        {4, {Variant("Dsp1")}, Variant(std::int16_t{1})},
        {4, {Variant("Dsp9")}, Variant(std::int16_t{0})},
        {11, {}, Variant(std::int32_t{4})},
        {12, {}, Variant(std::int32_t{4})},
        {13, {Variant(std::int32_t{2}), Variant(std::int32_t{1})}, Variant("Trigger2")},
        {13, {Variant(std::int32_t{5}), Variant(std::int32_t{0})}, Variant("")},
        {17, {Variant(std::int32_t{3})}, Variant(0.10000000149011612)},
        {16, {Variant(std::int32_t{3}), Variant(1.5)}, Variant(std::int16_t{1})},
        {17, {Variant(std::int32_t{3})}, Variant(1.5)},
        {16, {Variant(std::int32_t{9}), Variant(1.5)}, Variant(std::int16_t{0})},
        {14, {Variant(90.0), Variant(0.0)}, {}},
        {18, {Variant(std::int32_t{2}), Variant(std::int32_t{5000})}, Variant(std::int16_t{0})},
        {18, {Variant(std::int32_t{2}), Variant(std::int32_t{100})}, Variant(std::int16_t{1})},
        {23, {Variant(std::int32_t{7})}, Variant(std::int16_t{1})},
        {22, {}, Variant(std::int32_t{0})},
        {19, {}, Variant(0.0)},
        {20, {}, Variant(0.0)},
        {21, {}, Variant(0.0)},
        {1, {}, Variant(0.0)},
        {2, {Variant(400000.0), Variant(std::int32_t{1})}, {}},
        {8, {}, {}},
        {9, {}, {}},
        {10, {}, Variant(std::int16_t{1})},
        {5, {Variant("Dsp1")}, {}},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.id);
        auto result =
            platform::invokeDispatch(dsp.get(), call.id, platform::InvokeKind::Method, call.args);
        ASSERT_TRUE(result) << result.error().message;
        if (!call.expected.isEmpty()) {
            EXPECT_EQ(*result, call.expected);
        }
    }
    auto phase = platform::callMethod(dsp, 15, std::int16_t{1});
    ASSERT_TRUE(phase);
    EXPECT_NEAR(phase->realValue(), 90.0, 1e-4);
    EXPECT_EQ(errorLog().find("Base class"), std::string::npos) << errorLog();
}

TEST_F(DspOfflineBootTest, DevicesAndTheRootReachDsp1ThroughTheirRoles) {
    CKyrObject* item = root->FindObject(CDspColl::kTable, "Dsp1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FindSignalProcessor(), dynamic_cast<IDspCommandSink*>(item));
    auto* dsp = dynamic_cast<CDsp*>(item);
    ASSERT_NE(dsp, nullptr);
    EXPECT_NE(dynamic_cast<IScanFollowUp*>(item), nullptr);
    // The offline processor keeps its clock from the row and simulates every command.
    EXPECT_NEAR(dsp->GetPossiblePixelClock(400000.0), 6250000.0 / 16, 1e-6);
    EXPECT_TRUE(dsp->StopScan());
    root->StopScanOnDspStop();
    root->ClearScanActiveAfterScanEnd();
    EXPECT_EQ(errorLog().find("Clock"), std::string::npos) << errorLog();
}

TEST_F(DspOfflineBootTest, FirmwareVersionsComeFromTheProcessorTheBoardAndTheControllers) {
    platform::ComPtr<platform::IDispatch> info(root->GetSystemInfo());
    ASSERT_TRUE(info);
    const std::pair<const char*, const char*> cases[] = {
        {"Dsp", "Dummy"},            // the simulated processor's identification text
        {"dsp", "Dummy"},            // unit names in any case
        {"C44", "Dummy"},            // board texts 0 and 5 of "HCS1" (5 is empty offline)
        {"Stand", "PHBR 2.10"},      // "CANH": offline, the version the row names
        {"Focus", "PHFO 1.40"},      // "CANF", not an FS stand
        {"ScanUnit", "PHSU 3.02"},   // "CANI"
        {"FCS", "PHFC 1.05"},        // "CANO"
        {"Lamp", "Not implemented"}, // no such unit
    };
    for (const auto& [unit, expected] : cases) {
        auto text = platform::callMethod(info, ISystemInfo::strFirmwareVersion.id, Variant(unit));
        ASSERT_TRUE(text) << unit;
        EXPECT_EQ(text->stringValue(), expected) << unit;
    }
}

TEST_F(DspOfflineBootTest, OfflineScannersKeepTheDefaultSpeedsAndAnswerIScanner) {
    auto* x = dynamic_cast<CScanner*>(root->FindObject(CScannerColl::kTable, "ScannerX"));
    auto* y = dynamic_cast<CScanner*>(root->FindObject(CScannerColl::kTable, "ScannerY"));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->GetAxis(), 'Y');
    EXPECT_EQ(x->GetSpeedCount(), 10);
    EXPECT_DOUBLE_EQ(x->GetHighestFrequency(), 651.0416667);
    EXPECT_EQ(x->GetSpeedFromFrequency(200.0), 7);
    double volts = 0.0;
    EXPECT_FALSE(x->ArcToVoltage(-30.0, volts));
    EXPECT_DOUBLE_EQ(volts, -10.0);

    platform::ComPtr<platform::IDispatch> scanner(x);
    auto numbers = [](std::vector<Variant> values) {
        auto array = platform::SafeArray::create1D(platform::VarType::Variant,
                                                   static_cast<std::uint32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(array->put(static_cast<std::int32_t>(i), values[i]).ok());
        return Variant(std::move(*array));
    };
    const Variant good = numbers({Variant(100.0), Variant(std::int32_t{2})});
    const Variant text = numbers({Variant(100.0), Variant("2")});
    struct Call {
        platform::DispId id;
        std::vector<Variant> args;
        Variant expected;
    };
    const Call calls[] = {
        {2, {}, Variant(std::int32_t{2})},
        {7, {}, Variant("ScannerX")},
        {14, {}, Variant(std::int32_t{0})},
        {12, {}, Variant(0.0)},
        {11, {Variant(std::int32_t{5})}, Variant(std::int16_t{0})},
        {16,
         {Variant(std::int32_t{1}), Variant(std::int32_t{12}), Variant(std::int32_t{2}), good, good,
          good},
         Variant(std::int16_t{1})},
        {16,
         {Variant(std::int32_t{1}), Variant(std::int32_t{12}), Variant(std::int32_t{2}), good, text,
          good},
         Variant(std::int16_t{0})},
        {17,
         {Variant(std::int32_t{1}), Variant(std::int32_t{12}), Variant(std::int32_t{3}), good, good,
          good},
         Variant(std::int16_t{0})},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.id);
        auto result = platform::invokeDispatch(scanner.get(), call.id, platform::InvokeKind::Method,
                                               call.args);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(*result, call.expected);
    }
    auto frequency = platform::getProperty(scanner, 1);
    ASSERT_TRUE(frequency);
    EXPECT_EQ(*frequency, Variant(0.0));
    EXPECT_EQ(errorLog().find("Base class"), std::string::npos) << errorLog();
    EXPECT_EQ(errorLog().find("Scanner"), std::string::npos) << errorLog();
}

TEST_F(DspOfflineBootTest, ScanSetUpMovesTheBootedDetectorsThroughTheHardwareTree) {
    RootDeviceDirectory devices;
    RootScanSetupServices services;
    CScanRecording recording(devices, services);
    CScanTrack& track = *recording.Track(recording.TrackAdd());
    track.values.Acquire = 1;
    track.values.MultiplexOrder = 1;
    CScanDetectionChannel& channel =
        *track.detectionChannels[static_cast<std::size_t>(track.DetectionChannelAdd())];
    channel.values.Name = "Ch1";
    channel.values.Acquire = 1;
    channel.values.IdAvailablePointDetector = "Pmt2";
    channel.values.IdAvailableAmplifier = "Amplifier2";
    channel.values.IDAvailableIntegrator = "NoSuchIntegrator";
    channel.values.DetectorGainFirstImage = 640.0;
    EXPECT_TRUE(channel.ApplyByMode(kApplyIdle));
    auto* pmt = dynamic_cast<CPmt*>(root->FindObject(CPhotoDetectorsColl::kTable, "Pmt2"));
    ASSERT_NE(pmt, nullptr);
    EXPECT_NEAR(pmt->ReadVoltage(), 640.0, 1.0) << "as the high-voltage DAC can set it";
    ASSERT_TRUE(recording.Dsp());
    channel.RouteToDsp(false);
    channel.SetIntegrationTime(1e-6);
    EXPECT_NE(errorLog().find("Could not find Integrator"), std::string::npos) << errorLog();
    EXPECT_EQ(errorLog().find("Could not find Pmt"), std::string::npos) << errorLog();
    channel.values.IdAvailablePointDetector = "Pmt9";
    EXPECT_TRUE(channel.ApplyDetector(kApplyIdle));
    EXPECT_NE(errorLog().find("Could not find Pmt\nPmt9"), std::string::npos) << errorLog();
}

// Every item the scan controller, the scan set-up and the correlation controller look up in the
// booted tree plays the role they ask it for, found the way they find it.
TEST_F(DspOfflineBootTest, EveryItemTheControllersLookUpAnswersItsRole) {
    RootDeviceDirectory devices;
    struct Lookup {
        const char* what;
        bool found;
    };
    const auto named = [&](BootSlot family, const char* name, auto role) {
        using Role = typename decltype(role)::element_type;
        return Lookup{name, devices.Find<Role>(family, name) != nullptr};
    };
    const auto first = [&](BootSlot family, auto role) {
        using Role = typename decltype(role)::element_type;
        return Lookup{TableOf(family), devices.FindFirst<Role>(family) != nullptr};
    };
    const auto attached = [&](BootSlot slot, auto role) {
        using Role = typename decltype(role)::element_type;
        return Lookup{TableOf(slot), devices.FindAttached<Role>(slot) != nullptr};
    };
    const Lookup lookups[] = {
        named(BootSlot::Dsps, "Dsp1", DeviceHandle<IScanProcessorRole>()),
        named(BootSlot::Dsps, "Dsp1", DeviceHandle<IDspRoutingRole>()),
        named(BootSlot::Dsps, "Dsp1", DeviceHandle<ICorrelationProcessorRole>()),
        named(BootSlot::DACs, "DAC350", DeviceHandle<IDacRole>()),
        named(BootSlot::DACs, "DAC351", DeviceHandle<IDacRole>()),
        named(BootSlot::DACs, "DAC360", DeviceHandle<IDacRole>()),
        named(BootSlot::DACs, "DAC361", DeviceHandle<IDacRole>()),
        named(BootSlot::Scanners, "ScannerX", DeviceHandle<IScannerRole>()),
        named(BootSlot::Scanners, "ScannerY", DeviceHandle<IScannerRole>()),
        named(BootSlot::Focus, "Focus", DeviceHandle<IFocusRole>()),
        first(BootSlot::Focus, DeviceHandle<IFocusRole>()),
        named(BootSlot::FineZ, "ZDR", DeviceHandle<IFineZRole>()),
        first(BootSlot::Stage, DeviceHandle<IStageRole>()),
        named(BootSlot::Switches, "MainShutter1", DeviceHandle<ISwitchRole>()),
        named(BootSlot::Switches, "FCS_CMIR", DeviceHandle<ISwitchRole>()),
        named(BootSlot::ObjectiveRevolvers, "OBJREV", DeviceHandle<IObjectiveRevolverRole>()),
        first(BootSlot::ObjectiveRevolvers, DeviceHandle<IObjectiveRevolverRole>()),
        named(BootSlot::Pinholes, "PH1", DeviceHandle<IPinholeRole>()),
        named(BootSlot::Collimators, "CollVIS", DeviceHandle<ICollimatorRole>()),
        named(BootSlot::FilterSets, "EF1", DeviceHandle<IFilterSetRole>()),
        named(BootSlot::PhotoDetectors, "Pmt1", DeviceHandle<IPointDetectorRole>()),
        named(BootSlot::Amplifiers, "Amplifier1", DeviceHandle<IAmplifierRole>()),
        named(BootSlot::Integrators, "Integrator1", DeviceHandle<IIntegratorRole>()),
        named(BootSlot::TemperatureSensors, "FCS Temperature Sensor",
              DeviceHandle<ITemperatureSensorRole>()),
        attached(BootSlot::LaserLines, DeviceHandle<ILaserLinesRole>()),
        attached(BootSlot::ScanController, DeviceHandle<IFcsScanActivity>()),
    };
    for (const Lookup& lookup : lookups)
        EXPECT_TRUE(lookup.found) << lookup.what;
    // A family's collection object is no item: it plays no role by name.
    EXPECT_FALSE(devices.Find<IPinholeRole>(BootSlot::Pinholes, TableOf(BootSlot::Pinholes)));
}

// The correlation controller finds the scan controller through IHardware, as the role that
// holds the scanners while it acquires (what holding does is the scan controller's own test).
TEST_F(DspOfflineBootTest, TheScanControllerIsTheCorrelationControllersScanActivity) {
    auto served =
        platform::call<IHardware::pScanController>(platform::ComPtr<platform::IDispatch>(root));
    ASSERT_TRUE(served && *served);
    auto* object = dynamic_cast<CKyrObject*>(served->get());
    EXPECT_NE(dynamic_cast<CScanController*>(object), nullptr);
    EXPECT_NE(dynamic_cast<IFcsScanActivity*>(object), nullptr);
}

TEST_F(DspOfflineBootTest, TheControllersReachTheMainShuttersAndMirrors) {
    RootDeviceDirectory devices;
    for (const char* name : {"MainShutter1", "MainShutter2", "FCS_BMIR", "FCS_CMIR"}) {
        auto relay = devices.Find<ISwitchRole>(BootSlot::Switches, name);
        ASSERT_TRUE(relay) << name;
        EXPECT_TRUE(relay->SelectPosition(1)) << name;
        EXPECT_TRUE(relay->SelectPosition(0)) << name;
    }
    EXPECT_FALSE(devices.Find<ISwitchRole>(BootSlot::Switches, "NoSuchRelay"));
}

TEST_F(DspOfflineBootTest, TheControllersReachTheObjectiveRevolverAndTheFilterWheels) {
    RootDeviceDirectory devices;
    auto wheel = devices.Find<IFilterSetRole>(BootSlot::FilterSets, "EF1");
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->SelectFilterfromName("LP 560"));
    EXPECT_FALSE(wheel->SelectFilterfromName("no such filter"));
    EXPECT_EQ(wheel->GetLastErrorCode(), 24);
    // Every place of EF1 carries a filter: there is no place that blocks.
    EXPECT_FALSE(wheel->SelectBlockPosition());
    EXPECT_FALSE(wheel->IsBusy());
    EXPECT_FALSE(devices.Find<IFilterSetRole>(BootSlot::FilterSets, "EF9"));

    auto revolver = devices.FindFirst<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers);
    ASSERT_TRUE(revolver);
    EXPECT_EQ(revolver->ReadPosition(), 1);
    ObjectiveOptics objective;
    EXPECT_TRUE(revolver->CurrentObjective(objective));
    EXPECT_DOUBLE_EQ(objective.magnification, 10.0);
}

TEST_F(DspOfflineBootTest, TheFocusAndTheFineZDriveComeUpTogetherAndServeTheControllers) {
    auto* drive = dynamic_cast<CHighResFoc*>(root->FindObject(CHighResFocColl::kTable, "ZDR"));
    auto* focus = dynamic_cast<CFocus*>(root->FindObject(CFocusColl::kTable, "Focus"));
    ASSERT_NE(drive, nullptr);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(drive->GetStatusText(), "connected");
    EXPECT_EQ(focus->GetStatusText(), "connected");
    EXPECT_EQ(focus->GetFineZ(), drive);
    EXPECT_TRUE(focus->GetConnectZdrToFocus());

    RootDeviceDirectory directory;
    ScanDevices devices(directory, {});
    ASSERT_NE(devices.Focus(), nullptr);
    ASSERT_NE(devices.FineZ(), nullptr);
    EXPECT_EQ(devices.Focus()->GetHardwareType(), 513);
    std::int32_t count = 0;
    std::int32_t zoom = 0;
    EXPECT_TRUE(devices.FineZ()->ComputeSectionStep(1.0, 11, count, zoom));
    ASSERT_TRUE(devices.Focus()->ZSectStartSync(2.0, 1.0, 4.0, true));
    ASSERT_TRUE(devices.Focus()->ZSectStepSync());
    ASSERT_TRUE(devices.Focus()->ZSectFinishSync());

    ASSERT_TRUE(focus->MoveToPositionThread(12.0));
    EXPECT_NEAR(focus->ReadPosition(true), 12.0, 0.05);
    devices.Release();
}

} // namespace
} // namespace mavik
