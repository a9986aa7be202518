// High-voltage supplies over recording DAC channels: calibration, limits, read-back, the rows
// that cannot work, and the inert automation interface.
#include <hardware-control/devices/hv_supply/hv_supply.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/fake_dac_channel.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using platform::Variant;
using test_support::FakeDacChannel;
using Volts = std::vector<double>;

// Runs real CHVSupply objects, created from database rows, against fake DAC channels that record
// each written voltage. The fixture prepares rows and channels first and then creates the
// supplies, so every test starts after Init has already run on each row. Each row stands for one
// situation: a normal supply, crossed limits, no slope, a DAC name that no channel has, a DAC that
// is not connected, and a calibration with an offset. Expected DAC values follow from (output -
// a0) / a1.
constexpr const char* kHvSupplyRows = R"sql(
DELETE FROM "Mavik High Voltage Supplies";
INSERT INTO "Mavik High Voltage Supplies" ("ID Available", "Kind", "Status", "Summary",
    "Control Voltage", "Voltage", "Maximum Voltage", "Minimum Voltage", "a0", "a1") VALUES
  ('HV1', 'HVModule1', 'connected', 'detector 1', 'DACA', 500, 1250, 0, 0, 100),
  ('Crossed', 'HVModule1', 'connected', 'crossed limits', 'DACB', 0, 700, 800, 0, 100),
  ('Flat', 'HVModule1', 'connected', 'no slope', 'DACC', 500, 1250, 0, 0, 0),
  ('Orphan', 'HVModule1', 'connected', 'no DAC', 'DACX', 500, 1250, 0, 0, 100),
  ('Down', 'HVModule1', 'connected', 'DAC not connected', 'DACD', 500, 1250, 0, 0, 100),
  ('Offset', 'HVModule1', 'connected', 'offset and slope', 'DACE', 0, 1000, 0, 10, 50);
)sql";

// Holds the device root, the fake channels by name and the collection under test.
class HVSupplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kHvSupplyRows);
        for (const char* name : {"DACA", "DACB", "DACC", "DACD", "DACE"}) {
            dacs[name] = platform::makeCom<FakeDacChannel>(name);
            root.AddObject("Mavik DACs", name, dacs[name].get());
        }
        // Has to come before CreateObjects, because Init compares the DAC's status text with the
        // supply's only once, at start.
        dacs["DACD"]->SetStatusText("inaccessible");
        family = platform::makeCom<CHVSupplyOle>();
        root.AddCollection(CHVSuppliesColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
    }

    // Gives null when the table has no such object or it is not a CHVSupply.
    CHVSupply* Item(std::string_view name) {
        return dynamic_cast<CHVSupply*>(root.FindObject(CHVSuppliesColl::kTable, name));
    }

    // Declared first and so destroyed last: the supplies and channels are released while the root
    // still exists.
    test_support::DeviceTestRoot root;
    std::map<std::string, platform::ComPtr<FakeDacChannel>> dacs;
    platform::ComPtr<CHVSupplyOle> family;
};

TEST_F(HVSupplyTest, StartUpAppliesTheRecordVoltageThroughTheDac) {
    EXPECT_EQ(Item("HV1")->GetStatusCode(), eStatusCodeConnected);
    // One single write is expected, the record's 500 V divided by the slope of 100.
    EXPECT_EQ(dacs["DACA"]->written, Volts{5.0});
    EXPECT_DOUBLE_EQ(Item("HV1")->ReadVoltage(), 500.0);
    EXPECT_EQ(Item("HV1")->GetHardwareType(), hwtype::kHVModule1);
}

TEST_F(HVSupplyTest, OutputVoltagesAreLimitedConvertedAndReadBack) {
    CHVSupply* supply = Item("HV1");
    struct Case {
        double requested, atDac;
    };
    // 600 V lies within the limits and becomes 6 V; 2000 V is cut to the maximum of 1250 and
    // becomes 12.5 V; -5 V is raised to the minimum of 0.
    for (const Case& c : {Case{600, 6.0}, Case{2000, 12.5}, Case{-5, 0.0}}) {
        SCOPED_TRACE(c.requested);
        ASSERT_TRUE(supply->WriteVoltage(c.requested));
        EXPECT_DOUBLE_EQ(dacs["DACA"]->written.back(), c.atDac);
        EXPECT_DOUBLE_EQ(supply->ReadVoltage(), c.atDac * 100.0);
    }
    // The present voltage is what the DAC took.
    dacs["DACA"]->readBack = 6.02;
    ASSERT_TRUE(supply->WriteVoltage(600));
    // The channel took 6.0 V but reads back 6.02 V, and 6.02 x 100 = 602 is what the supply has to
    // show, not the 600 requested.
    EXPECT_DOUBLE_EQ(supply->ReadVoltage(), 602.0);

    // An offset shifts both ways: (310 - 10) / 50 = 6 V at the DAC.
    ASSERT_TRUE(Item("Offset")->WriteVoltage(310));
    EXPECT_DOUBLE_EQ(dacs["DACE"]->written.back(), 6.0);
    EXPECT_DOUBLE_EQ(Item("Offset")->InputToOutputVoltage(2.0), 110.0);
}

TEST_F(HVSupplyTest, WithCrossedLimitsEveryWriteUsesTheMinimum) {
    for (double requested : {0.0, 750.0, 5000.0})
        ASSERT_TRUE(Item("Crossed")->WriteVoltage(requested));
    // Four entries for three requests, since Init has already written the record's voltage. For
    // 5000 V the maximum gives 700, the minimum then lifts it to 800, and 800 / 100 = 8 V.
    EXPECT_EQ(dacs["DACB"]->written, (Volts{8.0, 8.0, 8.0, 8.0}));
}

TEST_F(HVSupplyTest, ARowWithoutSlopeIsReportedAtStartAndNeverDrivesItsDac) {
    CHVSupply* flat = Item("Flat");
    EXPECT_TRUE(root.Reported("Flat: invalid calibration, a1 must not be 0"));
    EXPECT_EQ(flat->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_FALSE(flat->WriteVoltage(600));
    EXPECT_TRUE(root.Reported(CHVSupply::kWriteFailed));
    // Empty even after start-up: Init returns before it looks for the DAC, and the later
    // WriteVoltage stops at the calibration check.
    EXPECT_TRUE(dacs["DACC"]->written.empty());
    EXPECT_EQ(flat->OutputToInputVoltage(600), 0.0);
}

// Two ways to lose the DAC: "Orphan" names a channel that was never added, so the lookup gives
// nothing, while "Down" finds its channel but is refused for the channel's status.
TEST_F(HVSupplyTest, SuppliesWithoutAWorkingDacAreInaccessible) {
    EXPECT_EQ(Item("Orphan")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(Item("Orphan")->GetDac(), nullptr);
    EXPECT_EQ(Item("Down")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_TRUE(dacs["DACD"]->written.empty());

    // Start-up has already left reports, such as the one for the "Flat" row, and the comparison
    // below expects the complete list.
    root.clearReports();
    EXPECT_FALSE(Item("Orphan")->WriteVoltage(100));
    EXPECT_EQ(root.reports(), std::vector<std::string>{CHVSupply::kWriteFailed});
}

TEST_F(HVSupplyTest, AFailedDacWriteIsReportedAndKeepsThePresentVoltage) {
    // Set only after the fixture has started the supply, so the 500 V of the record went through
    // and is the value to be kept.
    dacs["DACA"]->accept = false;
    root.clearReports();
    EXPECT_FALSE(Item("HV1")->WriteVoltage(800));
    EXPECT_EQ(root.reports(), std::vector<std::string>{CHVSupply::kWriteFailed});
    EXPECT_DOUBLE_EQ(Item("HV1")->ReadVoltage(), 500.0);
}

// Goes through the dispatch interface as an automation client would, once on the collection and
// once on a supply with a real voltage of 500 V, which would show up if a handler reached it.
TEST_F(HVSupplyTest, EveryAutomationMemberAnswersZeroOrNothing) {
    for (CKyrObject* object :
         {static_cast<CKyrObject*>(family.get()), static_cast<CKyrObject*>(Item("HV1"))}) {
        platform::ComPtr<platform::IDispatch> dispatch(object);
        for (platform::DispId id : {1, 2, 3}) {
            auto value = platform::getProperty(dispatch, id);
            ASSERT_TRUE(value) << id;
            EXPECT_EQ(value->realValue(), 0.0) << id;
            // The put has to succeed although the value goes nowhere.
            EXPECT_TRUE(platform::putProperty(dispatch, id, 900.0)) << id;
        }
        for (platform::DispId id : {4, 7, 11}) {
            auto value = platform::callMethod(dispatch, id);
            ASSERT_TRUE(value) << id;
            EXPECT_EQ(value->integerValue(), 0) << id;
        }
        for (platform::DispId id : {13, 14, 15}) {
            auto value = platform::callMethod(dispatch, id);
            ASSERT_TRUE(value) << id;
            EXPECT_EQ(value->realValue(), 0.0) << id;
        }
        for (platform::DispId id : {9, 10, 12}) {
            auto value = platform::callMethod(dispatch, id);
            ASSERT_TRUE(value) << id;
            EXPECT_EQ(value->stringValue(), "") << id;
        }
        auto exists = platform::callMethod(dispatch, 5, Variant("HV1"));
        ASSERT_TRUE(exists);
        EXPECT_EQ(exists->integerValue(), 0);
        auto item = platform::callMethod(dispatch, 6, Variant("HV1"));
        ASSERT_TRUE(item);
        // The call itself succeeds; only the object it returns is null.
        EXPECT_FALSE(item->toDispatch().valueOr(nullptr));
        EXPECT_TRUE(platform::callMethod(dispatch, 8, std::int16_t{1}));
        // The call with 1 just before was accepted, yet the object's own flag must stay unset.
        EXPECT_FALSE(object->GetHideErrorMessages());
    }
    // The 900 put through the interface above must not have reached the supply.
    EXPECT_DOUBLE_EQ(Item("HV1")->ReadVoltage(), 500.0);
}

} // namespace
} // namespace mavik
