// Acousto-optic modulator drivers: the wavelength calibration, the one-letter protocol with its
// prompts, the status answer, and storing a tuned wavelength in the laser, the attenuator and
// the driver.
#include <hardware-control/devices/aom_driver/aom_driver.h>
#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/laser/tests/fake_light_devices.h>
#include <hardware-control/devices/laser/tests/fake_serial_line.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/interface/aom_driver_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using laser_test::FakeLaser;
using laser_test::FakeSerialLine;
using Texts = std::vector<std::string>;

// Runs the drivers against a fake serial line, a fake laser and a manual clock, so the texts sent
// and the time waited can be compared exactly. The fixture registers the devices, and each of its
// tests calls Boot to create the attenuators and then the drivers. Whatever binding should see,
// such as a changed row or another laser, has to be in place before Boot. The last test needs none
// of this and feeds texts straight to the status parser.
constexpr const char* kStatus = "L = 110.500 MHz P=23 PLL LOCKED";

// The model instrument's "AOM1": 90-130 MHz over 1000-700 nm on "COM3", for the laser
// "Short-Pulse Laser" and the attenuator "7".
class AomDriverTest : public ::testing::Test {
protected:
    // The link and the laser are found by name while the driver binds, and its first query needs
    // the status answer, so all three are set up ahead of Boot.
    void SetUp() override {
        root.AddLink("COM3", line.get());
        root.AddObject("Mavik Lasers", "Short-Pulse Laser", laser.get());
        line->Answer("s", {kStatus});
    }

    // The attenuators come first because the driver looks up its channel while it binds. The clock
    // goes to the collection before the objects are created, so that the reset wait runs on manual
    // time. The plain pointer aom refers to the same object that driver holds.
    void Boot() {
        attenuators = platform::makeCom<CAttenuatorChannels>();
        root.AddCollection(CAttenuatorChannels::kTable, attenuators);
        ASSERT_TRUE(attenuators->CreateObjects());
        drivers = platform::makeCom<CAOMDriverOle>();
        drivers->SetClock(&clock);
        root.AddCollection(CAOMDriverColl::kTable, drivers);
        ASSERT_TRUE(drivers->CreateObjects());
        CKyrObject* item = nullptr;
        ASSERT_TRUE(drivers->ReturnObject("AOM1", item));
        driver = platform::ComPtr<platform::IDispatch>(item);
        aom = dynamic_cast<CAOMDriver*>(item);
    }

    test_support::DeviceTestRoot root;
    platform::ManualClock clock;
    platform::ComPtr<FakeSerialLine> line = platform::makeCom<FakeSerialLine>("COM3");
    platform::ComPtr<FakeLaser> laser =
        platform::makeCom<FakeLaser>("Short-Pulse Laser", std::vector<std::int32_t>{800});
    platform::ComPtr<CAttenuatorChannels> attenuators;
    platform::ComPtr<CAOMDriverOle> drivers;
    platform::ComPtr<platform::IDispatch> driver;
    CAOMDriver* aom = nullptr;
};

TEST_F(AomDriverTest, BindingReadsTheStatusAndLeavesTheDriverConnected) {
    Boot();
    // Binding costs one exchange. The log shows the prompt as its character code, 63 for '?' and
    // 62 for '>', followed by the read timeout.
    EXPECT_EQ(line->Log(), (Texts{"flush", "> s", "< 63 1000"}));
    EXPECT_EQ(aom->GetStatusCode(), eStatusCodeConnected);
    EXPECT_DOUBLE_EQ(platform::call<IAOMDriver::DriverFrequency>(driver).valueOr(0.0), 110.5);
    EXPECT_EQ(platform::call<IAOMDriver::DriverPower>(driver).valueOr(0), 23);
    EXPECT_EQ(platform::call<IAOMDriver::PLLState>(driver).valueOr(-1), 1);
    // This value comes from the fake laser's single line, not from the driver's answer.
    EXPECT_EQ(platform::call<IAOMDriver::LaserWavelength>(driver).valueOr(0), 800);
}

TEST_F(AomDriverTest, FrequencyFollowsTheWavelengthLinearly) {
    Boot();
    // Checking both ends of the row's range pins down the slope and the offset together.
    EXPECT_DOUBLE_EQ(
        platform::call<IAOMDriver::CalculateFrqFromWavelength>(driver, 700.0).valueOr(0), 130.0);
    EXPECT_DOUBLE_EQ(
        platform::call<IAOMDriver::CalculateFrqFromWavelength>(driver, 1000.0).valueOr(0), 90.0);
}

TEST_F(AomDriverTest, EqualWavelengthsKeepTheBuiltInCalibration) {
    // The row must change before Boot, since the driver reads its fields on construction.
    root.Sql(
        R"(UPDATE "Mavik AOM Drivers" SET "Upper Wavelength" = 800, "Lower Wavelength" = 800)");
    Boot();
    // The span is 0, so the built-in coefficients remain: 229.7 - 123.2 = 106.5 MHz.
    EXPECT_DOUBLE_EQ(aom->CalculateFrqFromWavelength(800.0), 229.7 - 0.154 * 800.0);
}

TEST_F(AomDriverTest, IncrementsSendOneDigitAndReadTheAnswerFromItsSecondCharacter) {
    Boot();
    line->Answer("6", {"F111.000"});
    line->Answer("4", {"F110.000"});
    // Four characters is the shortest answer that is accepted. It is read in base 10, so the
    // leading zero does no harm and the power becomes 24.
    line->Answer("8", {"P024"});
    line->Clear();
    EXPECT_DOUBLE_EQ(
        platform::call<IAOMDriver::dIncrementFrequency>(driver, std::int32_t{1}).valueOr(0), 111.0);
    EXPECT_DOUBLE_EQ(
        platform::call<IAOMDriver::dIncrementFrequency>(driver, std::int32_t{0}).valueOr(0), 110.0);
    (void)platform::call<IAOMDriver::dIncrementFrequency>(driver, std::int32_t{-1});
    EXPECT_EQ(platform::call<IAOMDriver::lIncrementPower>(driver, std::int32_t{1}).valueOr(0), 24);
    // The step of -1 sends "4" just as 0 does.
    EXPECT_EQ(line->Sent(), (Texts{"6", "4", "4", "8"}));
}

TEST_F(AomDriverTest, AWriteWalksThePromptsAndParsesTheStatus) {
    Boot();
    // The empty text stands for a prompt with nothing before it, which is enough for the write to
    // go on.
    line->Answer("f", {""});
    line->Answer("95.250\r", {""});
    line->Answer("s", {"L = 95.250 MHz P=23 PLL UNLOCKED"});
    line->Clear();
    ASSERT_TRUE(platform::put<IAOMDriver::DriverFrequency>(driver, 95.25).ok());
    EXPECT_EQ(line->Log(), (Texts{"flush", "> f", "< 62 1000", "flush", "> 95.250\r", "< 63 1000",
                                  "flush", "> s", "< 63 1000"}));
    EXPECT_DOUBLE_EQ(aom->dReadFrequency(), 95.25);
    EXPECT_EQ(platform::call<IAOMDriver::PLLState>(driver).valueOr(-1), 1); // not cached by a read
    // The command set keeps the parsed status, here unlocked, while the driver object still holds
    // the state it took over in Init.
    EXPECT_EQ(aom->GetCommandSet()->Status().pllState, 0);
}

TEST_F(AomDriverTest, ADriverThatDoesNotPromptKeepsThePreviousFrequency) {
    Boot();
    line->Clear();
    // No answer is prepared for "f", so the exchange fails. Neither the value nor the status query
    // follows, and the frequency read while binding comes back.
    EXPECT_DOUBLE_EQ(aom->dWriteFrequency(100.0), 110.5);
    EXPECT_EQ(line->Sent(), Texts{"f"});
}

TEST_F(AomDriverTest, StoringWritesTheLaserTheAttenuatorAndTheDriver) {
    Boot();
    EXPECT_EQ(clock.tickMilliseconds(), 1000); // the driver's reset time after binding
    // The store counts as done only if the answer contains "STR...".
    line->Answer("e", {"STR... done"});
    ASSERT_TRUE(platform::put<IAOMDriver::LaserWavelength>(driver, std::int32_t{820}).ok());
    const std::int64_t before = clock.tickMilliseconds();
    EXPECT_EQ(platform::call<IAOMDriver::bStore>(driver).valueOr(0), 1);
    // This second is the pause between sending "e" and reading its answer.
    EXPECT_EQ(clock.tickMilliseconds() - before, 1000);
    EXPECT_EQ(laser->stored, std::vector<std::int32_t>{820});
    // The attenuator's row now serves 820 nm.
    attenuators->DeleteCollection();
    // Creating the objects anew makes the channel read its wavelength from the row, so the check
    // does not rest on a value left in memory.
    ASSERT_TRUE(attenuators->CreateObjects());
    CKyrObject* item = nullptr;
    ASSERT_TRUE(attenuators->ReturnObject("7", item));
    EXPECT_EQ(dynamic_cast<CAttenuatorChannels*>(item)->GetWavelength(), 820);
}

TEST_F(AomDriverTest, ALaserWithTwoLinesIsNotTuned) {
    auto twoLines =
        platform::makeCom<FakeLaser>("Short-Pulse Laser", std::vector<std::int32_t>{800, 900});
    // Takes the name of the laser from SetUp before Boot, so the driver's lookup meets the one
    // with two lines.
    root.AddObject("Mavik Lasers", "Short-Pulse Laser", twoLines.get());
    Boot();
    EXPECT_TRUE(root.Reported("NLO Laser must have only 1 Wavelength"));
    EXPECT_EQ(aom->lReadLaserWavelength(), 0);
}

TEST(AomStatusAnswer, AnyTextParsesWithoutReadingOutsideIt) {
    struct Case {
        const char* answer;
        CCmdAAMOD1C::StatusParse parse;
        double frequency;
        std::int32_t power;
    };
    // The short texts put a marker at the very start or end. In "LMHz" the number would start at
    // index 4, which is the text's size, so the frequency is 0. In "L MHz P" the text from index 4
    // is "z P", which also reads as 0, and nothing follows the P.
    const Case cases[] = {
        {"L = 110.500 MHz P=23 PLL LOCKED", CCmdAAMOD1C::StatusParse::Complete, 110.5, 23},
        {"", CCmdAAMOD1C::StatusParse::NoFrequency, 0.0, 23},
        {"MHz", CCmdAAMOD1C::StatusParse::NoFrequency, 0.0, 23},
        {"LMHz", CCmdAAMOD1C::StatusParse::NoPower, 0.0, 23},
        {"MHzL", CCmdAAMOD1C::StatusParse::NoPower, 0.0, 23},
        {"L MHz P", CCmdAAMOD1C::StatusParse::NoPower, 0.0, 23},
        {"L = 95 MHz xxP=7", CCmdAAMOD1C::StatusParse::NoPower, 95.0, 23},
        {"L = 95 MHz xxP=7xx", CCmdAAMOD1C::StatusParse::Complete, 95.0, 7},
    };
    for (const Case& c : cases) {
        // A fresh status for each case, so a power of 23 shows that the parser left the default
        // untouched.
        AomStatus status;
        EXPECT_EQ(CCmdAAMOD1C::ParseStatusText(c.answer, status), c.parse) << c.answer;
        EXPECT_DOUBLE_EQ(status.frequency, c.frequency) << c.answer;
        EXPECT_EQ(status.power, c.power) << c.answer;
    }
}

} // namespace
} // namespace mavik
