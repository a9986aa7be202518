// The laser dialogs' models on a fake laser set: what the list and the details show for each
// kind of laser, the writes of the slider and of the modify dialog, the events that redraw, and
// the recording's laser entries kept in line with the lasers of their names.
#include <automation/macro-host/dialogs/laser_control_model.h>
#include <automation/macro-host/dialogs/laser_modify_model.h>
#include <automation/macro-host/dialogs/tests/fake_laser_hardware.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using test_support::LaserValues;
using test_support::Writes;

// Drives the laser control and laser modify models against fakes whose property puts land as text
// in one shared list, so a test compares exactly what was written and in which order. Three sample
// lasers stand for the percent, uncontrolled and pumped kinds, and tests alter them for edge
// cases. The fixture joins hardware, recording and root; the modify tests add an AOM driver on
// top. Opening or showing a model can itself write, so tests often clear the list before the step
// they examine.
constexpr std::int32_t kLaserEvent = enumPropertyEvent::ePropertyEventLaser;

// A percent laser at 50, above its minimum of 10. The test that wants the power raised lowers it
// to 4 first.
LaserValues Argon() {
    LaserValues v;
    v.name = "Argon";
    v.lines = {488, 514};
    v.powerBits = laser_power::kChangeablePercent | laser_power::kBandwidthAccessible;
    v.maximumPower = 25.4;
    v.tubeCurrent = 6.25;
    v.minPowerPercent = 10;
    v.totalPowerPerc = 50;
    v.bandWidth = 2.5;
    v.state = eLaserOn;
    return v;
}

// Sets no power bits, which is why it gets no slider, and leaves the state at its default, which
// the tests see as off.
LaserValues Fixed() {
    LaserValues v;
    v.name = "HeNe";
    v.lines = {633};
    v.maximumPower = 5;
    v.wavelengthChangeable = 1;
    return v;
}

// The set power of 400 lies under the minimum of 1000, so the slider has to raise it; the actual
// 1234 differs from it, which shows which of the two the details display.
LaserValues Pump() {
    LaserValues v;
    v.name = "Pumped";
    v.lines = {800};
    v.powerBits = laser_power::kPumpAccessible | laser_power::kPumpChangeableMilliWatt;
    v.totalPowermWatt = 950;
    v.minPumpPowermWatt = 1000;
    v.maxPumpPowermWatt = 3000;
    v.pumpPowermWatt = 400;
    v.actualPumpPowermWatt = 1234;
    return v;
}

class LaserModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->hardware = &driver;
        root->recording = recording;
    }
    // Gives a fresh model at each call; selection and shown laser live in the model, so a test
    // that goes through several steps keeps one in a variable.
    CLaserControlModel Model(bool withScanningUnit = true) {
        return CLaserControlModel(&driver, root, withScanningUnit);
    }
    // Comes first among the members because driver and writes below are initialised from it.
    platform::ComPtr<test_support::FakeLaserHardware> hardware =
        platform::makeCom<test_support::FakeLaserHardware>();
    CDispatchDriver<HardwareFace> driver{hardware};
    platform::ComPtr<test_support::FakeLaserRecording> recording =
        platform::makeCom<test_support::FakeLaserRecording>();
    std::shared_ptr<test_support::TestRoot> root = std::make_shared<test_support::TestRoot>();
    // An alias of the fake's own list and not a copy, so clearing it here clears what the lasers
    // and entries write to.
    Writes& writes = hardware->writes;
};

TEST_F(LaserModelsTest, ListLinesNameTheLaserItsLinesAndItsStateOrMaximumPower) {
    hardware->AddLaser(Argon());
    LaserValues fixed = Fixed();
    fixed.state = eLaserStandby;
    hardware->AddLaser(fixed);
    LaserValues none = Fixed();
    none.name = "Dark";
    none.lines = {};
    hardware->AddLaser(none);
    CLaserControlModel model = Model();
    // A laser without lines loses the tab and the numbers but keeps the unit, hence Dark nm.
    EXPECT_EQ(model.ListLines(),
              (std::vector<std::string>{" Argon\t488, 514 nm\tOn", " HeNe\t633 nm\tStdby",
                                        " Dark nm\tOff"}));
    EXPECT_EQ(model.CompactListLines(),
              (std::vector<std::string>{" Argon\t488, 514 nm\t25 mW", " HeNe\t633 nm\t5 mW",
                                        " Dark nm\t5 mW"}));
    // A selection past the last laser falls back to the first.
    model.Select(3);
    (void)model.ListLines();
    EXPECT_EQ(model.SelectedIndex(), 0);
}

TEST_F(LaserModelsTest, APercentLaserShowsItsLinesBandwidthTubeCurrentAndIsRaisedToItsMinimum) {
    LaserValues argon = Argon();
    argon.totalPowerPerc = 4;
    hardware->AddLaser(argon);
    CLaserControlModel model = Model();
    const auto d = model.Details();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "Argon");
    EXPECT_EQ(model.ShownName(), "Argon");
    EXPECT_EQ(d->maximumPower, "25.4 mW");
    EXPECT_EQ(d->wavelengths, "488, 514 nm / 2.5 nm");
    EXPECT_TRUE(d->standbyShown);
    EXPECT_TRUE(d->tubeCurrentShown);
    // 6.25 sits exactly between two tenths and comes out as the even one, 6.2 and not 6.3.
    EXPECT_EQ(d->tubeCurrent, "6.2 A");
    EXPECT_FALSE(d->pumpPowerShown);
    EXPECT_EQ(d->state, eLaserOn);
    // Written by Details itself: 4 is under the minimum of 10, so asking for the details is enough
    // to change the laser.
    EXPECT_EQ(writes, (Writes{"Argon.dTotalPowerPerc=10"}));
    EXPECT_EQ(d->slider.mode, LaserSliderMode::Percent);
    EXPECT_DOUBLE_EQ(d->slider.lower, 10);
    EXPECT_DOUBLE_EQ(d->slider.upper, 100);
    EXPECT_DOUBLE_EQ(d->slider.position, 10);
    EXPECT_DOUBLE_EQ(d->slider.fineStep, 1);
    EXPECT_DOUBLE_EQ(d->slider.smallStep, 5);
    EXPECT_DOUBLE_EQ(d->slider.largeStep, 10);
}

TEST_F(LaserModelsTest, ALaserWithoutPowerControlHasNoSliderAndModifyTakesTheStandbyPlace) {
    hardware->AddLaser(Fixed());
    const auto d = Model().Details();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->slider.mode, LaserSliderMode::None);
    EXPECT_FALSE(d->standbyShown);
    EXPECT_TRUE(d->modifyShown);
    EXPECT_FALSE(d->tubeCurrentShown);
    EXPECT_FALSE(d->pumpPowerShown);
    EXPECT_EQ(d->maximumPower, "5.0 mW");
    EXPECT_EQ(d->state, eLaserOff);
    EXPECT_TRUE(writes.empty());
}

TEST_F(LaserModelsTest, APumpLaserShowsWattsAndItsSliderWritesMilliwatts) {
    hardware->AddLaser(Pump());
    CLaserControlModel model = Model();
    const auto d = model.Details();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->pumpPowerShown);
    EXPECT_EQ(d->pumpPower, "1.2 W");
    EXPECT_FALSE(d->tubeCurrentShown);
    EXPECT_EQ(d->maximumPower, "950.0 mW"); // the total power of a pump laser
    EXPECT_EQ(d->slider.mode, LaserSliderMode::PumpWatt);
    EXPECT_DOUBLE_EQ(d->slider.lower, 1.0);
    EXPECT_DOUBLE_EQ(d->slider.upper, 3.0);
    EXPECT_DOUBLE_EQ(d->slider.position, 1.0); // 400 mW raised to the 1000 mW minimum
    // With a range of 3.0 - 1.0 = 2.0 W the steps are 1, 5 and 10 percent of it, while the percent
    // laser steps by whole 1, 5 and 10.
    EXPECT_DOUBLE_EQ(d->slider.fineStep, 0.02);
    EXPECT_DOUBLE_EQ(d->slider.smallStep, 0.1);
    EXPECT_DOUBLE_EQ(d->slider.largeStep, 0.2);
    writes.clear();
    model.SliderChosen(1.5);
    EXPECT_EQ(writes, (Writes{"Pumped.dPumpPowermWatt=1500"}));
}

TEST_F(LaserModelsTest, AMilliwattLaserSlidesBetweenItsMinimumAndMaximumPower) {
    LaserValues v = Fixed();
    v.powerBits = laser_power::kChangeableMilliWatt;
    v.minPowermWatt = 1;
    v.maximumPower = 21;
    v.totalPowermWatt = 0.5;
    hardware->AddLaser(v);
    CLaserControlModel model = Model();
    const auto d = model.Details();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->slider.mode, LaserSliderMode::MilliWatt);
    EXPECT_DOUBLE_EQ(d->slider.lower, 1);
    EXPECT_DOUBLE_EQ(d->slider.upper, 21);
    EXPECT_DOUBLE_EQ(d->slider.position, 1);
    // 5 percent of the range of 21 - 1 = 20.
    EXPECT_DOUBLE_EQ(d->slider.smallStep, 1);
    writes.clear();
    model.SliderChosen(12);
    EXPECT_EQ(writes, (Writes{"HeNe.dTotalPowermWatt=12"}));
}

TEST_F(LaserModelsTest, EventsRedrawTheDetailsOfTheShownLaserAndTheListForAnySwitch) {
    hardware->AddLaser(Argon());
    hardware->AddLaser(Fixed());
    CLaserControlModel model = Model();
    (void)model.Details();
    struct Row {
        std::int32_t eventNr;
        const char* name;
        std::int32_t property;
        LaserEventReaction reaction;
    };
    // Argon is the shown laser, being the first. Its properties 1, 4 and 6 redraw the details, 3
    // redraws the list even when it names HeNe, and 7 or a different event number does nothing.
    const Row rows[] = {
        {kLaserEvent, "Argon", 1, LaserEventReaction::Details},
        {kLaserEvent, "Argon", 4, LaserEventReaction::Details},
        {kLaserEvent, "Argon", 6, LaserEventReaction::Details},
        {kLaserEvent, "HeNe", 1, LaserEventReaction::None},
        {kLaserEvent, "argon", 5, LaserEventReaction::None}, // the name matches exactly
        {kLaserEvent, "HeNe", 3, LaserEventReaction::List},
        {kLaserEvent, "Argon", 7, LaserEventReaction::None},
        {enumPropertyEvent::ePropertyEventLamps, "Argon", 1, LaserEventReaction::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.property));
        EXPECT_EQ(model.OnPropertyEvent(row.eventNr, row.name, row.property), row.reaction);
    }
}

TEST_F(LaserModelsTest, ThePowerOfTheShownLaserGoesToTheRecordingEntryOfItsName) {
    hardware->AddLaser(Argon());
    hardware->AddLaser(Fixed());
    // The recording lists its lasers in another order, and one the hardware lacks.
    auto& fixed = recording->AddEntry("HeNe", writes);
    auto& argon = recording->AddEntry("Argon", writes);
    auto& other = recording->AddEntry("Krypton", writes);
    CLaserControlModel model = Model();
    (void)model.Details();
    writes.clear();
    EXPECT_EQ(model.OnPropertyEvent(kLaserEvent, "Argon", 2), LaserEventReaction::Details);
    // Maximum times percent: 25.4 * 50 * 0.01 = 12.7. Argon is the first laser but the second
    // entry, so a match by index would put this in the wrong place.
    EXPECT_DOUBLE_EQ(argon.power, 25.4 * 50 * 0.01);
    EXPECT_DOUBLE_EQ(fixed.power, 5); // a laser without power control: its maximum
    EXPECT_DOUBLE_EQ(other.power, 0);
    EXPECT_EQ(other.acquire, 0);
    // A power event of another laser passes nothing.
    writes.clear();
    EXPECT_EQ(model.OnPropertyEvent(kLaserEvent, "HeNe", 2), LaserEventReaction::None);
    EXPECT_TRUE(writes.empty());
}

TEST_F(LaserModelsTest, ASwitchedLaserSetsTheAcquireOfItsOwnEntryAnnouncedFirst) {
    hardware->AddLaser(Argon()); // on
    hardware->AddLaser(Fixed()); // off
    auto& fixed = recording->AddEntry("HeNe", writes);
    auto& argon = recording->AddEntry("Argon", writes);
    // Starts unlike the laser's state, so that the change to 0 has something to write.
    fixed.acquire = -1;
    CLaserControlModel model = Model();
    writes.clear();
    EXPECT_EQ(model.OnPropertyEvent(kLaserEvent, "HeNe", 3), LaserEventReaction::List);
    // Both entries are brought in line although the event names HeNe alone, and in the order of
    // the recording, not of the hardware.
    EXPECT_EQ(writes, (Writes{"entry HeNe.Acquire=0", "entry Argon.Acquire=-1"}));
    EXPECT_EQ(argon.acquire, -1);
    // Each change was announced as "LaserAcquire" before it was written.
    const auto& announced = root->Announced();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0].ObjectName, "LaserAcquire");
    EXPECT_EQ(announced[0].EventNr, enumPropertyEvent::ePropertyEventKyr7Vba);
    EXPECT_EQ(announced[0].PropertyNr, 3);
    // 99 is neither 0 nor -1, so a parameter that fails to convert cannot pass for the expected
    // value.
    EXPECT_EQ(announced[0].Param.toI4().valueOr(99), 0);

    // Without a laser-scanning unit the recording is left alone.
    writes.clear();
    // The laser is on now while its entry still has 0, so a model with the scanning unit would
    // have something to write.
    hardware->lasers->items[1]->values.state = eLaserOn;
    CLaserControlModel plain = Model(false);
    (void)plain.OnPropertyEvent(kLaserEvent, "HeNe", 3);
    EXPECT_TRUE(writes.empty());
}

TEST_F(LaserModelsTest, TheStateButtonsWriteTheStateOfTheSelectedLaser) {
    hardware->AddLaser(Argon());
    hardware->AddLaser(Fixed());
    CLaserControlModel model = Model();
    model.Select(1);
    for (const std::int32_t state : {eLaserStandby, eLaserOff, eLaserOn})
        model.ChooseState(state);
    // The numbers are the state values in the order chosen: standby 2, off 0, on 1.
    EXPECT_EQ(writes, (Writes{"HeNe.lState=2", "HeNe.lState=0", "HeNe.lState=1"}));
}

class LaserModifyTest : public LaserModelsTest {
protected:
    // Replaces the base SetUp, so it has to call it, or the root would have neither hardware nor
    // recording.
    void SetUp() override {
        LaserModelsTest::SetUp();
        hardware->AddDriver({});
    }
};

TEST_F(LaserModifyTest, OpeningTunesToTheWavelengthAndDarkensTheDriver) {
    CLaserModifyModel model(&driver);
    ASSERT_TRUE(model.Open());
    // The frequency is the wavelength divided by ten, 633 to 63.3, and the power goes to 0 after
    // it.
    EXPECT_EQ(writes, (Writes{"AOM.DriverFrequency=63.3", "AOM.DriverPower=0"}));
    EXPECT_EQ(model.Wavelength(), 633);
    EXPECT_DOUBLE_EQ(model.Frequency(), 80.0); // the starting frequency is shown
    writes.clear();
    // The slider gives an offset from the starting 80 and not from the tuned 63.3: 80 + 1.5 =
    // 81.5.
    model.SliderMoved(1.5);
    EXPECT_EQ(writes, (Writes{"AOM.DriverFrequency=81.5"}));
}

TEST_F(LaserModifyTest, AWavelengthThatIsNoNumberInTheRangeChangesNothing) {
    CLaserModifyModel model(&driver);
    ASSERT_TRUE(model.Open());
    writes.clear();
    // Out of range above and below, a letter inside, empty, a fraction, and one more than a signed
    // 32-bit integer holds.
    for (const char* typed : {"1200", "499", "6x3", "", "633.5", "2147483648"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(model.TypeWavelength(typed));
        EXPECT_EQ(model.Wavelength(), 633);
        // Store refuses the same texts with a message and leaves the model unfinished, so another
        // wavelength can still be typed.
        EXPECT_EQ(model.Store(typed), "Laser wavelength must greater than 500 and lower 1000.");
    }
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(model.Finished());
    EXPECT_TRUE(model.TypeWavelength(" 700 "));
    EXPECT_EQ(writes, (Writes{"AOM.DriverFrequency=70"}));
}

TEST_F(LaserModifyTest, StoreKeepsTheWavelengthAndGivesThePowerBack) {
    CLaserModifyModel model(&driver);
    ASSERT_TRUE(model.Open());
    ASSERT_TRUE(model.TypeWavelength("700"));
    writes.clear();
    EXPECT_EQ(model.Store("700"), std::nullopt);
    // Wavelength and power are put before bStore. The power returns to the 40 it had before Open;
    // the frequency is not put back and stays with the new wavelength.
    EXPECT_EQ(writes, (Writes{"AOM.LaserWavelength=700", "AOM.DriverPower=40", "AOM.bStore"}));
    model.Restore(); // nothing more after Store
    EXPECT_EQ(writes.size(), 3u);
}

TEST_F(LaserModifyTest, EveryOtherWayOutGivesBackFrequencyPowerAndWavelengthOnce) {
    // The values the driver had before Open, which is why Open must read them before it tunes and
    // sets the power to 0.
    const Writes restored{"AOM.DriverFrequency=80", "AOM.DriverPower=40",
                          "AOM.LaserWavelength=633"};
    {
        // The inner block ends the model's life before the check that follows it, so the
        // destructor is covered too.
        CLaserModifyModel cancelled(&driver);
        ASSERT_TRUE(cancelled.Open());
        ASSERT_TRUE(cancelled.TypeWavelength("900"));
        writes.clear();
        cancelled.Restore();
        cancelled.Restore();
        EXPECT_EQ(writes, restored);
    }
    EXPECT_EQ(writes, restored); // and not again when it goes
    writes.clear();
    {
        CLaserModifyModel dropped(&driver); // its window went without Cancel
        ASSERT_TRUE(dropped.Open());
        writes.clear();
    }
    EXPECT_EQ(writes, restored);
}

TEST_F(LaserModifyTest, WithoutADriverNothingOpensOrIsWritten) {
    CLaserModifyModel model(nullptr);
    EXPECT_FALSE(model.Open());
    EXPECT_FALSE(model.TypeWavelength("700"));
    // No message comes back although nothing was stored, so an empty optional alone does not prove
    // a write.
    EXPECT_EQ(model.Store("700"), std::nullopt);
    model.Restore();
    EXPECT_TRUE(writes.empty());
}

} // namespace
} // namespace kyr7vba
