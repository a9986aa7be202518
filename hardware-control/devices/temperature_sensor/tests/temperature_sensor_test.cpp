// Temperature sensors: the CAN, ALMEMO and user-port readings, the columns of old and new
// databases, polling at the interval with its history, and dummy readings.
#include <hardware-control/devices/temperature_sensor/temperature_sensor.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_almemo.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_can.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/fake_dac_channel.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::Variant;

constexpr const char* kTemperatureSensorRows = R"sql(
DELETE FROM "Mavik Temperature Sensors";
INSERT INTO "Mavik Temperature Sensors" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Manual", "Temperature Limit", "Update Interval", "a0", "a1", "a2") VALUES
  ('Apd', 'APD Temperature Sensor', 'connected', 'on request', 'CANO', 0, 40, 0.003472222222222222, 0, 0, 0),
  ('Polled', 'APD Temperature Sensor', 'connected', 'polled', 'CANP', 1, 35, 0.003472222222222222, 0, 0, 0),
  ('Room', 'ALMEMO Sensor', 'connected', 'instrument', 'COM4', 0, 30, 0.041666666666666664, 0, 0, 0),
  ('Port', 'Userport Sensor', 'connected', 'user port', 'DAC900', 0, 50, 0.003472222222222222, 1.0, 2.0, 3.0),
  ('Lost', 'APD Temperature Sensor', 'connected', 'no link', 'CANX', 0, 40, 0.003472222222222222, 0, 0, 0),
  ('Nulled', 'APD Temperature Sensor', 'connected', 'null link', 'NULL', 0, 40, 0.003472222222222222, 0, 0, 0);
)sql";

constexpr double kCelsiusOf102 = (2.0 - 1.375) * 400.0 / 9.0;

class TemperatureSensorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kTemperatureSensorRows);
        apd.Script("Ct8\r", {"102"});
        polled.Script("Ct8\r", {"102"});
        room.Script("P15", {"ALMEMO 2590-4S"});
        room.Script("p", {"01: 23.4 C"});
    }

    void Boot() {
        family = platform::makeCom<CTemperatureSensorOle>();
        family->SetClock(&clock);
        root.AddCollection(CTemperatureSensorColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        for (auto* link : {&apd, &polled, &room})
            link->ClearCalls();
    }

    CTemperatureSensor* Item(std::string_view name) {
        return dynamic_cast<CTemperatureSensor*>(
            root.FindObject(CTemperatureSensorColl::kTable, name));
    }
    double Read(std::string_view name) {
        Variant value(0.0);
        auto result = platform::callMethod(platform::ComPtr<platform::IDispatch>(Item(name)), 11,
                                           Variant::byRef(value));
        EXPECT_TRUE(result && result->integerValue() == 1) << name;
        return value.realValue();
    }

    platform::ManualClock clock{0, 10'000'000};
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& apd = root.AddLink("CANO", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& polled = root.AddLink("CANP", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& room = root.AddLink("COM4", hwtype::kSerialPort);
    test_support::FakeDeviceLink& nullLink = root.AddLink("NULL", hwtype::kNull);
    platform::ComPtr<CTemperatureSensorOle> family;
};

TEST(TemperatureConversions, RawCanReadingsAndAlmemoAnswersGiveDegrees) {
    EXPECT_NEAR(CCmdTemperatureSensorCan::CelsiusOfRaw(102), 27.78, 0.005);
    EXPECT_NEAR(CCmdTemperatureSensorCan::CelsiusOfRaw(0), -61.11, 0.005);
    struct Case {
        const char* answer;
        double celsius;
    };
    for (const Case& c : {Case{"01: 23.4 C", 23.4}, Case{"T 23.4", 23.4}, Case{"T -5.5 C", -5.5},
                          Case{"T 1E-400 C", 0.0}, // too small for a double: no infinity
                          Case{"23.4", 0.0}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_DOUBLE_EQ(CCmdTemperatureSensorALMEMO::TemperatureOfAnswer(c.answer), c.celsius);
    }
}

TEST(TemperatureConversions, TheUpdateIntervalIsTheStoredTimeOfDayInSeconds) {
    EXPECT_EQ(CTemperatureSensor::SecondsOfTime(5.0 / 1440.0), 300);
    EXPECT_EQ(CTemperatureSensor::SecondsOfTime(1.0 / 24.0 + 2.0 / 1440.0 + 3.0 / 86400.0), 3723);
    EXPECT_EQ(CTemperatureSensor::SecondsOfTime(0.0), 0);
}

TEST_F(TemperatureSensorTest, EachKindReadsThroughItsOwnCommands) {
    Boot();
    auto port = platform::makeCom<test_support::FakeDacChannel>("DAC900");
    port->readBack = 2.0;
    root.AddObject("Mavik DACs", "DAC900", port.get());

    EXPECT_NEAR(Read("Apd"), kCelsiusOf102, 1e-9);
    EXPECT_DOUBLE_EQ(Read("Room"), 23.4);
    EXPECT_DOUBLE_EQ(Read("Port"), 1.0 + 2.0 * 2.0 + 3.0 * 4.0);
    EXPECT_EQ(apd.Commands(), Commands{"query Ct8\r"});
    EXPECT_EQ(room.Commands(), Commands{"query p to 3"});

    double limit = 0.0;
    EXPECT_TRUE(Item("Room")->GetTemperatureLimit(limit));
    EXPECT_EQ(limit, 30.0);
    EXPECT_EQ(Item("Room")->GetIntervalSeconds(), 3600);
    EXPECT_EQ(Item("Apd")->GetIntervalSeconds(), 300);
}

TEST_F(TemperatureSensorTest, StartUpIdentifiesTheInstrumentAndReportsUnusableLinks) {
    Boot();
    for (const char* name : {"Apd", "Polled", "Room", "Port"})
        EXPECT_EQ(Item(name)->GetStatusCode(), eStatusCodeConnected) << name;
    EXPECT_TRUE(root.Reported("CANX: Interface not found"));
    EXPECT_EQ(Item("Lost")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_TRUE(root.Reported("no Interface"));
    EXPECT_EQ(Item("Nulled")->GetCommandSet(), nullptr);
    EXPECT_TRUE(nullLink.Commands().empty());
}

TEST_F(TemperatureSensorTest, SensorsThatCannotBeReadAtStartAreInaccessible) {
    apd.SetStatusText("inaccessible");
    room.Script("P15", {"other instrument"});
    polled.Fail("Ct8\r");
    Boot();
    EXPECT_EQ(Item("Apd")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(Item("Room")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    EXPECT_TRUE(apd.Commands().empty());
    // The polled sensor is connected but its first reading failed: never polled.
    EXPECT_EQ(Item("Polled")->GetStatusCode(), eStatusCodeConnected);
    ASSERT_FALSE(root.posted().empty());
    EXPECT_EQ(root.posted().back().text, "Can't read temperature");
    EXPECT_FALSE(root.listed(*Item("Polled")));
}

TEST_F(TemperatureSensorTest, AnErrorAnswerIsReportedAndKeepsTheLastTemperature) {
    Boot();
    EXPECT_NEAR(Read("Apd"), kCelsiusOf102, 1e-9);
    apd.Script("Ct8\r", {"Error"});
    double value = 0.0;
    EXPECT_FALSE(Item("Apd")->GetTemperature(value));
    EXPECT_NEAR(value, kCelsiusOf102, 1e-9);
    EXPECT_TRUE(root.Reported("No answer from: Ct8"));
    EXPECT_EQ(Item("Apd")->GetCommandSet()->GetLastErrorCode(), eErrorCodeNoAnswer);
}

TEST_F(TemperatureSensorTest, AUserPortSensorWithoutItsInputReadsZeroWithoutError) {
    Boot();
    root.clearReports();
    EXPECT_DOUBLE_EQ(Read("Port"), 0.0);
    EXPECT_TRUE(root.reports().empty());
    // The inputs are made after the sensors at boot: a later reading finds its input.
    auto port = platform::makeCom<test_support::FakeDacChannel>("DAC900");
    port->readBack = 1.0;
    root.AddObject("Mavik DACs", "DAC900", port.get());
    EXPECT_DOUBLE_EQ(Read("Port"), 6.0);
}

TEST_F(TemperatureSensorTest, APolledSensorIsReadOncePerIntervalAndKeepsAHistory) {
    Boot();
    CTemperatureSensor* sensor = Item("Polled");
    ASSERT_TRUE(root.listed(*sensor));
    // Ten minutes of update passes, 150 ms apart.
    for (int pass = 0; pass <= 4000; ++pass) {
        sensor->Update();
        clock.advance(150);
    }
    EXPECT_EQ(polled.Commands(), Commands(3, "query Ct8\r"));
    // Asking does not read: the update thread owns the readings.
    EXPECT_NEAR(Read("Polled"), kCelsiusOf102, 1e-9);
    EXPECT_EQ(polled.Commands().size(), 3u);

    polled.Fail("Ct8\r");
    clock.advance(300'000);
    sensor->Update();
    ASSERT_FALSE(root.posted().empty());
    EXPECT_EQ(root.posted().back().id, 232u);
    EXPECT_NEAR(Read("Polled"), kCelsiusOf102, 1e-9);

    const auto history = sensor->GetHistory();
    EXPECT_EQ(history[0], 0.0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(history[static_cast<std::size_t>(i)], kCelsiusOf102, 1e-9);
    EXPECT_EQ(history[4], 0.0);

    auto vector = platform::callMethod(platform::ComPtr<platform::IDispatch>(sensor), 12);
    ASSERT_TRUE(vector && vector->isArray());
    const platform::SafeArray* array = vector->array();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->elementType(), platform::VarType::R8);
    ASSERT_EQ(array->elementCount(), 40u);
    EXPECT_NEAR(array->at(1).realValue(), kCelsiusOf102, 1e-9);
}

TEST_F(TemperatureSensorTest, OldDatabasesGiveTheDefaultIntervalAndCalibrationOnly) {
    root.information.databaseVersion = 2.5;
    Boot();
    CTemperatureSensor* port = Item("Port");
    EXPECT_EQ(port->GetIntervalSeconds(), 300);
    EXPECT_EQ(port->GetCalibration().a0, 25.0);
    EXPECT_EQ(port->GetCalibration().a1, 4.0);
    EXPECT_EQ(port->GetCalibration().a2, 0.0);
    // Polling and the limit are columns of every version.
    EXPECT_TRUE(Item("Polled")->IsControlManual());
    double limit = 0.0;
    EXPECT_TRUE(Item("Polled")->GetTemperatureLimit(limit));
    EXPECT_EQ(limit, 35.0);
}

TEST_F(TemperatureSensorTest, DummySensorsReadTwentyDegreesWithoutCommands) {
    root.offline = true;
    Boot();
    for (const char* name : {"Apd", "Room", "Port"})
        EXPECT_DOUBLE_EQ(Read(name), 20.0) << name;
    for (auto* link : {&apd, &room})
        EXPECT_TRUE(link->Commands().empty());
    auto reboot = platform::callMethod(platform::ComPtr<platform::IDispatch>(family.get()), 4);
    ASSERT_TRUE(reboot);
    EXPECT_EQ(reboot->integerValue(), 0);
}

} // namespace
} // namespace mavik
