// Point detectors over real high-voltage supplies and recording DAC channels: the gain law,
// switching, limits, the settle-time model on a manual clock, and the detectors that cannot
// work.
#include <hardware-control/devices/photo_detector/pmt.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/hv_supply/hv_supply.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/fake_dac_channel.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using platform::Variant;
using test_support::FakeDacChannel;
using Volts = std::vector<double>;

// Supplies: output = DAC volts x 100. Detectors: exponent 2 and factor 1 unless said otherwise.
constexpr const char* kPmtRows = R"sql(
DELETE FROM "Mavik High Voltage Supplies";
INSERT INTO "Mavik High Voltage Supplies" ("ID Available", "Kind", "Status", "Summary",
    "Control Voltage", "Voltage", "Maximum Voltage", "Minimum Voltage", "a0", "a1") VALUES
  ('HVA', 'HVModule1', 'connected', '', 'DACA', 0, 1250, 0, 0, 100),
  ('HVB', 'HVModule1', 'connected', '', 'DACB', 0, 1250, 0, 0, 100),
  ('HVC', 'HVModule1', 'connected', '', 'DACC', 0, 1250, 0, 0, 100);
DELETE FROM "Mavik Point Detectors";
INSERT INTO "Mavik Point Detectors" ("ID Available", "Kind", "Status", "Summary", "Control Gain",
    "Gain", "Maximum Input High Voltage", "Minimum Input High Voltage", "Alpha",
    "Calibration Gain", "Maximum High Voltage", "Next Optical Device") VALUES
  ('PmtA', 'PMT Side On', 'connected', 'channel A', 'HVA', 90000, 1000, 0, 2, 1, 1250, 'EF1'),
  ('Diode1', 'Diode', 'connected', 'diode', 'HVB', 100, 1000, 0, 2, 1, 1250, ''),
  ('Crossed', 'PMT Side On', 'connected', 'crossed', 'HVC', 1, 700, 800, 2, 1, 1250, ''),
  ('PmtM', 'PMT Side On', 'connected', 'ignores writes', 'HVC', 1, 1000, 0, 2, 1, 1250, ''),
  ('Tiny', 'PMT Side On', 'connected', 'no exponent', 'HVC', 1, 1000, 0, 0.0005, 0, 1250, ''),
  ('Alone', 'PMT Side On', 'connected', 'no supply', 'HVX', 1, 1000, 0, 2, 1, 1250, '');
DELETE FROM "Calibration PmtTime";
INSERT INTO "Calibration PmtTime" ("U1", "U2", "Time") VALUES
  (400, 800, 1000), (500, 1000, 700), (550, 1049, 600);
)sql";

// Builds the chain from DAC channel through supply to detector under one test root. Tests then
// either call a detector directly or go through its automation interface by number, and check what
// reached the DAC channels, what was reported and how long the manual clock says a ramp still
// lasts.
class PmtTest : public ::testing::Test {
protected:
    // The order matters: supplies are found by name when the detectors initialise, so the DACs and
    // supplies are registered first.
    void SetUp() override {
        root.Sql(kPmtRows);
        for (const char* name : {"DACA", "DACB", "DACC"}) {
            dacs[name] = platform::makeCom<FakeDacChannel>(name);
            root.AddObject("Mavik DACs", name, dacs[name].get());
        }
        supplies = platform::makeCom<CHVSupplyOle>();
        root.AddCollection(CHVSuppliesColl::kTable, supplies);
        ASSERT_TRUE(supplies->CreateObjects());
        family = platform::makeCom<CPhotoDetectorOle>();
        // Must precede CreateObjects, because a detector takes its clock when it is constructed.
        family->SetClock(&clock);
        root.AddCollection(CPhotoDetectorsColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        // Start-up already switches the detectors off, which writes 0 V. Clearing the records
        // leaves each test with its own writes and reports only.
        for (auto& [name, dac] : dacs)
            dac->written.clear();
        root.clearReports();
    }

    // Null when the name is unknown or the object is not a CPmt.
    CPmt* Item(std::string_view name) {
        return dynamic_cast<CPmt*>(root.FindObject(CPhotoDetectorsColl::kTable, name));
    }
    platform::ComPtr<platform::IDispatch> Dispatch(std::string_view name) {
        return platform::ComPtr<platform::IDispatch>(Item(name));
    }
    // Asks through automation method 19. A failed call records a test failure and counts as not
    // busy.
    bool Busy(std::string_view name) {
        auto busy = platform::callMethod(Dispatch(name), 19);
        EXPECT_TRUE(busy);
        return busy && busy->integerValue() != 0;
    }

    // Declared first and therefore destroyed last, as the detectors hold a reference to it.
    platform::ManualClock clock{0, 5'000'000};
    test_support::DeviceTestRoot root;
    std::map<std::string, platform::ComPtr<FakeDacChannel>> dacs;
    platform::ComPtr<CHVSupplyOle> supplies;
    platform::ComPtr<CPhotoDetectorOle> family;
};

TEST_F(PmtTest, GainAndVoltageFollowThePowerLawWithinTheLimits) {
    CPmt* pmt = Item("PmtA");
    // 1 x 100 ^ (1 / 2) = 10 V, inside the limits of 0 and 1000 V.
    EXPECT_DOUBLE_EQ(pmt->GainToVoltage(100), 10.0);
    // The square root of 4e6 is 2000 V, cut to the upper limit of 1000 V.
    EXPECT_DOUBLE_EQ(pmt->GainToVoltage(4e6), 1000.0);
    // 1200 V is limited to 1000 V first, hence 1000 squared; -5 V below is raised to 0 V in the
    // same way.
    EXPECT_DOUBLE_EQ(pmt->VoltageToGain(1200), 1e6);
    EXPECT_DOUBLE_EQ(pmt->VoltageToGain(-5), 0.0);
    EXPECT_DOUBLE_EQ(pmt->ReadMaxGain(), 1e6);
    // An exponent near zero gives a fixed voltage; a factor near zero counts as 1.
    EXPECT_DOUBLE_EQ(Item("Tiny")->GainToVoltage(5), 80.0);
    // The record's factor is 0 and was replaced by 1, so this is 1 ^ 0.0005 = 1.
    EXPECT_DOUBLE_EQ(Item("Tiny")->VoltageToGain(1), 1.0);
    // With crossed limits the upper limit wins here.
    EXPECT_DOUBLE_EQ(Item("Crossed")->GainToVoltage(10), 700.0);
}

TEST_F(PmtTest, StartUpLeavesTheDetectorOffWithItsRecordGainStored) {
    CPmt* pmt = Item("PmtA");
    EXPECT_EQ(pmt->GetStatusCode(), eStatusCodeConnected);
    EXPECT_FALSE(pmt->IsOn());
    // The square root of the record's gain of 90000. Init stored it while the detector was off.
    EXPECT_DOUBLE_EQ(pmt->ReadVoltage(), 300.0);
    EXPECT_DOUBLE_EQ(pmt->ReadGain(), 90000.0);
    EXPECT_EQ(pmt->GetNextOpticalDevice(), "EF1");
    EXPECT_EQ(Item("Diode1")->GetHardwareType(), hwtype::kDiode);
}

TEST_F(PmtTest, GainWrittenWhileOffIsAppliedWhenSwitchedOn) {
    auto pmt = Dispatch("PmtA");
    // Property 2 is the gain: 160000 becomes 400 V, which is only stored, so the DAC sees no
    // write.
    ASSERT_TRUE(platform::putProperty(pmt, 2, 160000.0));
    EXPECT_TRUE(dacs["DACA"]->written.empty());
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadVoltage(), 400.0);

    // Property 3 is the on/off state; -1 is the automation value for true. Switching on sends the
    // stored 400 V, which the supply's scale of 100 turns into 4.0 at the DAC.
    ASSERT_TRUE(platform::putProperty(pmt, 3, std::int16_t{-1}));
    EXPECT_EQ(dacs["DACA"]->written, Volts{4.0});
    auto on = platform::getProperty(pmt, 3);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->integerValue(), 1);

    // While on, the voltage goes to the supply and comes back as the supply took it.
    dacs["DACA"]->readBack = 6.02;
    // Property 1 is the voltage. 600 V goes out as 6.0, but the DAC reads back 6.02, so the
    // detector keeps 602 V and computes its gain from that.
    ASSERT_TRUE(platform::putProperty(pmt, 1, 600.0));
    EXPECT_DOUBLE_EQ(dacs["DACA"]->written.back(), 6.0);
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadVoltage(), 602.0);
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadGain(), 602.0 * 602.0);

    // Off writes 0 V and keeps the voltage for the next switching on.
    ASSERT_TRUE(platform::putProperty(pmt, 3, std::int16_t{0}));
    EXPECT_DOUBLE_EQ(dacs["DACA"]->written.back(), 0.0);
    // The 0 V of switching off goes to the supply only; ReadVoltage still answers with the stored
    // value.
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadVoltage(), 602.0);
}

TEST_F(PmtTest, VoltagesAreLimitedAndTheLowerLimitWinsWhenTheyCross) {
    ASSERT_TRUE(Item("PmtA")->WriteVoltage(5000));
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadVoltage(), 1000.0);
    // The record has an upper limit of 700 and a lower one of 800. Each request is cut to at most
    // 700 and then raised to 800, so all three end at 800 V.
    for (double requested : {0.0, 750.0, 5000.0}) {
        ASSERT_TRUE(Item("Crossed")->WriteVoltage(requested));
        EXPECT_DOUBLE_EQ(Item("Crossed")->ReadVoltage(), 800.0);
    }
    // "PmtM" keeps its voltage whatever is written, and the put succeeds.
    const double kept = Item("PmtM")->ReadVoltage();
    EXPECT_TRUE(platform::putProperty(Dispatch("PmtM"), 1, 900.0));
    EXPECT_DOUBLE_EQ(Item("PmtM")->ReadVoltage(), kept);
}

TEST_F(PmtTest, AChangeDuringARampStartsFromTheVoltageReachedSoFar) {
    CPmt* pmt = Item("PmtA");
    ASSERT_TRUE(pmt->WriteVoltage(400));
    ASSERT_TRUE(pmt->SwitchOn(true));
    // Long enough for the switch-on ramp to be over, so the next change starts from the full 400
    // V.
    clock.advance(10'000);
    ASSERT_TRUE(pmt->WriteVoltage(800));
    EXPECT_EQ(pmt->GetRemainingSettleTime(), 1000u); // classes 3 and 7

    // A quarter of the 1000 ms ramp: 400 + 400 x 250 / 1000 = 500 V.
    clock.advance(250);
    ASSERT_TRUE(pmt->WriteVoltage(1000));
    // 500 V reached so far: classes 4 and 9 (600 ms, the later of two rows for them), not 3
    // and 9 (none).
    EXPECT_EQ(pmt->GetRemainingSettleTime(), 600u);
    // One millisecond short of the 600, so the detector is still busy and the wait below has
    // exactly 1 ms left.
    clock.advance(599);
    EXPECT_TRUE(Busy("PmtA"));
    // A wait sleeps exactly the rest of the settle time.
    const std::int64_t before = clock.tickMilliseconds();
    pmt->WaitWhileBusy();
    EXPECT_EQ(clock.tickMilliseconds() - before, 1);
    EXPECT_FALSE(Busy("PmtA"));
}

// The time within one class depends on the direction of the change before it. Writing 520 is
// itself a rise from 500, but follows the fall from 800 to 500 and takes 100 ms; 540 follows the
// rise from 500 to 520 and takes 40 ms.
TEST_F(PmtTest, AChangeWithinOneClassSettlesFasterAfterARise) {
    CPmt* pmt = Item("PmtA");
    ASSERT_TRUE(pmt->SwitchOn(true));
    struct Step {
        double volts;
        std::uint32_t settleMs;
    };
    // From 300 V: 800 and 500 change class (no table entry), 520 stays in the class of 500
    // after a fall, 540 in the same class after a rise.
    for (const Step& step : {Step{800, 0}, Step{500, 0}, Step{520, 100}, Step{540, 40}}) {
        SCOPED_TRACE(step.volts);
        // Ends the previous ramp, so each step starts from the full voltage of the one before.
        clock.advance(60'000);
        ASSERT_TRUE(pmt->WriteVoltage(step.volts));
        EXPECT_EQ(pmt->GetRemainingSettleTime(), step.settleMs);
    }
}

// The remaining time of a diode is 0 before the settle table or the clock is looked at.
TEST_F(PmtTest, ADiodeIsNeverBusy) {
    CPmt* diode = Item("Diode1");
    ASSERT_TRUE(diode->SwitchOn(true));
    ASSERT_TRUE(diode->WriteVoltage(900));
    EXPECT_FALSE(Busy("Diode1"));
}

TEST_F(PmtTest, UpdateGainReadsTheDacWithoutChangingTheSupply) {
    // The supply's scale turns 3.0 into 300 V, and 300 squared is the expected 90000.
    dacs["DACA"]->readBack = 3.0;
    auto gain = platform::callMethod(Dispatch("PmtA"), 20);
    ASSERT_TRUE(gain);
    EXPECT_DOUBLE_EQ(gain->realValue(), 90000.0);
    EXPECT_DOUBLE_EQ(Item("PmtA")->ReadVoltage(), 300.0);
    auto* supply = dynamic_cast<CHVSupply*>(root.FindObject(CHVSuppliesColl::kTable, "HVA"));
    // The detector is off, so its supply still stands at 0 V although the detector now holds 300
    // V.
    EXPECT_DOUBLE_EQ(supply->ReadVoltage(), 0.0);
}

TEST_F(PmtTest, ADetectorWithoutSupplyIsInaccessibleAndRefusesWrites) {
    CPmt* alone = Item("Alone");
    EXPECT_EQ(alone->GetStatusCode(), eStatusCodeInaccessible);
    // WriteGain gives up before it reaches WriteVoltage, so nothing is reported; the direct
    // WriteVoltage below reports once.
    EXPECT_FALSE(alone->WriteGain(4));
    EXPECT_TRUE(root.reports().empty());
    EXPECT_FALSE(alone->WriteVoltage(100));
    EXPECT_EQ(root.reports(), std::vector<std::string>{CPmt::kWriteFailed});
    // The call fails, yet IsOn answers true afterwards because the requested state is kept.
    EXPECT_FALSE(alone->SwitchOn(true));
    EXPECT_TRUE(alone->IsOn());
    EXPECT_EQ(alone->UpdateGain(), 0.0);
}

TEST_F(PmtTest, NoDetectorReboots) {
    auto all = platform::callMethod(platform::ComPtr<platform::IDispatch>(family.get()), 7);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->integerValue(), 1);
    // One report for each of the six detector rows. The call on the collection itself answers 1,
    // while the one on a single detector answers 0.
    EXPECT_EQ(root.reports(), std::vector<std::string>(6, "Base class should not be called!!->"
                                                          "CPhotoDetectorsColl::Reboot()"));
    auto one = platform::callMethod(Dispatch("PmtA"), 13);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->integerValue(), 0);
}

TEST_F(PmtTest, ADetectorThatGoesSwitchesItsSupplyOff) {
    ASSERT_TRUE(Item("PmtA")->SwitchOn(true));
    // Deleting the collection destroys the detector, and its destructor writes the 0 V checked
    // below.
    family->DeleteCollection();
    EXPECT_DOUBLE_EQ(dacs["DACA"]->written.back(), 0.0);
}

} // namespace
} // namespace mavik
