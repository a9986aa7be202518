// Firmware parameters built from their rows: start-up reads, limits, the two kinds, dummy mode
// and parameters whose device did not answer.
#include <hardware-control/devices/firmware_parameter/cmd_parameter_can.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameter.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::Variant;

// Stativ on module 2 (hex, 4 digits, -100 ... 1000, default 5), Veltan on module 0, a stand
// parameter on a controller that does not answer, and rows whose link is missing or not CAN.
constexpr const char* kFirmwareParameterRows = R"sql(
DELETE FROM "Mavik Firmware Parameters";
INSERT INTO "Mavik Firmware Parameters" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "SubBus Delay", "Parameter Number", "Block", "Number Base",
    "Maximum Value", "Minimum Value", "Default Value", "Digits") VALUES
  ('Stand', 'Firmware Parameter Stativ', 'connected', 'stand', 'CANH', '2', 0.0255, 9, 1, 16, 1000, -100, 5, 4),
  ('Scan', 'Firmware Parameter Veltan', 'connected', 'scan unit', 'CANI', '0', 0, 4, 3, 16, 65535, 0, 7, 4),
  ('Silent', 'Firmware Parameter Stativ', 'connected', 'no answer', 'CANS', '0', 0, 1, 1, 16, 255, 0, 9, 2),
  ('Lost', 'Firmware Parameter Stativ', 'connected', 'no link', 'CANX', '0', 0, 1, 1, 16, 255, 0, 9, 2),
  ('Serial', 'Firmware Parameter Stativ', 'connected', 'serial link', 'COM1', '0', 0, 1, 1, 16, 255, 0, 9, 2);
)sql";

class FirmwareParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCmdParameterCan::ResetSelectedSubBus();
        root.Sql(kFirmwareParameterRows);
        stand.Script("Ax\r", {"AxFF9C"});
        scan.Script("Ax\r", {"Ax12", "Ax34"});
    }
    void TearDown() override { CCmdParameterCan::ResetSelectedSubBus(); }

    void Boot() {
        family = platform::makeCom<CFirmwareParameterOle>();
        root.AddCollection(CFirmwareParametersColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        stand.ClearCalls();
        scan.ClearCalls();
    }

    CFirmwareParameter* Item(std::string_view name) {
        return dynamic_cast<CFirmwareParameter*>(
            root.FindObject(CFirmwareParametersColl::kTable, name));
    }

    platform::ComPtr<platform::IDispatch> Dispatch(std::string_view name) {
        return platform::ComPtr<platform::IDispatch>(Item(name));
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& stand = root.AddLink("CANH", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& scan = root.AddLink("CANI", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& silent = root.AddLink("CANS", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& serial = root.AddLink("COM1", hwtype::kSerialPort);
    platform::ComPtr<CFirmwareParameterOle> family;
};

TEST_F(FirmwareParameterTest, StartUpReadsEachParameterAndReportsThoseThatCannotBeReached) {
    Boot();
    EXPECT_EQ(family->ReadNumOfObjects(), 5);

    // The stand value is signed: its minimum is negative.
    CFirmwareParameter* standItem = Item("Stand");
    EXPECT_EQ(standItem->GetHardwareType(), hwtype::kFirmwareParameterStativ);
    EXPECT_EQ(standItem->GetStatusCode(), eStatusCodeConnected);
    std::int32_t value = 0;
    EXPECT_TRUE(standItem->ReadValue(value));
    EXPECT_EQ(value, -100);
    EXPECT_EQ(Item("Scan")->GetHardwareType(), hwtype::kFirmwareParameterVeltan);
    scan.Script("Ax\r", {"Ax12", "Ax34"});
    EXPECT_TRUE(Item("Scan")->ReadValue(value));
    EXPECT_EQ(value, 0x1234);

    EXPECT_TRUE(root.Reported("CANX: Interface not found"));
    EXPECT_EQ(Item("Lost")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_EQ(Item("Serial")->GetCommandSet(), nullptr);
    EXPECT_TRUE(root.Reported("no Interface"));
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    for (const char* name : {"Silent", "Lost", "Serial"})
        EXPECT_EQ(Item(name)->GetStatusCode(), eStatusCodeInaccessible) << name;
}

TEST_F(FirmwareParameterTest, TheSubBusGapReachesTheLinkInWholeMilliseconds) {
    root.Sql(R"sql(DELETE FROM "Mavik Firmware Parameters" WHERE "ID Available" <> 'Stand';)sql");
    family = platform::makeCom<CFirmwareParameterOle>();
    root.AddCollection(CFirmwareParametersColl::kTable, family);
    ASSERT_TRUE(family->CreateObjects());
    EXPECT_EQ(stand.Calls().front(), "delay 2 25");
}

TEST_F(FirmwareParameterTest, StandReadsComeFromMemoryAndScanUnitReadsFromTheDevice) {
    Boot();
    Variant value(std::int32_t{0});
    auto standItem = Dispatch("Stand");
    ASSERT_TRUE(platform::callMethod(standItem, 13, Variant::byRef(value)));
    EXPECT_EQ(value.integerValue(), -100);
    EXPECT_TRUE(stand.Commands().empty());

    scan.Script("Ax\r", {"Ax00", "Ax2A"});
    auto result = platform::callMethod(Dispatch("Scan"), 13, Variant::byRef(value));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->integerValue(), 1);
    EXPECT_EQ(value.integerValue(), 0x2A);
    EXPECT_EQ(scan.Commands(),
              (Commands{"send AX0,3\r", "send AX1,4\r", "query Ax\r", "query Ax\r"}));
}

TEST_F(FirmwareParameterTest, WritesAreLimitedAndHoldTheUpdateListOff) {
    Boot();
    stand.Script("Ax\r", {"Ax03E8"});
    auto standItem = Dispatch("Stand");
    auto written = platform::callMethod(standItem, 14, std::int32_t{5000});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->integerValue(), 1);
    EXPECT_EQ(stand.Commands(),
              (Commands{"send AX6,2\r", "send AX0,1\r", "send AX1,9\r", "send AX03E8\r",
                        "send AX1,9\r", "query Ax\r", "send AX3,3\r"}));
    std::int32_t value = 0;
    Item("Stand")->ReadValue(value);
    EXPECT_EQ(value, 1000);
    EXPECT_EQ(root.suspensionLog, (Commands{"suspend", "resume"}));

    // A list that was suspended before stays suspended.
    root.updatesSuspended = true;
    scan.Script("Ax\r", {"Ax00"});
    EXPECT_TRUE(Item("Scan")->WriteValue(0x1234));
    EXPECT_TRUE(root.updatesSuspended);
    EXPECT_EQ(scan.Commands()[2], "send AX12\r");
}

TEST_F(FirmwareParameterTest, AWriteWhoseReadBackDiffersFailsAndKeepsTheValue) {
    Boot();
    root.clearReports();
    stand.Script("Ax\r", {"Ax0001"});
    EXPECT_FALSE(Item("Stand")->WriteValue(2));
    std::int32_t value = 0;
    Item("Stand")->ReadValue(value);
    EXPECT_EQ(value, -100);
    EXPECT_TRUE(root.reports().empty());
}

TEST_F(FirmwareParameterTest, ResetRestoresTheFirmwareDefaultAndReadsItBack) {
    Boot();
    stand.Script("Ax\r", {"Ax0040"});
    auto reset = platform::callMethod(Dispatch("Stand"), 15);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->integerValue(), 1);
    std::int32_t value = 0;
    Item("Stand")->ReadValue(value);
    EXPECT_EQ(value, 0x40);
    EXPECT_EQ(stand.Commands()[3], "send AX4, 4\r");
}

TEST_F(FirmwareParameterTest, AParameterWhoseDeviceDidNotAnswerRefusesWritesAndResets) {
    Boot();
    CFirmwareParameter* item = Item("Silent");
    silent.ClearCalls();
    EXPECT_FALSE(item->WriteValue(3));
    EXPECT_FALSE(item->ResetDefaultValue());
    std::int32_t value = 0;
    item->ReadValue(value);
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(silent.Commands().empty());
    // Neither do parameters that found no CAN link.
    EXPECT_FALSE(Item("Lost")->WriteValue(3));
    EXPECT_FALSE(Item("Serial")->ResetDefaultValue());
    EXPECT_EQ(item->GetStatusText(), "inaccessible");
}

TEST_F(FirmwareParameterTest, DummyParametersKeepTheirValueInMemoryWithoutCommands) {
    root.offline = true;
    Boot();
    CFirmwareParameter* item = Item("Stand");
    std::int32_t value = 0;
    item->ReadValue(value);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(item->WriteValue(-500));
    item->ReadValue(value);
    EXPECT_EQ(value, -100);
    EXPECT_TRUE(item->ResetDefaultValue());
    item->ReadValue(value);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(Item("Silent")->WriteValue(3));
    for (auto* link : {&stand, &scan, &silent})
        EXPECT_TRUE(link->Commands().empty());
    EXPECT_EQ(item->GetStatusCode(), eStatusCodeConnected);
}

TEST_F(FirmwareParameterTest, TheCollectionObjectAnswersOnlyTheCollectionMembers) {
    Boot();
    auto collection = platform::ComPtr<platform::IDispatch>(family.get());
    auto count = platform::callMethod(collection, 4);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->integerValue(), 5);
    auto maximum = platform::callMethod(collection, 10);
    ASSERT_TRUE(maximum);
    EXPECT_EQ(maximum->integerValue(), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CFirmwareParametersColl::"
                              "ReadMaxValue()"));
    auto limits = platform::callMethod(Dispatch("Stand"), 11);
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->integerValue(), -100);
}

} // namespace
} // namespace mavik
