// An offline boot of the model instrument creates every status item, temperature sensor,
// firmware parameter, high-voltage supply and point detector, and each answers its interface
// by DISPID; every shutter, servo and switch comes up connected and the tube slider drives
// the system state.
#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/family_descriptor.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/devices/boot/tests/offline_device_boot.h>
#include <hardware-control/devices/collimator/collim.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/devices/lamp/lamp.h>
#include <hardware-control/devices/photo_detector/pmt.h>
#include <hardware-control/devices/pinhole/pinhole.h>
#include <hardware-control/devices/servo/servo.h>
#include <hardware-control/devices/shutter/shutter.h>
#include <hardware-control/devices/switch/servo_switch.h>
#include <hardware-control/interface/device_interfaces.h>
#include <hardware-control/testing/device_test_database.h>
#include <hardware-control/testing/family_conformance.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace mavik {
namespace {

using platform::InvokeKind;
using platform::Variant;

// One call of a member: its DISPID, how it is invoked and its arguments.
struct Call {
    platform::DispId id;
    // The defaults let a table row be as short as {1}, which means DISPID 1 invoked as a method
    // without arguments. Property access has to name its kind, because one DISPID can serve both a
    // get and a put.
    InvokeKind kind = InvokeKind::Method;
    std::vector<Variant> args = {};
};

// One row of the test table: the items that must exist under the table name, the DISPID that
// returns an item's name, and the calls made on each of those items.
struct SignalFamily {
    const char* table;
    std::vector<std::string> items;
    platform::DispId strName;
    std::vector<Call> calls;
};

// Both ends are included: Numbered("Pmt", 1, 4) gives Pmt1 to Pmt4. If first is greater than last
// the list is empty.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// The calls of a row run in the order listed and on the same live item, so each one meets whatever
// state the calls before it left. Keep that in mind when inserting or moving an entry.
std::vector<SignalFamily> Families() {
    const auto get = InvokeKind::PropertyGet;
    const auto put = InvokeKind::PropertyPut;
    // The list grows to 16 names: five wheel factors, five parfocal values, five parfocal signs
    // and the single enable flag.
    std::vector<std::string> parameters = Numbered("Wheel Factor ", 1, 5);
    for (const char* prefix : {"Parfocal Value ", "Parfocal Sign "})
        for (auto& name : Numbered(prefix, 1, 5))
            parameters.push_back(name);
    parameters.push_back("Parfocal Enable Flag");
    return {
        {"Mavik Status",
         {"StatusZ1"},
         8,
         {{1},
          {2, InvokeKind::Method, {Variant("StatusZ1")}},
          {3, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {5, InvokeKind::Method, {Variant("Stand ready")}},
          {6},
          {7, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {8},
          {9},
          {10},
          {11},
          {12},
          {13, InvokeKind::Method, {Variant(std::int32_t{0})}},
          {4}}},
        {"Mavik Temperature Sensors",
         {"FCS Temperature Sensor"},
         7,
         {{1},
          {2, InvokeKind::Method, {Variant("x")}},
          {3, InvokeKind::Method, {Variant("FCS Temperature Sensor")}},
          {4},
          {5},
          {6, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {7},
          {8},
          {9},
          {10},
          {11, InvokeKind::Method, {Variant(0.0)}},
          {12}}},
        {"Mavik Firmware Parameters",
         parameters,
         1,
         {{1},
          {2},
          {3},
          {4},
          {5, InvokeKind::Method, {Variant(std::int32_t{0})}},
          {6, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {7, InvokeKind::Method, {Variant("x")}},
          {8},
          {9},
          {10},
          {11},
          {12},
          {13, InvokeKind::Method, {Variant(std::int32_t{0})}},
          {14, InvokeKind::Method, {Variant(std::int32_t{1})}},
          {15}}},
        {"Mavik High Voltage Supplies",
         Numbered("HV", 1, 4),
         9,
         {{1, get},
          {1, put, {Variant(1.0)}},
          {2, get},
          {3, get},
          {4},
          {5, InvokeKind::Method, {Variant("HV1")}},
          {6, InvokeKind::Method, {Variant("HV1")}},
          {7},
          {8, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {9},
          {10},
          {11},
          {12},
          {13},
          {14},
          {15}}},
        {"Mavik Point Detectors",
         Numbered("Pmt", 1, 4),
         9,
         {{1, get},
          {1, put, {Variant(500.0)}},
          {2, get},
          {2, put, {Variant(1.0)}},
          {3, get},
          {3, put, {Variant(std::int16_t{1})}},
          {4},
          {5, InvokeKind::Method, {Variant("Pmt1")}},
          {6, InvokeKind::Method, {Variant(std::int32_t{0})}},
          {8},
          {9},
          {10},
          {11},
          {12},
          {13},
          {14},
          {15},
          {16},
          {17},
          {18, InvokeKind::Method, {Variant(std::int16_t{0})}},
          {19},
          {20},
          {7}}},
    };
}

using SignalFamiliesBootTest = test_support::OfflineDeviceBootTest;

// Works through the table from Families. A missing collection or item ends the test at once, while
// a member that fails is only recorded, so one run reports every failing DISPID of the items it
// reaches.
TEST_F(SignalFamiliesBootTest, EveryItemIsCreatedAndAnswersItsInterfaceByDispid) {
    for (const SignalFamily& family : Families()) {
        SCOPED_TRACE(family.table);
        auto collection = root->GetCollectionDispatch(family.table);
        ASSERT_TRUE(collection);
        for (const std::string& name : family.items) {
            SCOPED_TRACE(name);
            CKyrObject* item = root->FindObject(family.table, name);
            ASSERT_NE(item, nullptr);
            platform::ComPtr<platform::IDispatch> dispatch(item);
            // The name is asked for before the listed calls run, so none of this item's own calls
            // can have influenced the answer.
            auto itemName = platform::callMethod(dispatch, family.strName);
            ASSERT_TRUE(itemName);
            // The supplies' interface answers nothing by design.
            if (std::string(family.table) != "Mavik High Voltage Supplies") {
                EXPECT_EQ(itemName->stringValue(), name);
            }
            for (const Call& call : family.calls) {
                // Together with the two outer traces this makes a failure show the table, the item
                // and the DISPID.
                SCOPED_TRACE(call.id);
                // Only the success of the call is checked here, not the value it returns.
                auto result = platform::invokeDispatch(item, call.id, call.kind, call.args);
                EXPECT_TRUE(result) << result.error().message;
            }
        }
    }
}

// Takes its families from the registration list and not from a fixed table, so a newly registered
// family with an interface is covered without a change here. It must then have a collection, at
// least one item, and an entry in kFamilyInterfaces.
TEST_F(SignalFamiliesBootTest, EveryRegisteredFamilyServesItsInterfaceOnTheCollectionAndEachItem) {
    ASSERT_FALSE(DeviceFamilies().empty());
    for (const FamilyDescriptor* family : DeviceFamilies()) {
        SCOPED_TRACE(family->TableName());
        // The attenuators serve no interface of their own (clients reach them as laser lines).
        if (!family->face)
            continue;
        // Clients see the same interface as the server serves.
        EXPECT_NE(std::find(kFamilyInterfaces.begin(), kFamilyInterfaces.end(), family->face),
                  kFamilyInterfaces.end());
        auto collection = root->GetCollectionDispatch(family->TableName());
        ASSERT_TRUE(collection);
        const platform::DispatchMap* map = collection->GetTypeInfo();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->interfaceName(), family->face->interfaceName);
        // The addresses are compared, not the contents: the collection must serve the very row
        // table of the family's descriptor, and an equal copy would fail.
        EXPECT_EQ(map->interfaceRows().data(), family->face->rows.data());
        // Some families can also be reached through a named member of the root. That path must
        // lead to the same collection object as the lookup by table name, hence the comparison of
        // pointers.
        if (family->face->hardwareMember) {
            auto byMember = platform::callByName(platform::ComPtr<platform::IDispatch>(root.get()),
                                                 family->face->hardwareMember);
            ASSERT_TRUE(byMember);
            EXPECT_EQ(byMember->object().get(), collection.get());
        }
        test_support::CallEveryMember(collection, *family->face, "");
        // Counting and fetching items belong to CKyrObject, so the dispatch pointer has to be cast
        // back to it first.
        auto* collectionObject = dynamic_cast<CKyrObject*>(collection.get());
        ASSERT_NE(collectionObject, nullptr);
        EXPECT_GT(collectionObject->ReadNumOfObjects(), 0);
        // Counted again each time: the catalogue's delete member takes out the entry called.
        for (std::int32_t i = 0; i < collectionObject->ReadNumOfObjects(); ++i) {
            CKyrObject* item = nullptr;
            ASSERT_TRUE(collectionObject->ReturnObject(i, item));
            SCOPED_TRACE(item->GetName());
            test_support::CallEveryMember(platform::ComPtr<platform::IDispatch>(item),
                                          *family->face, item->GetName());
        }
    }
}

// For each property the value is read once, then NaN and both infinities are written in turn. Each
// write must fail with DISP_E_OVERFLOW, and the property is read again after each one, so a value
// that slipped through is caught at the write that caused it.
TEST_F(SignalFamiliesBootTest, NonFiniteValuesAreRefusedWithTheRangeErrorAndChangeNothing) {
    struct Case {
        const char* table;
        const char* item;
        // A reference to the interface's own member description, which supplies both the DISPID
        // for the calls and the name for the trace. The described member has to outlive the case.
        const platform::MemberInfo& member;
    };
    const Case cases[] = {
        {"Mavik Point Detectors", "Pmt1", IPhotoDetector::dVoltage},
        {"Mavik Point Detectors", "Pmt1", IPhotoDetector::dGain},
        {"Mavik Integrators", "Integrator1", IIntegrator::dIntegrationTime},
        {"Mavik Integrators", "Integrator1", IIntegrator::dCountingTrigger},
        {"Mavik Amplifier", "Amplifier1", IAmplifier::dGain},
        {"Mavik Amplifier", "Amplifier1", IAmplifier::dOffset},
        {"Mavik Amplifier", "Amplifier1", IAmplifier::dGainCorrection},
        {"Mavik DACs", "DAC310", IDAC::Voltage},
        {"Mavik DACs", "DAC310", IDAC::dUpperLimit},
        {"Mavik DACs", "DAC310", IDAC::dLowerLimit},
        {"Mavik Lamps", "Halogen", ILamp::dIntensityPerc},
        {"Mavik Lamps", "Halogen", ILamp::dVoltage},
        {"Mavik Pinholes", "PH1", IPinhole::dDiameter},
        {"Mavik Collimators", "CollVIS", ICollim::dPosition},
    };
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "." + c.member.name);
        platform::ComPtr<platform::IDispatch> item(root->FindObject(c.table, c.item));
        ASSERT_TRUE(item);
        const double before = platform::getProperty(item, c.member.id)->toR8().valueOr(-1.0);
        for (double value : refused) {
            const platform::Status put = platform::putProperty(item, c.member.id, value);
            // An accepted value ends the whole test here, because the error code examined next has
            // a meaning only for a failed write.
            ASSERT_FALSE(put.ok()) << value;
            EXPECT_EQ(put.code(), platform::DISP_E_OVERFLOW) << put.message();
            // Compared without a tolerance: a refused write must leave exactly the value read
            // before.
            EXPECT_EQ(platform::getProperty(item, c.member.id)->toR8().valueOr(-1.0), before);
        }
    }
}

TEST_F(SignalFamiliesBootTest, TheDetectorChainIsConnectedOfflineAndSkippedRowsAreAbsent) {
    for (const std::string& name : Numbered("Pmt", 1, 4)) {
        auto* pmt = dynamic_cast<CPmt*>(root->FindObject("Mavik Point Detectors", name));
        ASSERT_NE(pmt, nullptr) << name;
        EXPECT_EQ(pmt->GetStatusCode(), eStatusCodeConnected) << name;
        // The detector must come up switched off. It is switched on before the voltage is written,
        // and the value read back may differ from 600 by at most 0.5.
        EXPECT_FALSE(pmt->IsOn());
        ASSERT_TRUE(pmt->SwitchOn(true));
        ASSERT_TRUE(pmt->WriteVoltage(600));
        EXPECT_NEAR(pmt->ReadVoltage(), 600.0, 0.5) << name;
    }
    // The lookup of an item that was not created gives null, which is how the test sees that the
    // row was skipped.
    EXPECT_EQ(root->FindObject("Mavik Temperature Sensors", "Room Temperature"), nullptr);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// Every item of a family of the booted tree, in map order.
std::vector<CKyrObject*> ItemsOf(CKyr& root, const char* table) {
    // The pointers are borrowed from the booted tree and may be used only while the root is up.
    std::vector<CKyrObject*> items;
    // The smart pointer returned here is a temporary that is gone after this statement, so the
    // plain pointer kept from it relies on the tree holding the collection.
    auto* family = dynamic_cast<CKyrObject*>(root.GetCollectionDispatch(table).get());
    EXPECT_NE(family, nullptr) << table;
    // The null test sits in the loop condition, so a missing family records one failure and falls
    // through to an empty list.
    for (std::int32_t i = 0; family && i < family->ReadNumOfObjects(); ++i) {
        CKyrObject* item = nullptr;
        if (family->ReturnObject(i, item))
            items.push_back(item);
    }
    return items;
}

// The optical families on the same offline instrument.
using OpticalFamiliesBootTest = SignalFamiliesBootTest;

// Covers the focus table as well as the shutters, servos and switches, then waits for the servos
// before reading one of them.
TEST_F(OpticalFamiliesBootTest, EveryItemIsConnectedAndEveryServoSettles) {
    for (const char* table : {"Mavik Shutters", "Mavik Servos", "Mavik Switches", "Mavik Focus"}) {
        SCOPED_TRACE(table);
        const auto items = ItemsOf(*root, table);
        EXPECT_FALSE(items.empty());
        for (CKyrObject* item : items)
            EXPECT_EQ(item->GetStatusText(), "connected") << item->GetName();
    }
    auto* analyser = dynamic_cast<CServoSwitch*>(root->FindObject("Mavik Switches", "Analyser"));
    ASSERT_NE(analyser, nullptr);
    // The item found by name is cast to CServoColl so that both sides of the comparison are
    // pointers of the same type.
    EXPECT_EQ(analyser->GetServo(),
              dynamic_cast<CServoColl*>(root->FindObject("Mavik Servos", "POL1")));
    // Every servo moves to its default value on its worker; offline that completes at once.
    auto settled = [&] {
        // The list is fetched again at each poll. An empty list would count as settled, which the
        // check for empty tables above rules out. The cast is to a reference, so an item that is
        // not a CServo throws instead of being skipped.
        for (CKyrObject* item : ItemsOf(*root, "Mavik Servos"))
            if (!dynamic_cast<CServo&>(*item).IsSettled())
                return false;
        return true;
    };
    // The wait has to come before the pinhole servo is read, as its move to the default value may
    // still be running on the worker until then.
    ASSERT_TRUE(platform::testing::WaitUntil(settled));
    auto* pinhole = dynamic_cast<CServo*>(root->FindObject("Mavik Servos", "PH1X"));
    ASSERT_NE(pinhole, nullptr);
    std::int32_t value = 0;
    ASSERT_TRUE(pinhole->ReadValue(value));
    EXPECT_EQ(value, 2048);
}

// Checks both directions: the root derives its state from the slider's position, and setting the
// state moves the slider. State 3 goes with logical position 1, and state 4 with position 2.
TEST_F(OpticalFamiliesBootTest, TheSystemStateFollowsTheTubeSlider) {
    auto* tube = dynamic_cast<CShutter*>(root->FindObject("Mavik Shutters", "Tubus Slider"));
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->ReadKind(), CShutter::eMotorized);
    std::int32_t state = 0;
    std::int32_t kind = 0;
    ASSERT_TRUE(root->GetSystemState(state, kind));
    EXPECT_EQ(state, 3); // logical position 1
    ASSERT_TRUE(root->SetSystemState(4));
    std::int32_t position = 0;
    ASSERT_TRUE(tube->ReadPosition(position));
    EXPECT_EQ(position, 2);
    ASSERT_TRUE(root->GetSystemState(state, kind));
    EXPECT_EQ(state, 4);
    EXPECT_EQ(kind, 2);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// 700 V to 720 V stays in one voltage class, which this calibration gives five seconds.
class BusyDetectorBootTest : public SignalFamiliesBootTest {
protected:
    const char* ChangesBeforeBoot() const override {
        // The row must be in the database before the root boots, which is why it goes through this
        // hook and not into the test body. The time is in milliseconds: 5000 gives the five
        // seconds.
        return "INSERT INTO [Calibration PmtTime] ([U1], [U2], [Time]) VALUES (700, 700, 5000)";
    }
};

TEST_F(BusyDetectorBootTest, ADetectorWhoseVoltageIsSettlingMakesTheRootBusy) {
    auto* pmt = dynamic_cast<CPmt*>(root->FindObject("Mavik Point Detectors", "Pmt1"));
    ASSERT_NE(pmt, nullptr);
    ASSERT_TRUE(pmt->SwitchOn(true));
    // Brings the detector to 700 V first, so that the later step to 720 V starts and ends in the
    // class whose time was set above.
    ASSERT_TRUE(pmt->WriteVoltage(700));
    // Every detector settled, the ones the boot set included.
    for (const std::string& name : Numbered("Pmt", 1, 4))
        if (auto* detector = dynamic_cast<CPmt*>(root->FindObject("Mavik Point Detectors", name)))
            detector->WaitWhileBusy();
    // The root is busy as long as any detector is, so waiting for Pmt1 alone would not be enough
    // for this check.
    EXPECT_FALSE(root->IsAnyHardwareBusy());

    // From here the test has about five seconds: both checks below must run while the voltage is
    // still settling.
    ASSERT_TRUE(pmt->WriteVoltage(720));
    // If the detector itself were not busy, the check on the root would prove nothing, so the test
    // stops here in that case.
    ASSERT_TRUE(pmt->IsBusy());
    EXPECT_TRUE(root->IsAnyHardwareBusy());
}

// The lamp and the pinholes must report themselves connected. For the two collimators only their
// presence and type are checked, not their status.
TEST_F(OpticalFamiliesBootTest, TheLampPinholesAndCollimatorsComeUpOnTheirServos) {
    auto* lamp = dynamic_cast<CLamp*>(root->FindObject("Mavik Lamps", "Halogen"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetStatusText(), "connected");
    for (const char* name : {"PH1", "PH2", "PH3", "PH4"}) {
        auto* pinhole = dynamic_cast<CPinhole*>(root->FindObject("Mavik Pinholes", name));
        ASSERT_NE(pinhole, nullptr) << name;
        EXPECT_EQ(pinhole->GetStatusText(), "connected") << name;
        EXPECT_EQ(pinhole->ReadSizeTargetValue(), 1000) << name; // the aperture fully open
    }
    for (const char* name : {"CollVIS", "CollUV"})
        EXPECT_NE(dynamic_cast<CCollim*>(root->FindObject("Mavik Collimators", name)), nullptr)
            << name;
}

} // namespace
} // namespace mavik
