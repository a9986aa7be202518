// The dummy boot of the model instrument, with every family registered as the program
// registers them, creates every family of the boot order in that order and leaves no error in
// the log; the optical families reach one another through the roles they look each other up by.
#include <hardware-control/boot/tests/offline_scan_boot.h>
#include <hardware-control/scan/collimator_tracks.h>
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/devices/collimator/collim.h>
#include <hardware-control/devices/objective/obj_rev_coll.h>
#include <hardware-control/devices/pinhole/light_path_devices.h>
#include <hardware-control/devices/pinhole/pinhole.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace mavik {
namespace {

class OfflineBootOrderTest : public test_support::OfflineScanBootTest {
protected:
    bool rootHolds(const platform::MemberInfo& member) {
        auto object =
            platform::callByName(platform::ComPtr<platform::IDispatch>(root.get()), member.name);
        return object && object->object();
    }
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

TEST_F(OfflineBootOrderTest, EveryFamilyIsCreatedInTheBootOrderAndTheLogHoldsNoError) {
    std::vector<std::string> expected;
    for (const BootSlotInfo& slot : BootSlots()) {
        if (slot.kind == BootKind::Collection) {
            EXPECT_NE(order.FactoryOf(slot.slot), nullptr) << slot.name << " is not registered";
            expected.emplace_back(slot.name);
        }
    }
    EXPECT_EQ(Joined(root->GetCreationOrder()), Joined(expected));
    for (const char* table : {TableOf(BootSlot::Pinholes), TableOf(BootSlot::Collimators),
                              TableOf(BootSlot::Lamps), TableOf(BootSlot::ObjectiveRevolvers),
                              TableOf(BootSlot::FilterSets), TableOf(BootSlot::Lasers)}) {
        auto* family = dynamic_cast<CKyrObject*>(root->GetCollectionDispatch(table).get());
        ASSERT_NE(family, nullptr) << table;
        EXPECT_GT(family->ReadNumOfObjects(), 0) << table;
    }
    EXPECT_TRUE(rootHolds(IHardware::pLaserLines));
    EXPECT_TRUE(rootHolds(IHardware::pScanController));
    // The correlation controller is registered by its own module, which this program leaves out.
    EXPECT_EQ(order.FactoryOf(BootSlot::FcsController), nullptr);
    EXPECT_FALSE(rootHolds(IHardware::pFcsController));
    EXPECT_FALSE(logHoldsAnEntry()) << errorLog();
}

TEST_F(OfflineBootOrderTest, TheOpticalFamiliesFindOneAnotherThroughTheirRoles) {
    auto revolver = FindObjectiveRevolver();
    ASSERT_TRUE(revolver);
    ObjectiveOptics objective;
    ASSERT_TRUE(revolver->CurrentObjective(objective));
    EXPECT_GT(objective.magnification, 0.0);
    EXPECT_GT(objective.aperture, 0.0);
    const auto mounted = revolver->Objectives();
    ASSERT_FALSE(mounted.empty());
    EXPECT_TRUE(std::any_of(mounted.begin(), mounted.end(), [&](const auto& o) {
        return o && o->potentialId == objective.potentialId;
    }));

    auto lines = FindLaserLines();
    ASSERT_TRUE(lines);
    ASSERT_GT(lines->GetLineCount(), 0);
    std::int32_t nm = 0;
    double attenuation = 0.0;
    bool on = true;
    (void)lines->GetLineInfo(0, nm, attenuation, on);
    EXPECT_GT(nm, 0);
    EXPECT_FALSE(lines->GetLineInfo(lines->GetLineCount(), nm, attenuation, on));

    auto wheel = FindRole<IFilterSetRole>(BootSlot::FilterSets, "EF1");
    ASSERT_TRUE(wheel);
    FilterOptics current;
    ASSERT_TRUE(wheel->CurrentFilter(current));
    FilterOptics byName;
    ASSERT_TRUE(wheel->FindFilter(current.name, byName));
    EXPECT_EQ(byName.logicalPosition, current.logicalPosition);
    std::int32_t position = 0;
    ASSERT_TRUE(wheel->ReadLogPosition(position));
    EXPECT_EQ(position, current.logicalPosition);
    EXPECT_FALSE(wheel->FindFilter("no such filter", byName));

    // The pinhole's Airy units come from the revolver's objective and the line's wavelength.
    auto* pinhole = dynamic_cast<CPinhole*>(root->FindObject(TableOf(BootSlot::Pinholes), "PH1"));
    ASSERT_NE(pinhole, nullptr);
    const double airy = pinhole->AiryUnits(488, 100.0);
    EXPECT_GT(airy, 0.0);
    EXPECT_NEAR(pinhole->AiryUnits(488, 200.0), 2 * airy, 1e-9 * airy);
    EXPECT_FALSE(logHoldsAnEntry()) << errorLog();
}

TEST_F(OfflineBootOrderTest, TheScanSetUpReachesThePinholesCollimatorsWheelsAndRevolver) {
    RootDeviceDirectory devices;
    auto pinhole = devices.Find<IPinholeRole>(BootSlot::Pinholes, "PH1");
    ASSERT_TRUE(pinhole);
    EXPECT_EQ(devices.Find<IPinholeRole>(BootSlot::Pinholes, "PH1").get(), pinhole.get());
    EXPECT_FALSE(devices.Find<IPinholeRole>(BootSlot::Pinholes, "PH9"));
    EXPECT_TRUE(pinhole->WriteDiameter(100.0));
    EXPECT_FALSE(pinhole->IsBusy());

    auto collimator = devices.Find<ICollimatorRole>(BootSlot::Collimators, "CollVIS");
    ASSERT_TRUE(collimator);
    ASSERT_TRUE(collimator->_GetbValue(collimator->_lValue() + 10));
    EXPECT_FALSE(devices.Find<ICollimatorRole>(BootSlot::Collimators, "PH1"));

    auto wheel = devices.Find<IFilterSetRole>(BootSlot::FilterSets, "EF1");
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->SelectFilterfromName("no such filter"));

    auto revolver = devices.Find<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers,
                                                         CObjRevColl::kRevolverName);
    ASSERT_TRUE(revolver);
    ObjectiveOptics objective;
    ASSERT_TRUE(revolver->CurrentObjective(objective));
    EXPECT_FALSE(objective.name.empty());
    EXPECT_TRUE(revolver->SelectObjectivefromName(objective.name));
}

TEST_F(OfflineBootOrderTest, TheCollimatorReadsTheScanControllersTracks) {
    auto object = platform::callByName(platform::ComPtr<platform::IDispatch>(root.get()),
                                       IHardware::pScanController.name);
    ASSERT_TRUE(object && object->object());
    auto* controller = dynamic_cast<CScanController*>(object->object().get());
    ASSERT_NE(controller, nullptr);
    CScanRecording& recording = controller->Recording();
    ASSERT_EQ(recording.TrackAdd(), 0);
    CScanTrack& track = *recording.tracks[0];
    track.DetectionChannelAdd();
    track.DetectionChannelAdd();
    auto& first = track.detectionChannels[0]->values;
    first.Name = "ch1";
    first.Acquire = 1;
    first.IDAvailableFilterSet = "NT1";
    first.IDPotentialFilter = "HFT 488";
    first.IDAvailableFilterSet1 = "EF1";
    first.IDPotentialFilter1 = "BP 505-530";
    auto& second = track.detectionChannels[1]->values;
    second.Name = "Ch2";
    second.IDAvailableFilterSet = "EF2";
    second.IDPotentialFilter = "LP 560";
    track.IlluminationChannelAdd();
    track.illuminationChannels[0]->values.Wavelength = 488.0;
    track.illuminationChannels[0]->values.Acquire = 1;

    // The model instrument has a correlation unit, where the optimisation data are never
    // loaded: the visible collimator stays at its standard position without a complaint.
    auto* collimator = dynamic_cast<CCollim*>(root->FindObject("Mavik Collimators", "CollVIS"));
    ASSERT_NE(collimator, nullptr);
    collimator->_bOptimize(true);
    EXPECT_EQ(collimator->OptimalPosition(-1), 0.0);
    EXPECT_TRUE(collimator->_bGoToOptimalPos(false));
    EXPECT_FALSE(logHoldsAnEntry()) << errorLog();

    auto* role = dynamic_cast<ICollimatorScanSetup*>(controller);
    ASSERT_NE(role, nullptr);
    std::vector<CollimatorTrack> tracks;
    ASSERT_TRUE(role->CurrentTracks(tracks));
    ASSERT_EQ(tracks.size(), 1u);
    ASSERT_EQ(tracks[0].detection.size(), 2u);
    EXPECT_EQ(tracks[0].detection[0].name, "ch1");
    EXPECT_TRUE(tracks[0].detection[0].active);
    EXPECT_EQ(tracks[0].detection[0].emissionFilter, "BP 505-530"); // its wheel EF1
    EXPECT_FALSE(tracks[0].detection[1].active);
    EXPECT_EQ(tracks[0].detection[1].emissionFilter, "LP 560");
    ASSERT_EQ(tracks[0].illumination.size(), 1u);
    EXPECT_TRUE(tracks[0].illumination[0].active);
    EXPECT_EQ(tracks[0].illumination[0].wavelength, 488.0);
}

} // namespace
} // namespace mavik
