// Attenuators: the AOTF channel's voltages and its de-duplicated signal-processor commands per
// attenuation set, the servo attenuator's remembered targets and off position, the filter wheel's
// wait, the calibration polynomials and the writes back to the configuration tables.
#include <hardware-control/devices/attenuator/attenuator_channel.h>
#include <hardware-control/devices/attenuator/attenuator_fw.h>
#include <hardware-control/devices/attenuator/attenuator_servo.h>
#include <hardware-control/devices/laser/tests/fake_light_devices.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using laser_test::FakeAotfProcessor;
using laser_test::FakeDac;
using laser_test::FakeFilterSet;
using laser_test::FakeLaser;
using laser_test::FakeRelay;
using laser_test::FakeServo;
using Lines = std::vector<std::string>;

// The model instrument's rows: channels 1-5 are AOTF lines (0-10 V for 0-100 %, DACs
// DAC340-DAC344, relay "AOTF Power"), 6 a filter wheel "UVAtt" (1-100 %), 7 a servo attenuator
// "ATT800" (positions 200-1000 for 0-100 %).
class AttenuatorTest : public ::testing::Test {
protected:
    // Registers the fakes before any Boot, because the attenuators look up their devices by table
    // and name when they are initialised.
    void SetUp() override {
        root.AddObject("Mavik Dsps", "Dsp1", dsp.get());
        root.AddObject("Mavik DACs", "DAC340", dac.get());
        // Channels 2 to 5 are created along with channel 1 and need DACs of their own; the tests
        // only look at the first channel.
        for (const char* name : {"DAC341", "DAC342", "DAC343", "DAC344"}) {
            otherDacs.push_back(platform::makeCom<FakeDac>(name));
            root.AddObject("Mavik DACs", name, otherDacs.back().get());
        }
        root.AddObject("Mavik Switches", "AOTF Power", relay.get());
        root.AddObject("Mavik Filtersets", "UVAtt", wheel.get());
        root.AddObject("Mavik Servos", "ATT800", servo.get());
    }

    // Creates the whole family from the configuration rows and picks one item of each kind by its
    // name. The three raw pointers are borrowed from the family: after DeleteCollection they must
    // not be used until another Boot has set them again. A failed assertion in here ends only this
    // helper, not the test that called it.
    void Boot() {
        family = platform::makeCom<CAttenuatorChannels>();
        root.AddCollection(CAttenuatorChannels::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        CKyrObject* item = nullptr;
        ASSERT_TRUE(family->ReturnObject("1", item));
        aotf = dynamic_cast<CAttenuatorChannel*>(item);
        ASSERT_TRUE(family->ReturnObject("6", item));
        fw = dynamic_cast<CAttenuatorFW*>(item);
        ASSERT_TRUE(family->ReturnObject("7", item));
        att = dynamic_cast<CAttenuatorServo*>(item);
        ASSERT_TRUE(aotf && fw && att);
    }

    // Declared first and so destroyed last, after the fakes and the family declared below it.
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeAotfProcessor> dsp = platform::makeCom<FakeAotfProcessor>();
    platform::ComPtr<FakeDac> dac = platform::makeCom<FakeDac>("DAC340");
    std::vector<platform::ComPtr<FakeDac>> otherDacs;
    platform::ComPtr<FakeRelay> relay = platform::makeCom<FakeRelay>("AOTF Power");
    platform::ComPtr<FakeFilterSet> wheel = platform::makeCom<FakeFilterSet>("UVAtt");
    platform::ComPtr<FakeServo> servo = platform::makeCom<FakeServo>("ATT800");
    platform::ComPtr<CAttenuatorChannels> family;
    CAttenuatorChannel* aotf = nullptr;
    CAttenuatorFW* fw = nullptr;
    CAttenuatorServo* att = nullptr;
};

TEST_F(AttenuatorTest, AnAotfChannelBindsWithRfPowerLineValueModeAndBlanking) {
    Boot();
    EXPECT_EQ(aotf->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(relay->position, 1);
    const Lines lines = dsp->Lines();
    // Channel 1 is AOTF line 0; 10 % is 1 V, sent with the 0.2 V offset as 1.2 V of 10 V.
    ASSERT_GE(lines.size(), 8u);
    // The numbers fit a full scale of 4095 at 10 V, rounded to the nearest step: 1.2 V is 0.12 x
    // 4095 = 491.4, hence 491. The fields of a value command are set, line and value. Only the
    // first eight commands are compared, since the other channels send theirs afterwards.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
              (Lines{"line 0 0 0", "value 0 0 491", "mode 1", "blank 0 3", "blank 1 3", "blank 2 3",
                     "blank 3 3", "blank 4 3"}));
    // Every channel remembers the mode it sent itself.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mode 1"), 5);
    dsp->Clear();
    EXPECT_TRUE(aotf->SetAOTFMode(1));
    EXPECT_TRUE(dsp->Lines().empty());
    EXPECT_NEAR(aotf->GetAttenuation(), 10.0, 0.01);
    // Destroys the channels, whose destructor switches the RF power off; the relay is therefore
    // expected back at 0.
    family->DeleteCollection();
    EXPECT_EQ(relay->position, 0);
}

TEST_F(AttenuatorTest, AotfVoltagesHaveExactEndsAndRepeatsCostNoCommand) {
    Boot();
    // Drops the commands sent during Boot so that the comparison below sees only this test's
    // writes.
    dsp->Clear();
    ASSERT_TRUE(aotf->WriteAttenuation(0, 100.0));
    ASSERT_TRUE(aotf->WriteAttenuation(0, 150.0)); // limited to 100: the same value
    ASSERT_TRUE(aotf->WriteAttenuation(0, 0.0));
    ASSERT_TRUE(aotf->WriteAttenuation(0, 0.0));
    ASSERT_TRUE(aotf->WriteAttenuation(1, 0.0)); // another set keeps its own value
    // Five writes lead to three commands. 100 % is 10.2 V with the offset, 1.02 x 4095 = 4176.9,
    // sent as 4177; 0 % is 0.2 V, 81.9, sent as 82. The limited write and the second 0 % repeat a
    // value of set 0, whereas set 1 has not sent 82 yet.
    EXPECT_EQ(dsp->Lines(), (Lines{"value 0 0 4177", "value 0 0 82", "value 1 0 82"}));
    EXPECT_NEAR(aotf->GetAttenuation(), 0.0, 0.01); // 82 is 0.2002 V
    EXPECT_EQ(aotf->GetDacValue(1), 82);
}

TEST_F(AttenuatorTest, AotfLinesAreSwitchedOncePerSetAndBadSetsAreRefused) {
    Boot();
    dsp->Clear();
    // Set 5 is used to show that the on flag is kept for a set other than the default 0, and that
    // one set being on is enough for IsOn.
    ASSERT_TRUE(aotf->SetOnOff(5, true));
    ASSERT_TRUE(aotf->SetOnOff(5, true));
    EXPECT_TRUE(aotf->IsOn());
    ASSERT_TRUE(aotf->SetOnOff(5, false));
    EXPECT_FALSE(aotf->IsOn());
    EXPECT_EQ(dsp->Lines(), (Lines{"line 5 0 1", "line 5 0 0"}));
    // 8 and -1 are the nearest numbers outside the valid range 0-7.
    EXPECT_FALSE(aotf->SetOnOff(8, true));
    EXPECT_FALSE(aotf->WriteAttenuation(-1, 10.0));
    // Still the two commands from before: the refused sets never reached the processor.
    EXPECT_EQ(dsp->Lines().size(), 2u);
}

TEST_F(AttenuatorTest, AFailedAotfWriteIsReported) {
    Boot();
    // From here the fake refuses commands. Boot had to succeed first, so that the failure falls on
    // the write alone.
    dsp->accept = false;
    EXPECT_FALSE(aotf->WriteAttenuation(2, 50.0));
    EXPECT_TRUE(root.Reported("WriteVoltage() failed! Output Voltage to AOM not set!"));
    // Mode 1 has been in force since Boot, so 0 is a change that has to be sent and can fail.
    EXPECT_FALSE(aotf->SetAOTFMode(0));
    dsp->accept = true;
    EXPECT_TRUE(aotf->SetAOTFMode(1)); // the failure forgot the mode sent
}

TEST_F(AttenuatorTest, AServoAttenuatorMovesOnlyWhileItsSetIsOn) {
    Boot();
    EXPECT_EQ(att->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(att->GetOffPosition(), 100); // 200 at 0 %, less the margin
    servo->moves.clear();
    // False here means "remembered, not moved": the set is still off, and the empty list of moves
    // confirms it.
    EXPECT_FALSE(att->WriteAttenuation(0, 30.0));
    EXPECT_TRUE(servo->moves.empty());
    ASSERT_TRUE(att->SetOnOff(0, true));
    // The target remembered for 30 % is 200 + 0.3 x 800 = 440. It arrives as a servo value because
    // switching on replays the stored target.
    EXPECT_EQ(servo->moves, Lines{"value 440"});
    ASSERT_TRUE(att->SetOnOff(0, true));
    ASSERT_TRUE(att->WriteAttenuation(0, 50.0));
    ASSERT_TRUE(att->SetOnOff(0, false));
    // The second switch-on adds nothing. The write to a set that is on goes out at once as a
    // position, 200 + 0.5 x 800 = 600, and switching off sends the off position of 100.
    EXPECT_EQ(servo->moves, (Lines{"value 440", "position 600", "value 100"}));
    EXPECT_NEAR(att->UpdateAttenuation(), 0.0, 1e-9); // below the position of 0 %
    servo->value = 600;
    EXPECT_NEAR(att->UpdateAttenuation(), 50.0, 1e-9);
}

TEST_F(AttenuatorTest, AFilterWheelReadsBackWhateverFilterItHasAfterWaitingAtMostThreeSeconds) {
    platform::ManualClock clock;
    Boot();
    // Replaces the clock only after Boot, so that the wait measured below is that of this one
    // write.
    fw->SetClock(&clock);
    // Far more than the 150 polls allowed, so the wait ends by its limit and not because the wheel
    // stopped.
    wheel->busyPolls = 1000;
    wheel->transmission = 0.25;
    const std::int64_t start = clock.tickMilliseconds();
    ASSERT_TRUE(fw->WriteAttenuation(0, 40.0));
    // The manual clock advances by the sleeps alone, which makes the 3000 ms exact and costs the
    // test no real time.
    EXPECT_EQ(clock.tickMilliseconds() - start, 150 * 20);
    EXPECT_DOUBLE_EQ(wheel->requested.back(), 0.4);
    // The read-back of 0.25 wins over the 40 % requested, and the timeout does not make the write
    // fail.
    EXPECT_DOUBLE_EQ(fw->GetAttenuation(), 25.0);
    EXPECT_EQ(fw->GetStatusCode(), eStatusCodeConnected);
}

TEST_F(AttenuatorTest, CoefficientsAreCheckedAndWrittenToTheCalibrationTable) {
    Boot();
    EXPECT_EQ(aotf->GetAOTFCoefficient(3, 0), 0.0);
    EXPECT_TRUE(root.Reported("Wrong Set of Coefficients"));
    // Index 11 is one past the last coefficient, a10.
    EXPECT_EQ(aotf->GetAOTFCoefficient(1, 11), 0.0);
    EXPECT_TRUE(root.Reported("Wrong Index of Coefficient"));
    // b1 is volts per unit of attenuation: 10 V for the full range, which matches the 1 V that 10
    // % gives before the offset.
    EXPECT_DOUBLE_EQ(aotf->GetAOTFCoefficient(2, 1), 10.0);
    ASSERT_TRUE(aotf->SetAOTFCoefficient(2, 1, 12.5));
    ASSERT_TRUE(att->SetAOTFCoefficient(2, 0, 400.0));
    // With b0 at 400 the 0 % position moves from 200 to 400, and less the margin of 100 the off
    // position becomes 300. No new Init is needed for it.
    EXPECT_EQ(att->GetOffPosition(), 300); // recomputed from the new zero position
    ASSERT_TRUE(aotf->StoreWavelength(460));
    EXPECT_EQ(aotf->GetWavelength(), 460);

    // A new boot reads the stored values through the attenuators' view.
    family->DeleteCollection();
    // Replaces the family and the three item pointers, so the values checked next come from the
    // tables and not from the old items.
    Boot();
    EXPECT_DOUBLE_EQ(aotf->GetAOTFCoefficient(2, 1), 12.5);
    EXPECT_DOUBLE_EQ(att->GetAOTFCoefficient(2, 0), 400.0);
    EXPECT_EQ(aotf->GetWavelength(), 460);
}

TEST_F(AttenuatorTest, OfflineSwitchingALineOnSwitchesItsLaserOn) {
    // Set before Boot so that the attenuators are created and initialised in an offline tree.
    root.offline = true;
    auto laser = platform::makeCom<FakeLaser>("Argon", std::vector<std::int32_t>{458, 488, 514});
    // The name has to match the laser column of channel 1's row, since that is how the channel
    // finds its laser.
    root.AddObject("Mavik Lasers", "Argon", laser.get());
    Boot();
    ASSERT_TRUE(aotf->SetOnOff(0, true));
    // Exactly one entry: switching the line on selected mode 1 once, and Boot itself selected
    // none.
    EXPECT_EQ(laser->modes, std::vector<std::int32_t>{1});
}

} // namespace
} // namespace mavik
