// Switches: relay command texts and the "Open" inversion both ways, the initial position,
// refused switching, error bytes, and switches realised by a servo.
#include <hardware-control/devices/servo/servo.h>
#include <hardware-control/devices/switch/servo_switch.h>
#include <hardware-control/devices/switch/switch.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/switch_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::ComPtr;
using platform::IDispatch;

// "Main" is wired straight, "Inverted" the other way round ("Open" 1). "Pol" is a servo switch:
// on at servo value 200, off at 0.
constexpr const char* kSwitchRows = R"sql(
DELETE FROM "Mavik Servos";
INSERT INTO "Mavik Servos" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual", "SubBus Delay", "Maximum Input", "Minimum Input",
    "Default Value", "Max Positioning Time", "ID Potential", "UpperLimit", "LowerLimit", "a0",
    "a1", "Loose", "Control FirmwareOffset") VALUES
  ('POL', 'Servo', 'connected', 'analyser', 'CANH', '64', 0, 0, 255, 0, 0, 1000, 'ServoKyr', 255.0, 0.0, 0.0, 1.0, 0, '');
DELETE FROM "Mavik Switches";
INSERT INTO "Mavik Switches" ("ID Available", "Kind", "Status", "Summary", "Control Position",
    "Control Position Subaddress", "Control Manual", "Open", "Close", "Initial Position") VALUES
  ('Main', 'Relais', 'connected', 'straight', 'CANI', '1', 0, 0, 0, 'off'),
  ('Inverted', 'Relais', 'connected', 'wired the other way', 'CANI', '2', 0, 1, 0, ''),
  ('Power', 'Relais', 'connected', 'on at start', 'CANI', '3', 0, 0, 0, 'ON'),
  ('Unplugged', 'Relais', 'connected', 'link not connected', 'CANU', '1', 0, 0, 0, 'on'),
  ('Serial', 'Relais', 'connected', 'not on CAN', 'COM4', '1', 0, 0, 0, 'on'),
  ('Pol', 'Servo', 'connected', 'servo switch', 'POL', '', 0, 200, 0, ''),
  ('Orphan', 'Servo', 'connected', 'no such servo', 'NOPE', '', 0, 200, 0, '');
)sql";

using platform::testing::WaitUntil;

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kSwitchRows);
        relays.Script("Ck2\r", {"PI0"});
        relays.Script("Eb\r", {"PI0"});
        stand.Script("Cs64,0\r", {"PH1"});
        stand.Script("Cs64,1\r", {"PH0"});
        stand.Script("Cs64,2\r", {"PH255"});
        stand.Script("Cc8,1\r", {"PH0"});
    }

    void Boot() {
        servos = platform::makeCom<CServoOle>();
        servos->SetClock(&clock);
        root.AddCollection(CServoColl::kTable, servos);
        ASSERT_TRUE(servos->CreateObjects());
        family = platform::makeCom<CSwitchOle>();
        root.AddCollection(CSwitchColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
    }

    CSwitch* Item(std::string_view name) {
        return dynamic_cast<CSwitch*>(root.FindObject(CSwitchColl::kTable, name));
    }
    CServo& Servo() { return *dynamic_cast<CServo*>(root.FindObject(CServoColl::kTable, "POL")); }
    static ComPtr<IDispatch> Dispatch(CKyrObject* object) { return ComPtr<IDispatch>(object); }
    std::int16_t On(std::string_view name) {
        return platform::call<ISwitch::bOn>(Dispatch(Item(name))).valueOr(-99);
    }
    void Put(std::string_view name, std::int16_t on) {
        ASSERT_TRUE(platform::put<ISwitch::bOn>(Dispatch(Item(name)), on).ok());
    }

    platform::ManualClock clock{0, 1'000'000};
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& relays = root.AddLink("CANI", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& unplugged =
        root.AddLink("CANU", hwtype::kCanBusMk1, "inaccessible");
    test_support::FakeDeviceLink& stand = root.AddLink("CANH", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& serial = root.AddLink("COM4", hwtype::kSerialPort);
    ComPtr<CServoOle> servos;
    ComPtr<CSwitchOle> family;
};

TEST_F(SwitchTest, StartUpSwitchesToTheInitialPositionOrLearnsItFromTheRelay) {
    Boot();
    EXPECT_EQ(relays.Commands(), (Commands{"send CK1,0\r", "query Eb\r", "query Ck2\r",
                                           "query Eb\r", "send CK3,1\r", "query Eb\r"}));
    EXPECT_EQ(Item("Main")->GetState(), 0);
    EXPECT_EQ(Item("Power")->GetState(), 1);
    // Relay 0 of a relay wired the other way round is on.
    EXPECT_EQ(Item("Inverted")->GetState(), 1);
    EXPECT_EQ(Item("Main")->GetStatusText(), "connected");
    EXPECT_EQ(Item("Pol")->GetHardwareType(), hwtype::kServo);
    EXPECT_EQ(Item("Main")->GetHardwareType(), hwtype::kRelais);
}

TEST_F(SwitchTest, AnyNonZeroPutSwitchesOnThroughTheOpenInversion) {
    Boot();
    struct Case {
        const char* item;
        std::int16_t put;
        const char* sent;
    };
    for (const Case& c : {Case{"Main", -1, "send CK1,1\r"}, Case{"Main", 1, "send CK1,1\r"},
                          Case{"Main", 0, "send CK1,0\r"}, Case{"Inverted", -1, "send CK2,0\r"},
                          Case{"Inverted", 0, "send CK2,1\r"}}) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.put));
        relays.ClearCalls();
        Put(c.item, c.put);
        EXPECT_EQ(relays.Commands(), (Commands{c.sent, "query Eb\r"}));
    }
    // The get reads the relay and gives the switch state: relay 0 of "Inverted" is on.
    Put("Inverted", 1);
    relays.Script("Ck2\r", {"PI0"});
    EXPECT_EQ(On("Inverted"), 1);
    relays.Script("Ck2\r", {"PI1"});
    EXPECT_EQ(On("Inverted"), 0);
    relays.Script("Ck2\r", {"PI7"});
    EXPECT_EQ(On("Inverted"), -1);
}

TEST_F(SwitchTest, ARelayThatCannotBeSwitchedRefusesAndKeepsItsState) {
    Boot();
    // The link is not connected: Init fails, and a put is refused without switching.
    EXPECT_EQ(Item("Unplugged")->GetLastErrorCode(), eErrorCodeHWAccessible);
    EXPECT_FALSE(Item("Unplugged")->SelectPosition(0));
    EXPECT_EQ(Item("Unplugged")->GetLastErrorCode(), eErrorCodeSelectPosition);
    EXPECT_EQ(Item("Unplugged")->GetState(), 1);
    for (const auto& call : unplugged.Commands())
        EXPECT_NE(call.rfind("send CK", 0), 0u) << call;
    // Not on CAN: no command set; the get gives the initial state.
    EXPECT_EQ(Item("Serial")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_FALSE(Item("Serial")->SelectPosition(0));
    EXPECT_EQ(On("Serial"), 1);
    EXPECT_TRUE(serial.Calls().empty());
    // The module does not take the command.
    relays.Fail("CK1,1\r");
    EXPECT_FALSE(Item("Main")->SelectPosition(1));
    EXPECT_EQ(Item("Main")->GetState(), 0);
}

TEST_F(SwitchTest, ANonZeroErrorByteAndAMissingAnswerAreReported) {
    Boot();
    relays.Script("Eb\r", {"PI5"});
    relays.Script("Fs\r", {"PI17"});
    Put("Main", 1);
    const auto reports = root.reports();
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& report) {
        return report.rfind("Error byte: PI5PI17 ", 0) == 0;
    }));
    relays.Fail("Ck2\r");
    EXPECT_EQ(On("Inverted"), 1); // the state it had
    EXPECT_TRUE(root.Reported("No answer from: Ck2"));
    EXPECT_EQ(Item("Inverted")->GetCommandSet()->GetLastErrorCode(), eErrorCodeNoAnswer);
}

TEST_F(SwitchTest, AServoSwitchDrivesItsServoBetweenOpenAndClose) {
    Boot();
    CServoSwitch& pol = *dynamic_cast<CServoSwitch*>(Item("Pol"));
    EXPECT_EQ(pol.GetStatusText(), "connected");
    EXPECT_EQ(pol.GetServo(), static_cast<CServoColl*>(&Servo()));
    // Not known at start: sent to "Close", where the servo already is.
    EXPECT_EQ(On("Pol"), 0);
    Put("Pol", -1);
    ASSERT_TRUE(WaitUntil([&] {
        const auto calls = stand.Commands();
        return std::find(calls.begin(), calls.end(), "send CS64,200\r") != calls.end() &&
               Servo().IsSettled();
    }));
    stand.Script("Cs64,1\r", {"PH200"});
    EXPECT_EQ(On("Pol"), 1);
    stand.Script("Cs64,1\r", {"PH120"});
    EXPECT_EQ(On("Pol"), -1);

    EXPECT_EQ(Item("Orphan")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_FALSE(Item("Orphan")->SelectPosition(1));
    EXPECT_EQ(Item("Orphan")->GetLastErrorCode(), eErrorCodeSelectPosition);
}

TEST_F(SwitchTest, OfflineRelaysSwitchAtOnceAndAServoSwitchStaysOff) {
    root.offline = true;
    Boot();
    Put("Main", 1);
    EXPECT_EQ(On("Main"), 1);
    Put("Pol", 1);
    EXPECT_EQ(On("Pol"), 0);
    for (const auto& call : relays.Calls())
        EXPECT_EQ(call.rfind("send CK", 0), std::string::npos) << call;
}

TEST_F(SwitchTest, TheCollectionObjectReportsSwitchingAsAMisuse) {
    Boot();
    auto collection = Dispatch(family.get());
    EXPECT_EQ(platform::call<ISwitch::bOn>(collection).valueOr(-99), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CSwitchColl::ReadPosition()"));
    ASSERT_TRUE(platform::put<ISwitch::bOn>(collection, std::int16_t{1}).ok());
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CSwitchColl::SelectPosition()"));
}

} // namespace
} // namespace mavik
