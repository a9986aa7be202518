// Lamps: the intensity curves, the command texts and the set-point scale, states and their
// events, the one-shot voltage re-read on the timer queue, binding failures and shut-down.
#include <hardware-control/devices/lamp/lamp.h>
#include <hardware-control/devices/lamp/lamp_intensity_curve.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/lamp_interface.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/family_conformance.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// "Stand": halogen, set-point scale 1 .. 11 V, read-back 0 .. 12 V. "Fixed": the fixed-stage
// lamp on 0 .. 12 V. "Serial" sits on a link that is not CAN, "Silent" does not answer.
constexpr const char* kLampRows = R"sql(
DELETE FROM "Mavik Lamps";
INSERT INTO "Mavik Lamps" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Manual", "MinValue_Input", "MaxValue_Input", "MinValue_Output", "MaxValue_Output") VALUES
  ('Stand', 'Lamp', 'connected', 'halogen', 'CANH', 0, 0.0, 12.0, 1.0, 11.0),
  ('Fixed', 'LampQuintelo', 'connected', 'fixed stage', 'CANJ', 0, 0.0, 12.0, 0.0, 12.0),
  ('Serial', 'Lamp', 'connected', 'not on CAN', 'COM4', 0, 0.0, 12.0, 0.0, 12.0),
  ('Silent', 'Lamp', 'connected', 'no answer', 'CANK', 0, 0.0, 12.0, 0.0, 12.0);
)sql";

TEST(LampIntensityCurve, MapsVoltagesAndPercentsAsTheModelsSay) {
    // The fitted curve gives about 100.6 here, so the clamp is what makes it 100.
    EXPECT_EQ(HalogenVoltageToPercent(12.0), 100.0); // clamped
    // The curve gives about 10.3, rounded to a whole percent.
    EXPECT_EQ(HalogenVoltageToPercent(6.0), 10.0);
    EXPECT_NEAR(HalogenPercentToVoltage(100.0), 12.01, 0.01);
    EXPECT_NEAR(HalogenPercentToVoltage(50.0), 9.65, 0.01);
    EXPECT_TRUE(std::isinf(HalogenPercentToVoltage(0.0)));
    // 6 V is half of the scale, exactly on the table's entry for 50 %, so nothing is interpolated;
    // the line below goes the same way back.
    EXPECT_DOUBLE_EQ(QuinteloVoltageToPercent(6.0, 0.0, 12.0), 14.0);
    EXPECT_DOUBLE_EQ(QuinteloPercentToVoltage(14.0, 0.0, 12.0), 6.0);
    // A voltage above the scale stays at the last table entry.
    EXPECT_DOUBLE_EQ(QuinteloVoltageToPercent(20.0, 0.0, 12.0), 100.0);
    EXPECT_DOUBLE_EQ(QuinteloPercentToVoltage(0.0, 0.0, 12.0), 0.0);
    // No scale does not divide by zero.
    EXPECT_DOUBLE_EQ(QuinteloVoltageToPercent(6.0, 0.0, 0.0), 0.0);
}

class LampTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The re-read timers run on this queue, so it is attached to the test's thread before
        // lamps exist.
        ASSERT_TRUE(queue.attachToCurrentThread());
        root.Sql(kLampRows);
        // The answers must be in place before CreateObjects, which binds the lamps and reads their
        // voltages.
        can.Script("Ct10\r", {"PH0"});
        can.Script("Cv1\r", {"PH51"}); // 2.4 V on the 0 .. 12 V read-back
        fixedCan.Script("Ct10\r", {"PJ0"});
        fixedCan.Script("Cv9\r", {"PJ0"});
        family = platform::makeCom<CLampOle>();
        // Must come before CreateObjects, as each lamp takes the queue and the delay when it is
        // made.
        family->SetRereadTimer(queue, kDelayMs);
        root.AddCollection(CLampColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        // Binding already sends commands and fires events; clearing them lets a test see only its
        // own. The fixed-stage link is not cleared here, so a test that checks it does so itself.
        can.ClearCalls();
        root.clearEvents();
        root.clearReports();
    }
    void TearDown() override {
        // The shut-down test deletes the collection and clears the pointer itself.
        if (family)
            family->DeleteCollection();
    }

    CLamp* Item(std::string_view name) {
        return dynamic_cast<CLamp*>(root.FindObject(CLampColl::kTable, name));
    }
    // Keeps the order of firing, which the tests compare as well as the values.
    std::vector<std::int32_t> LampEventValues() const {
        std::vector<std::int32_t> values;
        for (const auto& event : root.events())
            if (event.code == eEventLamp)
                values.push_back(event.value);
        return values;
    }

    // Far below the normal second, so that tests can wait for the re-read.
    static constexpr std::int64_t kDelayMs = 30;
    platform::MessageQueue queue;
    // Declared before the links, which are references obtained from it while the members are
    // initialised in this order.
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& fixedCan = root.AddLink("CANJ", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& serial = root.AddLink("COM4", hwtype::kSerialPort);
    // No answers are scripted for this link, so the lamp on it fails the accessibility check.
    test_support::FakeDeviceLink& silent = root.AddLink("CANK", hwtype::kCanBusMk1);
    ComPtr<CLampOle> family;
};

TEST_F(LampTest, InitReadsTheVoltageAndSendsItBackThroughTheCurve) {
    CLamp* stand = Item("Stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->GetStatusText(), "connected");
    double volts = 0.0;
    EXPECT_TRUE(stand->GetVoltage(volts));
    // The scripted 51 on the read-back scale: 12 x 51 / 255.
    EXPECT_NEAR(volts, 2.4, 1e-12);
    // 2.4 V is 0 % on the halogen curve, and 0 % is the lowest set-point.
    EXPECT_EQ(stand->GetIntensityPerc(), 0.0);
}

TEST_F(LampTest, BindingFailuresLeaveTheLampInaccessible) {
    // The first fails before a command set exists, the second after it was made; for the caller
    // both look the same apart from the error code.
    for (const char* name : {"Serial", "Silent"}) {
        CLamp* lamp = Item(name);
        ASSERT_NE(lamp, nullptr) << name;
        EXPECT_EQ(lamp->GetStatusCode(), 2) << name;
        double volts = 0.0;
        EXPECT_FALSE(lamp->GetVoltage(volts)) << name;
        // A refused set is reported through the result, whether there is no command set or the
        // link fails.
        EXPECT_FALSE(lamp->SetVoltage(5.0, true)) << name;
    }
    // Here the two failures differ: no usable interface against hardware that does not answer.
    EXPECT_EQ(Item("Serial")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_EQ(Item("Silent")->GetLastErrorCode(), eErrorCodeHWAccessible);
}

TEST_F(LampTest, SetVoltageSendsTheSetPointAndCachesItsVoltage) {
    CLamp* stand = Item("Stand");
    ASSERT_TRUE(stand->SetVoltage(6.0, true));
    // (6 - 1) x 255 / 10 is 127.5, cut to 127.
    EXPECT_EQ(can.Commands(), (std::vector<std::string>{"send CV1,127\r"}));
    // The voltage of the set-point, 1 + 10 x 127 / 255, is what the event carries.
    const auto events = root.events();
    ASSERT_FALSE(events.empty());
    // The voltage event is the last one fired, after the intensity event.
    EXPECT_EQ(events.back().value, 2);
    EXPECT_NEAR(events.back().data.realValue(), 5.980, 0.0005);
    // The intensity belongs to the voltage of the set-point, about 5.98 V, not to the 6 V asked
    // for.
    EXPECT_EQ(stand->GetIntensityPerc(), HalogenVoltageToPercent(1.0 + 10.0 * 127 / 255));
}

TEST_F(LampTest, ARefusedSetKeepsTheVoltageAndFiresNothing) {
    CLamp* stand = Item("Stand");
    ASSERT_TRUE(stand->SetVoltage(6.0, true));
    root.clearEvents();
    // 10 V is 9 x 255 / 10 = 229.5, so 229 is the set-point to refuse.
    can.Fail("CV1,229\r");
    EXPECT_FALSE(stand->SetVoltage(10.0, true));
    EXPECT_TRUE(root.Reported("SetVoltage"));
    // SetVoltage returns before it reaches the events when the command fails.
    EXPECT_TRUE(LampEventValues().empty());
}

TEST_F(LampTest, IntensityAboveTheScaleReadsBackAsGivenAtFullVoltage) {
    ComPtr<IDispatch> stand(Item("Stand"));
    ASSERT_TRUE(platform::put<ILamp::dIntensityPerc>(stand, 150.0));
    // The percentage is stored without clamping; only the curve limits it to 100 for the voltage.
    EXPECT_EQ(platform::call<ILamp::dIntensityPerc>(stand).value(), 150.0);
    // 12.01 V lies above the 11 V scale: the top set-point.
    EXPECT_EQ(can.Commands().back(), "send CV1,255\r");
}

TEST_F(LampTest, StatesGoOutAsStatusCodesAndReadBack) {
    ComPtr<IDispatch> stand(Item("Stand"));
    // The lamp-off status is written, so off goes out as 1 and also sets the bit that shows up in
    // the remote word below.
    ASSERT_TRUE(platform::put<ILamp::bOn>(stand, std::int16_t{0}));
    // -1 is automation's usual true; the remote switch below uses 1, and both count as on.
    ASSERT_TRUE(platform::put<ILamp::b3200K>(stand, std::int16_t{-1}));
    ASSERT_TRUE(platform::put<ILamp::bRemote>(stand, std::int16_t{1}));
    // The remote switch sends the whole word: the lamp-off bit kept, 3200 K as 0.
    EXPECT_EQ(can.Commands(),
              (std::vector<std::string>{"send CT8,1\r", "send CT7,1\r", "send CT10,3\r"}));
    // An answer of 1 to the lamp-off query means off, hence the 0 expected for bOn; the remote
    // query is not inverted.
    can.Script("Ct8\r", {"PH1"});
    can.Script("Ct6\r", {"PH1"});
    can.Fail("Ct7\r");
    EXPECT_EQ(platform::call<ILamp::bOn>(stand).value(), 0);
    EXPECT_EQ(platform::call<ILamp::bRemote>(stand).value(), 1);
    Item("Stand")->SetHideErrorMessages(true);
    EXPECT_EQ(platform::call<ILamp::b3200K>(stand).value(), 0); // read failed
}

TEST_F(LampTest, TheFixedStageLampIsAlwaysUnderRemoteControl) {
    ComPtr<IDispatch> fixed(Item("Fixed"));
    // Drops what binding sent, so that any command seen below comes from the remote query.
    fixedCan.ClearCalls();
    EXPECT_EQ(platform::call<ILamp::bRemote>(fixed).value(), 1);
    // The answer comes from the command set without traffic: ReadLampRemote starts from 1, which
    // stays untouched.
    EXPECT_TRUE(fixedCan.Commands().empty()) << fixedCan.Commands().front();
}

TEST_F(LampTest, AStateEventFiresOnceAndTheVoltageIsReadAgainOnceAfterTheDelay) {
    CLamp* stand = Item("Stand");
    ASSERT_TRUE(stand->WriteOnOff(true));
    // Only the state event: voltage and intensity have not moved since binding fired theirs.
    EXPECT_EQ(LampEventValues(), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(stand->IsRereadPending());
    // The same state again fires no state event and starts no timer.
    queue.runUntil([&] { return !stand->IsRereadPending(); },
                   platform::testing::kWaitDeadline.count());
    // The first re-read has run out by now, so whatever is seen from here on belongs to the
    // repeated write.
    root.clearEvents();
    ASSERT_TRUE(stand->WriteOnOff(true));
    EXPECT_TRUE(LampEventValues().empty());
    EXPECT_FALSE(stand->IsRereadPending());

    // The controller has changed the voltage by itself: the re-read finds it, once.
    can.ClearCalls();
    // 170 x 12 / 255 = 8 V, well away from the set voltage, so that both the intensity and the
    // voltage event are due.
    can.Script("Cv1\r", {"PH170"}); // 8 V
    ASSERT_TRUE(stand->WriteLamp3200K(true));
    EXPECT_TRUE(queue.runUntil([&] { return !stand->IsRereadPending(); },
                               platform::testing::kWaitDeadline.count()));
    // Three more delays give a timer that failed to stop the time to show a second query.
    queue.runFor(3 * kDelayMs);
    const auto commands = can.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "query Cv1\r"), 1);
    // The 3200 K event fires at once; the intensity and the voltage follow from the re-read.
    EXPECT_EQ(LampEventValues(), (std::vector<std::int32_t>{5, 1, 2}));
    double volts = 0.0;
    EXPECT_TRUE(stand->GetVoltage(volts));
    EXPECT_NEAR(volts, 8.0, 1e-12);
}

TEST_F(LampTest, SmallVoltageChangesFireNoVoltageEvent) {
    CLamp* stand = Item("Stand");
    ASSERT_TRUE(stand->SetVoltage(6.0, false));
    root.clearEvents();
    // The set-point moves from 127 to 128, from 5.980 to 6.020 V, which is below the 0.1 V limit.
    ASSERT_TRUE(stand->SetVoltage(6.05, false)); // one set-point step is 0.039 V
    EXPECT_TRUE(LampEventValues().empty());
    // Set-point 132 is 6.176 V, 0.196 V from the last voltage fired, so the event is due.
    // Intensity is not updated in these calls and fires nothing.
    ASSERT_TRUE(stand->SetVoltage(6.2, false));
    EXPECT_EQ(LampEventValues(), (std::vector<std::int32_t>{2}));
}

TEST_F(LampTest, ShutDownLeavesEveryLampOnAndUnderManualControl) {
    family->DeleteCollection();
    // Keeps TearDown from deleting the collection a second time.
    family = nullptr;
    // The second word is 0 only because switching on came first and cleared the off bit.
    EXPECT_EQ(can.Commands(), (std::vector<std::string>{"send CT8,0\r", "send CT10,0\r"}));
}

TEST_F(LampTest, TheCollectionObjectServesILampAndReportsTheMisuse) {
    test_support::CallEveryMember(ComPtr<IDispatch>(Item("Stand")), kLampInterface, "Stand");
    // Only what the collection object reports should count in the check below.
    root.clearReports();
    ComPtr<IDispatch> lamps(family.get());
    // The operation that is not overridden answers 0 besides reporting, so a client still gets a
    // value.
    EXPECT_EQ(platform::call<ILamp::dMaxVoltageOut>(lamps).value(), 0.0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CLampColl::MaxVoltageOut()"));
}

TEST(LampOffline, ASimulatedLampKeepsWhatItWasGiven) {
    platform::MessageQueue queue;
    ASSERT_TRUE(queue.attachToCurrentThread());
    test_support::DeviceTestRoot root;
    // Set before the lamps are made, so that they bind as simulated ones.
    root.offline = true;
    root.Sql(kLampRows);
    auto& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    auto family = platform::makeCom<CLampOle>();
    family->SetRereadTimer(queue, 10);
    root.AddCollection(CLampColl::kTable, family);
    ASSERT_TRUE(family->CreateObjects());
    auto* stand = dynamic_cast<CLamp*>(root.FindObject(CLampColl::kTable, "Stand"));
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->GetStatusText(), "connected");
    // The states read below were written here and no answers are scripted, so they can only come
    // from the simulated command set.
    ASSERT_TRUE(stand->WriteLampRemote(true));
    ASSERT_TRUE(stand->WriteLamp3200K(true));
    bool remote = false, warm = false;
    EXPECT_TRUE(stand->ReadLampRemote(remote));
    EXPECT_TRUE(stand->ReadLamp3200K(warm));
    EXPECT_TRUE(remote);
    EXPECT_TRUE(warm);
    // 50 % is about 9.65 V, and 8.65 x 255 / 10 is cut to 220, the set-point whose voltage is
    // expected below.
    ASSERT_TRUE(stand->SetIntensityPerc(50.0));
    double volts = 0.0;
    EXPECT_TRUE(stand->GetVoltage(volts));
    EXPECT_NEAR(volts, 1.0 + 10.0 * 220 / 255, 1e-9); // 9.65 V on the 1 .. 11 V scale
    // Shut-down writes to the lamps too, so it runs before the check that nothing reached the
    // link.
    family->DeleteCollection();
    EXPECT_TRUE(can.Commands().empty());
}

} // namespace
} // namespace mavik
