// Laser command sets: the bytes each serial protocol puts on the line and how it reads the
// answers, the relay and DAC moves of the gas lasers, the port bits of the fiber laser.
#include <hardware-control/devices/laser/cmd_laser.h>
#include <hardware-control/devices/laser/cmd_laser_serial.h>
#include <hardware-control/devices/laser/tests/fake_light_devices.h>
#include <hardware-control/devices/laser/tests/fake_serial_line.h>

#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

#include <functional>

namespace mavik {
namespace {

using laser_test::FakeDac;
using laser_test::FakeDioPort;
using laser_test::FakeRelay;
using laser_test::FakeSerialLine;
using laser_test::FakeStatusSignal;
using Texts = std::vector<std::string>;

// Exercises the command sets directly, with no CLaser around them, against fakes that record what
// they are told. The serial tests script answers by command text, bind a set and call
// IsHwAccessible, whose start-up exchange the later commands depend on; Clear then removes that
// traffic, so that the next comparison sees the tested calls alone. The Vitesse tests extend this
// fixture with a start-up script, while the gas, fiber and tunable lasers need no line and are
// checked through relay positions, DAC values, port bits or the remembered state.
class SerialLaserTest : public ::testing::Test {
protected:
    template <class Set>
    platform::ComPtr<Set> Bind(const std::string& version = "ENT 2.0\r") {
        auto set = platform::makeCom<Set>(false);
        // The set receives the addresses of fixture members. It lives as a local of the test body
        // and so goes before them, which matters for a set that still sends commands while it is
        // destroyed.
        set->SetInterface(line.get(), 0, 0, 0);
        set->SetVersion(version);
        set->SetClock(&clock);
        return set;
    }

    // Declared first, so it is built before the fake line and destroyed after it.
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeSerialLine> line = platform::makeCom<FakeSerialLine>();
    platform::ManualClock clock;
};

TEST_F(SerialLaserTest, EnterpriseCommandsAreOneExchangeEachReadToTheLineFeed) {
    line->Answer("EC=0\r\n", {"OK\r"});
    line->Answer("?VERSION\r\n", {"ENT 2.0\r"});
    auto set = Bind<CCmdLaserEnterprise>();
    ASSERT_TRUE(set->IsHwAccessible());
    line->Clear();

    line->Answer("LASER=1\r\n", {"\r"});
    EXPECT_TRUE(set->LaserOn());
    // One send and one read make up the exchange; the 10 is the character code of the line feed at
    // which the read ends. The answer is a bare carriage return, so an empty line counts as
    // success.
    EXPECT_EQ(line->Log(), (Texts{"> LASER=1\r\n", "< 10 1000"}));

    // 4095 is the largest value twelve bits hold, so this row also covers the upper end of the
    // accepted DAC range.
    const std::pair<std::function<bool()>, std::string> commands[] = {
        {[&] { return set->LaserOff(); }, "LASER=0\r\n"},
        {[&] { return set->LaserStandby(); }, "ST\r\n"},
        {[&] { return set->LaserContinue(); }, "CO\r\n"},
        {[&] { return set->LaserSetPower(4095); }, "DA=4095\r\n"},
    };
    for (const auto& [call, text] : commands) {
        // Clearing in each round lets the comparison below prove that the call sent its one
        // command and no follow-up query.
        line->Clear();
        line->Answer(text, {"\r"});
        EXPECT_TRUE(call()) << text;
        EXPECT_EQ(line->Sent(), Texts{text});
    }
}

TEST_F(SerialLaserTest, EnterpriseRefusesDacValuesOutsideTwelveBits) {
    auto set = Bind<CCmdLaserEnterprise>();
    line->Answer("EC=0\r\n", {"\r"});
    line->Answer("?VERSION\r\n", {"ENT 2.0\r"});
    ASSERT_TRUE(set->IsHwAccessible());
    line->Clear();
    // The two values lie just outside 0 to 4095, one on either side. They have to be refused
    // before the line is used, hence the check that nothing was sent.
    EXPECT_FALSE(set->LaserSetPower(4096));
    EXPECT_FALSE(set->LaserSetPower(-1));
    EXPECT_TRUE(line->Sent().empty());
    EXPECT_TRUE(root.Reported("no correct dac value"));

    // Several answers to one command are handed out in order: the first read gets 2048, the second
    // 5000, which is above 4095. The refused read also overwrites the earlier 2048 with 0.
    line->Answer("?DA\r\n", {"2048\r", "5000\r"});
    std::int32_t value = -1;
    EXPECT_TRUE(set->LaserReadPower(value));
    EXPECT_EQ(value, 2048);
    EXPECT_FALSE(set->LaserReadPower(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(root.Reported("no correct answer for dac value"));

    // 12.5 is accepted and 300 refused; the exact limit between them is not fixed by this test.
    line->Answer("?CU\r\n", {"12.5\r", "300\r"});
    double current = -1.0;
    EXPECT_TRUE(set->ReadTubeCurrent(current));
    EXPECT_DOUBLE_EQ(current, 12.5);
    EXPECT_FALSE(set->ReadTubeCurrent(current));
    EXPECT_TRUE(root.Reported("no correct answer for current value"));
}

TEST_F(SerialLaserTest, EnterpriseStateCombinesModeAndLaserAnswers) {
    struct Case {
        std::string mode, laser;
        bool result;
        std::int32_t state;
    };
    // Laser answer 2 means running, and the mode then decides: 3 gives standby, 0 gives on. Laser
    // answer 0 gives off even with mode 3. The last two rows, an unreadable mode and an unknown
    // laser answer, fail and hand back the cached state.
    const Case cases[] = {
        {"3\r", "2\r", true, eLaserStateStandby},
        {"0\r", "2\r", true, eLaserStateOn},
        {"3\r", "0\r", true, eLaserStateOff},
        {"1\r", "1\r", true, eLaserStateBusy},
        {"x\r", "2\r", false, 2 /* the cached state */},
        {"0\r", "7\r", false, 2},
    };
    for (const Case& c : cases) {
        line->Answer("EC=0\r\n", {"\r"});
        line->Answer("?VERSION\r\n", {"ENT 2.0\r"});
        // A new set for each row keeps the state cached by one row out of the next.
        auto set = Bind<CCmdLaserEnterprise>();
        ASSERT_TRUE(set->IsHwAccessible());
        // The cached value differs from the -1 that `state` starts with, so the failing rows show
        // that it was really copied out.
        set->SetCachedState(2);
        line->Answer("?MO\r\n", {c.mode});
        line->Answer("?LA\r\n", {c.laser});
        std::int32_t state = -1;
        EXPECT_EQ(set->LaserGetState(state), c.result) << c.mode << c.laser;
        EXPECT_EQ(state, c.state) << c.mode << c.laser;
    }
    EXPECT_TRUE(root.Reported("No correct answer from: ?MO"));
}

TEST_F(SerialLaserTest, EnterpriseWithAnotherVersionAsksTwiceAndIsRefused) {
    line->Answer("EC=0\r\n", {"\r"});
    line->Answer("?VERSION\r\n", {"ENT 1.0\r"});
    auto set = Bind<CCmdLaserEnterprise>();
    EXPECT_FALSE(set->IsHwAccessible());
    // The error-code command goes out once, but the version is asked a second time before the
    // laser is refused.
    EXPECT_EQ(line->Sent(), (Texts{"EC=0\r\n", "?VERSION\r\n", "?VERSION\r\n"}));
    EXPECT_TRUE(root.Reported("Ver.: ENT 1.0\r should be ENT 2.0\r"));
    line->Clear();
    // After the refusal a command answers false without touching the line.
    EXPECT_FALSE(set->LaserOn());
    EXPECT_TRUE(line->Sent().empty());
}

TEST_F(SerialLaserTest, AFailedSendFreesTheLine) {
    line->Refuse("EC=0\r\n");
    // The version is still scripted, so start-up can carry on after the refused send. Whether it
    // succeeds does not matter here, so the result is dropped.
    line->Answer("?VERSION\r\n", {"ENT 2.0\r"});
    auto set = Bind<CCmdLaserEnterprise>();
    (void)set->IsHwAccessible();
    // Entry 0 is the failed send; the release must follow it directly, before any other traffic,
    // or the line would stay reserved.
    EXPECT_EQ(line->Log()[1], "free");
}

TEST_F(SerialLaserTest, YagTalksWithCarriageReturnsAndSumsItsTwoHeads) {
    line->Answer("B?\r", {"2"});
    auto set = Bind<CCmdLaserYAG>();
    ASSERT_TRUE(set->IsHwAccessible());
    EXPECT_EQ(line->Log(), (Texts{"> B?\r", "< 13 1000"}));

    line->Clear();
    EXPECT_TRUE(set->LaserOn());
    // No read follows the command, which is why no answer is scripted for the switching and power
    // commands of this laser.
    EXPECT_EQ(line->Log(), Texts{"> D1\r"});
    // With no answer to wait for, the cached state changes as soon as the command has been sent.
    EXPECT_EQ(set->GetCachedState(), eLaserStateOn);
    EXPECT_TRUE(set->LaserSetPower(1500));
    EXPECT_TRUE(set->LaserStandby());
    EXPECT_EQ(set->GetCachedState(), eLaserStateStandby);
    EXPECT_TRUE(set->LaserOff());
    EXPECT_EQ(line->Sent(), (Texts{"D1\r", "P1500\r", "M3\r", "D0\r"}));

    // The heads add up to 0.7504, which times 1000 is 750.4 and is stored as the whole number 750.
    line->Answer("W1?\r", {"0.25"});
    line->Answer("W2?\r", {"0.5004"});
    std::int32_t power = 0;
    EXPECT_TRUE(set->LaserReadPower(power));
    EXPECT_EQ(power, 750);
    // One unreadable head spoils the whole reading, although the other gave a valid 1.2.
    line->Answer("I1?\r", {"1.2"});
    line->Answer("I2?\r", {"Error"});
    double current = -1.0;
    EXPECT_FALSE(set->ReadTubeCurrent(current));
    EXPECT_TRUE(root.Reported("no correct answer for dac value"));

    std::int32_t state = -1;
    // The last command was LaserOff, yet the laser is reported as on: the state comes from the
    // status answer, not from the last command.
    EXPECT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateOn); // bit 1 of "2"
}

// Readings whose sum is no whole number a long holds are no correct answer: nothing is stored.
TEST_F(SerialLaserTest, YagReadingsBeyondALongAreNoCorrectAnswer) {
    line->Answer("B?\r", {"2"});
    auto set = Bind<CCmdLaserYAG>();
    ASSERT_TRUE(set->IsHwAccessible());
    // 2147483.1 + 0.5 is 2147483.6, times 1000 is 2147483600: just under the 32-bit limit of
    // 2147483647 and therefore still accepted.
    line->Answer("W1?\r", {"2147483.1"});
    line->Answer("W2?\r", {"0.5"});
    std::int32_t power = 0;
    ASSERT_TRUE(set->LaserReadPower(power));
    EXPECT_EQ(power, 2147483600);

    // 2147484 alone gives 2147484000, which is 353 over the limit, and -3e6 gives -3000000000,
    // below the lower one. 1e300 is a valid double far out of range, while 1e400 and -1e400 exceed
    // even a double.
    for (const char* reading : {"1e300", "-3e6", "1e400", "2147484", "-1e400"}) {
        SCOPED_TRACE(reading);
        line->Answer("W1?\r", {reading});
        line->Answer("I1?\r", {reading});
        line->Answer("I2?\r", {"0"});
        // Starting from -1 shows that the failed read writes the 0 itself.
        power = -1;
        EXPECT_FALSE(set->LaserReadPower(power));
        EXPECT_EQ(power, 0);
        double current = -1.0;
        EXPECT_FALSE(set->ReadTubeCurrent(current));
        EXPECT_EQ(current, 0.0);
    }
    EXPECT_TRUE(root.Reported("no correct answer for dac value"));
    // The five failed readings leave the last good power in place.
    EXPECT_EQ(set->GetLastPower(), 2147483600);
}

TEST_F(SerialLaserTest, YagThatDoesNotAnswerIsInaccessible) {
    // Nothing is scripted, so the status query gets no answer. LaserOn afterwards must not try the
    // line again, which leaves that query as the whole traffic.
    auto set = Bind<CCmdLaserYAG>();
    EXPECT_FALSE(set->IsHwAccessible());
    EXPECT_FALSE(set->LaserOn());
    EXPECT_EQ(line->Sent(), Texts{"B?\r"});
}

class VitesseTest : public SerialLaserTest {
protected:
    void ScriptStartUp() {
        // The order in this list is free, because answers are found by command text. The commands
        // of the shut-down sequence are included since an accessible set sends them when it is
        // destroyed at the end of a test.
        for (const char* text : {"E=0\r\n", ">=0\r\n", "S=1\r\n", "VLL=0\r\n", "AMDLK=1\r\n",
                                 "PZTM=0\r\n", "STEPPER=AE+\r\n", "HM=1\r\n", "L=1\r\n", "L=0\r\n",
                                 "S=0\r\n", "LFP=0\r\n", ">=1\r\n", "E=1\r\n"})
            line->Answer(text, {"OK"});
        line->Answer("?K\r\n", {"1"});
        line->Answer("?SV\r\n", {"XT 1.5"});
        // 32 is the ready bit of the stepper, with no other bit set.
        line->Answer("?STPRSTAT\r\n", {"32"});
    }
};

TEST_F(VitesseTest, StartUpSendsTheWholeSequenceAndFlushesAfterEveryRead) {
    ScriptStartUp();
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    ASSERT_TRUE(set->IsHwAccessible());
    // The order is part of the check: the comparison fails if a step moves, is missing or is sent
    // twice.
    EXPECT_EQ(line->Sent(),
              (Texts{"E=0\r\n", ">=0\r\n", "?K\r\n", "S=1\r\n", "VLL=0\r\n", "AMDLK=1\r\n",
                     "PZTM=0\r\n", "?SV\r\n", "STEPPER=AE+\r\n", "?STPRSTAT\r\n", "HM=1\r\n"}));
    const Texts log = line->Log();
    EXPECT_EQ((Texts{log[0], log[1], log[2], log[3]}),
              (Texts{"> E=0\r\n", "< 13 8000", "flush", "flush"}));
    // The answer lacks the carriage return that the expected version ends in and must still pass
    // as the same version.
    EXPECT_FALSE(root.Reported("Ver.: XT 1.5 should be XT 1.5\r"));
}

TEST_F(VitesseTest, AFailedStepNamesItsNumber) {
    ScriptStartUp();
    // Scripting a command again replaces its earlier answer, so this has to come after
    // ScriptStartUp.
    line->Answer("AMDLK=1\r\n", {"Error"});
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    EXPECT_FALSE(set->IsHwAccessible());
    // The 8 is the step's own number and not its place in the traffic, where AMDLK=1 is the sixth
    // command.
    EXPECT_TRUE(root.Reported("Vitesse Init 8"));
    // Start-up ends at the failed step; none of the later commands goes out.
    EXPECT_EQ(line->Sent().back(), "AMDLK=1\r\n");
}

TEST_F(VitesseTest, AStepperWithoutItsReadyBitIsRefused) {
    ScriptStartUp();
    // 31 is 1 + 2 + 4 + 8 + 16, every bit below the ready bit. A test for any non-zero status
    // would let it through.
    line->Answer("?STPRSTAT\r\n", {"31"});
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    EXPECT_FALSE(set->IsHwAccessible());
    EXPECT_TRUE(root.Reported("Vitesse Stepper Error"));
}

TEST_F(VitesseTest, FaultCodesAreQueuedFromOneAnswer) {
    ScriptStartUp();
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    ASSERT_TRUE(set->IsHwAccessible());
    // One answer carries three codes. The first call fetches them and returns 12; the next two are
    // served from the queue, down to the closing 0, so a single query is seen on the line.
    line->Answer("?F\r\n", {"12&7&0"});
    line->Clear();
    std::int32_t code = -1;
    ASSERT_TRUE(set->ReadErrorCodes(code));
    EXPECT_EQ(code, 12);
    ASSERT_TRUE(set->ReadErrorCodes(code));
    EXPECT_EQ(code, 7);
    ASSERT_TRUE(set->ReadErrorCodes(code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(line->Sent(), Texts{"?F\r\n"});
}

TEST_F(VitesseTest, PumpPowerSwitchesTheLightLoopOffOnceAndShutDownSendsItsSequence) {
    ScriptStartUp();
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    ASSERT_TRUE(set->IsHwAccessible());
    line->Answer("P=1.500000\r\n", {"OK"});
    line->Answer("VLL=1\r\n", {"OK"});
    // The light loop must be on beforehand, otherwise the first power command would have nothing
    // to switch off.
    ASSERT_TRUE(set->SwitchVitesseLigthLoop(1));
    line->Clear();
    ASSERT_TRUE(set->SetPumpPowerW(1.5, true));
    ASSERT_TRUE(set->SetPumpPowerW(1.5, true));
    // The loop is switched off ahead of the first power value and not again for the second. The
    // power is written with six decimals, so 1.5 goes out as 1.500000, and the scripted text has
    // to match that exactly.
    EXPECT_EQ(line->Sent(), (Texts{"VLL=0\r\n", "P=1.500000\r\n", "P=1.500000\r\n"}));
    EXPECT_DOUBLE_EQ(set->ReadStoredPumpPowerW(), 1.5);

    line->Clear();
    // Dropping the reference destroys the set, and its destruction sends the shut-down sequence.
    // The log was cleared just before, so nothing else can appear in it.
    set = nullptr;
    EXPECT_EQ(line->Sent(), (Texts{"S=0\r\n", "L=0\r\n", "LFP=0\r\n", ">=1\r\n", "E=1\r\n"}));
}

TEST_F(VitesseTest, AnInaccessibleVitesseSucceedsWithoutTraffic) {
    auto set = Bind<CCmdLaserVitesse>("XT 1.5\r");
    EXPECT_FALSE(set->IsHwAccessible());
    line->Clear();
    std::int32_t state = 0;
    // Unlike the Enterprise and YAG sets, which answer false when inaccessible, this one reports
    // success and leaves the line alone; a caller cannot take true as proof that the laser was
    // reached.
    EXPECT_TRUE(set->LaserOn());
    EXPECT_TRUE(set->SetWavelength(800));
    EXPECT_TRUE(set->LaserGetState(state));
    EXPECT_FALSE(set->IsPumpPowerSettling());
    EXPECT_TRUE(line->Sent().empty());
}

TEST(LaserKeySwitch, TheKeyMessageGoesThroughTheNoticesNotASystemBox) {
    test_support::DeviceTestRoot root;
    auto line = platform::makeCom<FakeSerialLine>();
    for (const char* text : {"E=0\r\n", ">=0\r\n", "S=1\r\n", "VLL=0\r\n", "AMDLK=1\r\n",
                             "PZTM=0\r\n", "STEPPER=AE+\r\n", "HM=1\r\n"})
        line->Answer(text, {"OK"});
    // The key answer is 0 here instead of the 1 in the fixture's script; the other start-up steps
    // succeed, so the message can come from the key alone.
    line->Answer("?K\r\n", {"0"});
    line->Answer("?SV\r\n", {"XT 1.5"});
    line->Answer("?STPRSTAT\r\n", {"32"});
    auto set = platform::makeCom<CCmdLaserVitesse>(false);
    set->SetInterface(line.get(), 0, 0, 0);
    set->SetVersion("XT 1.5\r");
    // A key that is off does not fail the start-up; it leads to the message and nothing more.
    EXPECT_TRUE(set->IsHwAccessible());
    // Without the program's windows (a non-interactive run) the message is logged.
    EXPECT_TRUE(root.Reported("Laser Vitesse: Switch Key to ON!"));
}

// ---- lasers without a serial protocol ----

class CanLaserTest : public ::testing::Test {
protected:
    platform::ComPtr<CCmdLaserCAN> Bind(bool withStatus = true) {
        LaserDevices devices;
        devices.powerRelay = power;
        devices.beamlockRelay = beamlock;
        // With this sense, relay position 1 locks the beam and position 0 lets it through.
        devices.beamlock = true;
        devices.powerDac = dac;
        if (withStatus)
            devices.statusSignal = status;
        devices.laserName = "Argon";
        auto set = platform::makeCom<CCmdLaserCAN>(false);
        set->SetDevices(devices);
        return set;
    }

    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeRelay> power = platform::makeCom<FakeRelay>("Argon Power");
    platform::ComPtr<FakeRelay> beamlock = platform::makeCom<FakeRelay>("Argon Beamlock");
    platform::ComPtr<FakeDac> dac = platform::makeCom<FakeDac>("DAC Argon");
    platform::ComPtr<FakeStatusSignal> status = platform::makeCom<FakeStatusSignal>("Lasers");
};

TEST_F(CanLaserTest, TheStatusSignalMustNameAnActiveLaser) {
    // Neither entry qualifies: HeNe is active but has the wrong name, Argon has the right name but
    // is not active.
    status->signals = {{"HeNe", 1}, {"Argon", 0}};
    auto set = Bind();
    EXPECT_FALSE(set->IsHwAccessible());
    EXPECT_TRUE(root.Reported("No correct Laser available; should be Argon"));
    // The same set is asked again and now accepts, so the signal is read anew after a refusal.
    status->signals = {{"Argon", 1}};
    EXPECT_TRUE(set->IsHwAccessible());
    power->SetStatusText("inaccessible");
    // Bound without a status signal, so the relay's status text is the reason left for the
    // refusal.
    EXPECT_FALSE(Bind(false)->IsHwAccessible());
}

TEST_F(CanLaserTest, BeamlockSenseDecidesTheRelayPositions) {
    status->signals = {{"Argon", 1}};
    auto set = Bind();
    ASSERT_TRUE(set->IsHwAccessible());
    ASSERT_TRUE(set->LaserOn());
    EXPECT_EQ(power->selected, std::vector<std::int16_t>{1});
    EXPECT_EQ(beamlock->selected, std::vector<std::int16_t>{0});
    EXPECT_EQ(dac->written, std::vector<double>{0.1});

    // While the laser is switched on, the DAC value read back separates the two states: 0.25
    // counts as standby and 5.0 as on.
    dac->readBack = 0.25;
    std::int32_t state = -1;
    EXPECT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateStandby);
    dac->readBack = 5.0;
    EXPECT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateOn);

    ASSERT_TRUE(set->LaserOff());
    EXPECT_EQ(beamlock->selected.back(), 1);
    // The DAC still reads back 5.0 here, so the state off cannot have come from it.
    EXPECT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateOff);
}

TEST_F(CanLaserTest, PowerSetInStandbyIsSentByTheNextContinue) {
    status->signals = {{"Argon", 1}};
    auto set = Bind();
    ASSERT_TRUE(set->IsHwAccessible());
    // Refused because the set is still off; power is accepted from standby onwards.
    EXPECT_FALSE(set->LaserSetPower(1000)); // off
    set->SetCachedState(eLaserStateStandby);
    EXPECT_TRUE(set->LaserSetPower(1000));
    // In standby the value is kept and not written; LaserContinue then sends the 1000.
    EXPECT_TRUE(dac->values.empty());
    EXPECT_TRUE(set->LaserContinue());
    EXPECT_EQ(dac->values, std::vector<std::int32_t>{1000});
}

TEST(FiberLaser, StateLivesInTheTwoLowBitsOfThePort) {
    test_support::DeviceTestRoot root;
    // The port starts with bits 2 and 3 set. They do not belong to the laser and must survive each
    // write.
    auto port = platform::makeCom<FakeDioPort>("Fiber", 0x0C);
    LaserDevices devices;
    devices.controlPort = port;
    auto set = platform::makeCom<CCmdLaserFiber>(false);
    set->SetDevices(devices);
    ASSERT_TRUE(set->IsHwAccessible());
    std::int32_t state = -1;
    // The rows run in sequence on one port. On sets both low bits, 0x0C + 3 = 0x0F; standby clears
    // bit 1, giving 0x0D; off clears both and returns to 0x0C.
    const std::pair<std::function<bool()>, std::pair<std::int32_t, std::int32_t>> steps[] = {
        {[&] { return set->LaserOn(); }, {0x0F, eLaserStateOn}},
        {[&] { return set->LaserStandby(); }, {0x0D, eLaserStateStandby}},
        {[&] { return set->LaserOff(); }, {0x0C, eLaserStateOff}},
    };
    for (const auto& [call, expected] : steps) {
        ASSERT_TRUE(call());
        EXPECT_EQ(port->written.back(), expected.first);
        ASSERT_TRUE(set->LaserGetState(state));
        EXPECT_EQ(state, expected.second);
    }
}

TEST(TunableLaser, OnlyRemembersItsState) {
    test_support::DeviceTestRoot root;
    auto set = platform::makeCom<CCmdLaserMultiFreq>(false);
    std::int32_t state = -1;
    // The state cannot be read until IsHwAccessible has been called; after that it starts as off.
    EXPECT_FALSE(set->LaserGetState(state));
    ASSERT_TRUE(set->IsHwAccessible());
    ASSERT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateOff);
    // The set was given neither a line nor devices, so this success and the state read next rest
    // on its memory alone.
    EXPECT_TRUE(set->LaserOn());
    ASSERT_TRUE(set->LaserGetState(state));
    EXPECT_EQ(state, eLaserStateOn);
}

} // namespace
} // namespace mavik
