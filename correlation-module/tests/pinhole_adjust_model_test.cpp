// The Pinhole Adjustment dialog's rules against a scripted data server: stored positions as the
// dialog shows them, step moves within the device's limits, automatic adjustments, the reset
// when a collimator is away from its default, the adjustment date, the channel mask and the
// laser check.
#include <correlation-module/pinhole_adjust_model.h>

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/tests/fake_method_database.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fluctor {
namespace {

using platform::Variant;
using test_support::FakeMethodDatabase;
using test_support::FakeObject;
using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;

// The half day matters: the stored date must keep it exactly, while the date text of the fixture
// cuts it off and reads "day 46000".
constexpr double kNow = 46000.5;

// The fixture has two separate beam path objects. `path` is the database entry, and the fake's
// current beam path is the copy held by the measurement parameters. Steps and adjustments are
// expected in both, so tests look at each one separately.
class PinholeAdjust : public ::testing::Test {
protected:
    PinholeAdjust() {
        // Two channels, positions 1 ... 400 (x), 1 ... 300 (y), 1 ... 200 (z), 20 ... 200 µm.
        for (std::int32_t c = 0; c < 2; ++c) {
            // Each row is stored under the channel index, so both channels get the same limits.
            // Diameters are in metres and positions are whole steps.
            const auto set = [&](const platform::MemberInfo& row, Variant v) {
                fake.device->Set(row.id, c, std::move(v));
            };
            set(Device::GetPinholeName, Variant("Pinhole " + std::to_string(c + 1)));
            set(Device::GetPinholeMinimumDiameter, Variant(0.00002));
            set(Device::GetPinholeMaximumDiameter, Variant(0.0005)); // capped at 200 µm
            set(Device::GetPinholeMinimumPositionX, Variant(std::int32_t{1}));
            set(Device::GetPinholeMaximumPositionX, Variant(std::int32_t{400}));
            set(Device::GetPinholeMinimumPositionY, Variant(std::int32_t{1}));
            set(Device::GetPinholeMaximumPositionY, Variant(std::int32_t{300}));
            set(Device::GetPinholeMinimumPositionZ, Variant(std::int32_t{1}));
            set(Device::GetPinholeMaximumPositionZ, Variant(std::int32_t{200}));
        }
        fake.device->Set(Device::IsCollimatorVis.id, Variant(true));
        fake.device->Set(Device::GetCollimatorDefaultPositionVis.id, Variant(std::int32_t{120}));
        fake.device->methods[Device::GetLaserNameForWavelength.id] = [](std::span<Variant> a) {
            // The beam path gives wavelengths in metres. The product for 488e-9 may fall just
            // beside 488, so it is rounded before the cast, which would otherwise cut it to 487.
            const double nm = a[0].deref().toR8().valueOr(0) * 1e9;
            return Variant(nm > 0 ? "Line " + std::to_string(static_cast<int>(std::lround(nm)))
                                  : std::string());
        };
        // Only one name at a time can be unavailable, and likewise only one switched off. Both
        // strings are read at each call, so a test may change them between actions.
        fake.device->methods[Device::IsLaserAvailable.id] = [this](std::span<Variant> a) {
            return Variant(a[0].deref().toString().valueOr("") != unavailable);
        };
        fake.device->methods[Device::IsLaserOn.id] = [this](std::span<Variant> a) {
            return Variant(a[0].deref().toString().valueOr("") != off);
        };
        // The measurement parameters keep a copy of the beam path chosen for them.
        fake.current->methods[Parameters::SetBeamPath.id] = [this](std::span<Variant> a) {
            const auto chosen = a[0].deref().toDispatch().valueOr(nullptr);
            // The values are copied, not shared. After this, a change to the database entry does
            // not reach the parameters until the beam path is sent again, which is what lets the
            // tests tell the two apart.
            if (auto* entry = dynamic_cast<FakeObject*>(chosen.get()))
                fake.currentBeamPath->values = entry->values;
            return Variant(std::int16_t{-1});
        };
        // The data server's adjustment leaves its result in the parameters' beam path.
        const auto adjust = [this](const platform::MemberInfo& axis) {
            return [this, &axis](std::span<Variant> a) {
                // The channel is recorded even if the adjustment then fails. A value of -1
                // therefore means that the server was never asked.
                adjustedChannel = a[0].deref().toI4().valueOr(-1);
                if (!adjustSucceeds)
                    return Variant(std::int16_t{0});
                // Only the adjusted axis changes, in the parameters' copy. The database entry gets
                // the result only if the model reads it back and stores it.
                fake.currentBeamPath->Set(axis.id, adjustedChannel, Variant(found));
                return Variant(std::int16_t{-1});
            };
        };
        fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustX.id] =
            adjust(BeamPath::DetectorPinholePositionX);
        fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustZ.id] =
            adjust(BeamPath::DetectorPinholePositionZ);

        path = fake.AddBeamPath("Green Red");
        path->Set(BeamPath::AttenuatorCount.id, Variant(std::int32_t{2}));
        path->Set(BeamPath::AttenuatorWavelength.id, 0, Variant(488e-9));
        path->Set(BeamPath::AttenuatorWavelength.id, 1, Variant(633e-9));
        path->Set(BeamPath::AttenuatorRelativePower.id, 0, Variant(0.5));
        path->Set(BeamPath::AttenuatorRelativePower.id, 1, Variant(0.25));
        path->Set(BeamPath::AttenuatorAcquire.id, 0, Variant(true));
        path->Set(BeamPath::AttenuatorAcquire.id, 1, Variant(true));
        path->Set(BeamPath::BeamSplitterCount.id, Variant(std::int32_t{2}));
        // The trailing blanks are deliberate: the view has to show this name without them.
        path->Set(BeamPath::BeamSplitterFilterName.id, 0, Variant("Main 1  "));
        path->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant("Split 560"));
        path->Set(BeamPath::DetectorCount.id, Variant(std::int32_t{2}));
        // The single collimator stands at 120, the device's default, so no reset is due unless a
        // test moves it.
        path->Set(BeamPath::CollimatorCount.id, Variant(std::int32_t{1}));
        path->Set(BeamPath::CollimatorPosition.id, 0, Variant(std::int32_t{120}));
        for (std::int32_t c = 0; c < 2; ++c) {
            path->Set(BeamPath::DetectorPinholeDiameter.id, c, Variant(0.00007));
            // Channel 1 starts at 100, 150, 90 and channel 2 at 101, 150, 90. All are positive and
            // within range, so both channels count as adjusted, and the different x values show
            // which channel was written.
            SetStored(c, 100 + c, 150, 90);
        }
    }
    void SetStored(std::int32_t c, double x, double y, double z) {
        path->Set(BeamPath::DetectorPinholePositionX.id, c, Variant(x));
        path->Set(BeamPath::DetectorPinholePositionY.id, c, Variant(y));
        path->Set(BeamPath::DetectorPinholePositionZ.id, c, Variant(z));
    }
    // This reads the database entry and not the parameters' copy. A missing number becomes NaN,
    // which equals nothing, so the comparison fails instead of passing by chance.
    double Stored(const platform::MemberInfo& row, std::int32_t c) {
        return path->Value(row.id, c).toR8().valueOr(NAN);
    }
    // -1 while no date was written.
    double Date() {
        // A value that is present but not a number gives -2, which keeps it apart from a date that
        // was never written and from a date reset to 0.
        const auto it = path->values.find({BeamPath::PinholeAdjustment.id, FakeObject::kNoIndex});
        return it == path->values.end() ? -1 : it->second.toR8().valueOr(-2);
    }
    // The three calls follow the dialog's start in order. The call log is emptied last, so a test
    // that expects no writes sees only what its own actions caused.
    void Open() {
        model.Open("Green Red");
        model.LoadBeamPath("Green Red");
        model.MarkInitialised();
        path->calls.clear();
    }

    // The members the callbacks write to are declared before the model, so they exist before it
    // and outlive it.
    FakeMethodDatabase fake;
    platform::ComPtr<FakeObject> path;
    std::vector<std::string> messages;
    std::vector<std::string> stores;
    std::string unavailable, off;
    bool adjustSucceeds = true;
    // The default result of 222 fits the x range up to 400 but not the z range up to 200. Tests
    // that adjust z have to set a smaller value.
    double found = 222;
    std::int32_t adjustedChannel = -1;
    // The model gets its message box, store notice, date text and clock as callbacks. With the
    // clock fixed, a written date can be compared exactly.
    CPinholeAdjustModel model{
        *fake.server,
        {[this](std::string_view text) { messages.emplace_back(text); },
         [this](const std::string& name) { stores.push_back(name); },
         [](platform::OleDate d) { return "day " + std::to_string(static_cast<int>(d.value)); },
         [] { return platform::OleDate{kNow}; }}};
};

// There are two stages. The first turns a stored number into a whole position, with 0 for anything
// unusable. The second gives the position to display, using the magnitude of a negative one and
// the middle of the range for 0.
TEST(PinholePositions, StoredPositionsAsTheDialogTakesAndShowsThem) {
    struct Case {
        // A negative value keeps its sign when taken, since the sign marks a position that no
        // longer counts as adjusted. Fractions are cut off, so 120.9 gives 120 and 0.5 gives 0.
        // NaN, infinity and magnitudes beyond 400 are taken as 0 and shown as 200.
        double stored;
        std::int32_t taken, shown;
    } cases[] = {
        {120, 120, 120}, {-120, -120, 120},  {0, 0, 200},    {120.9, 120, 120},
        {NAN, 0, 200},   {INFINITY, 0, 200}, {4000, 0, 200}, {-4000, 0, 200},
        {1e300, 0, 200}, {400, 400, 400},    {0.5, 0, 200},
    };
    for (const Case& c : cases) {
        const std::int32_t taken = SanePosition(c.stored, 1, 400);
        EXPECT_EQ(taken, c.taken) << c.stored;
        EXPECT_EQ(ShownPosition(taken, 1, 400), c.shown) << c.stored;
    }
    // The middle of a range that starts high stays within it.
    EXPECT_EQ(ShownPosition(0, 0, 99), 50);
    // Half the width of this range is 50, which on its own would lie below the minimum of 300. The
    // lower limit has to be added to reach 350.
    EXPECT_EQ(ShownPosition(0, 300, 400), 350);
    // A device's widest range and the smallest integer do not overflow.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The exact middle is half a step below this value. Adding one to the maximum in 32 bits would
    // overflow, so the sum needs a wider type or another order.
    EXPECT_EQ(ShownPosition(0, 0, kMax), 1 << 30);
    // The magnitude of the smallest integer is one more than the largest, so it cannot be negated
    // in 32 bits. The result is limited to the maximum.
    EXPECT_EQ(ShownPosition(std::numeric_limits<std::int32_t>::min(), 0, kMax), kMax);
}

// Bit 0 stands for channel 1 and bit 1 for channel 2. A splitter uses both, a mirror leaves only
// channel 2, and none or a plate leaves only channel 1.
TEST(PinholePositions, TheMaskFollowsTheDichroic) {
    struct Case {
        std::int32_t channels;
        const char* dichroic;
        int mask;
    } cases[] = {
        {2, "Split 560", 3}, {2, "Mirror", 2},    {2, "None", 1},
        {2, "Plate", 1},     {1, "Split 560", 1}, {1, "Mirror", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinholeChannelMask(c.channels, c.dichroic), c.mask) << c.dichroic;
}

TEST_F(PinholeAdjust, LoadingShowsTheBeamPathAndSendsItToTheMeasurementParameters) {
    // One value of each difficult kind: -120 is shown as 120, 0 as the middle of 1 ... 300, which
    // is 150, and NaN as the middle of 1 ... 200, which is 100.
    SetStored(0, -120, 0, NAN);
    path->Set(BeamPath::DetectorPinholeDiameter.id, 1, Variant(double{NAN}));
    Open();
    const PinholeAdjustView view = model.View();
    EXPECT_EQ(view.position, (std::array<std::int32_t, 3>{120, 150, 100}));
    EXPECT_FALSE(model.ChannelRecord(0).Adjusted()) << "-120 counts as not adjusted";
    EXPECT_EQ(view.mainSplitter, "Main 1");
    EXPECT_EQ(view.laserText[0], "488 nm");
    EXPECT_EQ(view.laserText[1], "633 nm");
    // The stored 0.00007 m is shown as 70 µm. The device's maximum of 500 µm is cut to 200.
    EXPECT_DOUBLE_EQ(view.diameter, 70);
    EXPECT_DOUBLE_EQ(view.diameterMax, 200);
    EXPECT_EQ(view.mask, 3);
    EXPECT_TRUE(view.actionsEnabled);
    EXPECT_TRUE(view.channel1Note);
    EXPECT_EQ(view.collimatorNote, "");
    // The parameters' copy holds what the dialog shows, never the NaN.
    const auto sent = [&](const platform::MemberInfo& row) {
        return fake.currentBeamPath->Value(row.id, 0).toR8().valueOr(NAN);
    };
    EXPECT_EQ(sent(BeamPath::DetectorPinholePositionX), 120);
    EXPECT_EQ(sent(BeamPath::DetectorPinholePositionZ), 100);
    EXPECT_EQ(fake.currentBeamPath->Value(BeamPath::CollimatorPosition.id, 0).toI4().valueOr(0),
              120);
    // A diameter that is not a number becomes the channel's usual one, also in what is sent.
    model.SelectChannel(1);
    // The constant is in metres and the view in micrometres, hence the factor.
    EXPECT_DOUBLE_EQ(model.View().diameter, kChannel2PinholeDiameter * 1e6);
    EXPECT_DOUBLE_EQ(
        fake.currentBeamPath->Value(BeamPath::DetectorPinholeDiameter.id, 1).toR8().valueOr(NAN),
        kChannel2PinholeDiameter);
}

// Whatever the device reports, the limits must end up between 0 and 200 µm with the minimum no
// greater than the maximum, and the shown diameter must lie between them.
TEST_F(PinholeAdjust, DiameterLimitsTheDeviceCannotMeanAreBroughtIntoRange) {
    struct Case {
        double minimum, maximum;
        double minimumUm, maximumUm;
    } cases[] = {
        {0.00002, 0.0005, 20, 200}, {NAN, 0.0001, 0, 100},        {-1, INFINITY, 0, 0},
        {1e308, 1e308, 200, 200},   {0.00015, 0.00005, 150, 150},
    };
    for (const Case& c : cases) {
        fake.device->Set(Device::GetPinholeMinimumDiameter.id, 0, Variant(c.minimum));
        fake.device->Set(Device::GetPinholeMaximumDiameter.id, 0, Variant(c.maximum));
        Open();
        const PinholeAdjustView view = model.View();
        EXPECT_DOUBLE_EQ(view.diameterMin, c.minimumUm) << c.minimum << " " << c.maximum;
        EXPECT_DOUBLE_EQ(view.diameterMax, c.maximumUm) << c.minimum << " " << c.maximum;
        // The stored diameter is 70 µm, so limits such as 200 to 200 or 0 to 0 force it to move.
        EXPECT_GE(view.diameter, view.diameterMin);
        EXPECT_LE(view.diameter, view.diameterMax);
    }
}

TEST_F(PinholeAdjust, ADichroicMirrorDisablesTheChannelOneControls) {
    path->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant("Mirror"));
    Open();
    EXPECT_EQ(model.Mask(), 2);
    EXPECT_FALSE(model.View().actionsEnabled);
    EXPECT_FALSE(model.View().channel1Note);
    // Position 50 is well within the x range, so the refusal comes from the mask alone.
    EXPECT_FALSE(model.Step(PinholeAxis::X, 50));
    EXPECT_FALSE(model.AutoAdjust(PinholeAdjustKind::X));
    // The automatic adjustment is refused before the server is asked.
    EXPECT_EQ(adjustedChannel, -1);
    model.SelectChannel(1);
    EXPECT_TRUE(model.View().actionsEnabled);
    EXPECT_TRUE(model.View().channel2Note);
}

TEST_F(PinholeAdjust, AStepWithinTheRangeIsSentAndStoredAndOneBeyondChangesNothing) {
    Open();
    // A step goes to the parameters, so the instrument follows, and to the database entry. The
    // store notice is given once with the beam path's name.
    ASSERT_TRUE(model.Step(PinholeAxis::Y, 151));
    EXPECT_EQ(
        fake.currentBeamPath->Value(BeamPath::DetectorPinholePositionY.id, 0).toR8().valueOr(0),
        151);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionY, 0), 151);
    EXPECT_EQ(stores, std::vector<std::string>{"Green Red"});
    path->calls.clear();
    // Positions outside 1 ... 300 are refused and not moved to the nearest limit, so the shown
    // position stays at 151.
    for (const std::int32_t beyond : {0, 301, -5}) {
        EXPECT_FALSE(model.Step(PinholeAxis::Y, beyond)) << beyond;
        EXPECT_EQ(model.Position(PinholeAxis::Y), 151);
    }
    EXPECT_FALSE(model.Step(PinholeAxis::Z, 201));
    EXPECT_TRUE(path->calls.empty()) << "nothing stored";
    EXPECT_EQ(stores.size(), 1u);
}

TEST_F(PinholeAdjust, TheDateIsSetOnlyWhenEveryChannelOfTheMaskIsAdjusted) {
    // A stored 0 means unadjusted. Both channels belong to the mask here, so channel 2 holds back
    // the date however often channel 1 is adjusted.
    SetStored(1, 0, 150, 90); // channel 2 not adjusted in x
    Open();
    ASSERT_TRUE(model.Step(PinholeAxis::X, 101));
    EXPECT_EQ(Date(), -1) << "no date with channel 2 unadjusted";
    EXPECT_EQ(model.View().lastAdjustment, "");
    model.SelectChannel(1);
    // The middle is only what is shown for a missing position. It does not make the channel
    // adjusted until a step confirms a position.
    EXPECT_EQ(model.Position(PinholeAxis::X), 200) << "the middle of 1 ... 400";
    ASSERT_TRUE(model.Step(PinholeAxis::X, 201));
    EXPECT_EQ(Date(), kNow);
    EXPECT_EQ(model.View().lastAdjustment, "day 46000");
}

TEST_F(PinholeAdjust, OnlyTheChannelsOfTheMaskCountForTheDate) {
    // A plate gives mask 1, so the invalid positions of channel 2 no longer matter and one step on
    // channel 1 is enough for the date.
    path->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant("Plate"));
    SetStored(1, -5, -5, -5);
    Open();
    ASSERT_EQ(model.Mask(), 1);
    ASSERT_TRUE(model.Step(PinholeAxis::Z, 91));
    EXPECT_EQ(Date(), kNow);
}

// Positions found with another collimator setting no longer hold. All of them are made invalid by
// turning them negative, the date is cleared, and only then does the new result go in.
TEST_F(PinholeAdjust, AdjustingWithTheCollimatorAwayFromItsDefaultResetsEveryChannelFirst) {
    path->Set(BeamPath::CollimatorPosition.id, 0, Variant(std::int32_t{95}));
    path->Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{45000.0}));
    Open();
    EXPECT_EQ(model.View().collimatorNote, "Collimator - Old: 95,  New: 120");
    EXPECT_EQ(model.View().lastAdjustment, "day 45000");
    ASSERT_FALSE(model.CollimatorsAtDefaults());
    // Trace for channel 1: 100, 150, 90 become -100, -150, -90. The adjustment sets x to 222, and
    // storing the shown values makes the others 150 and 90 again. Channel 2 is not adjusted, so it
    // keeps -101 and -150.
    ASSERT_TRUE(model.AutoAdjust(PinholeAdjustKind::X));
    EXPECT_EQ(adjustedChannel, 0);
    // Channel 1 is stored as its texts show it with the new x; channel 2 stays invalidated.
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionX, 0), 222);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionY, 0), 150);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionZ, 0), 90);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionX, 1), -101);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionY, 1), -150);
    // Channel 2 belongs to the mask and is now invalid, so the date stays at 0, which the view
    // shows as an empty text.
    EXPECT_EQ(Date(), 0.0);
    EXPECT_EQ(model.View().lastAdjustment, "");
    // The collimator's default is stored with the reset. Without that, the next adjustment would
    // find it away from its default and invalidate this result.
    EXPECT_EQ(path->Value(BeamPath::CollimatorPosition.id, 0).toI4().valueOr(0), 120);
    EXPECT_EQ(model.View().collimatorNote, "");
    EXPECT_TRUE(model.CollimatorsAtDefaults());
    EXPECT_EQ(model.View().position, (std::array<std::int32_t, 3>{222, 150, 90}));
}

TEST_F(PinholeAdjust, AnAutomaticZOnAnAdjustedBeamPathKeepsItAdjusted) {
    Open();
    // The value has to fit the z range of 1 ... 200. The collimator is at its default, so nothing
    // is reset, and with both channels adjusted the date is written.
    found = 77;
    ASSERT_TRUE(model.AutoAdjust(PinholeAdjustKind::Z));
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionZ, 0), 77);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionX, 0), 100);
    EXPECT_EQ(Date(), kNow);
}

TEST_F(PinholeAdjust, AFailedOrInsaneAdjustmentLeavesThePositionsAsTheyWere) {
    // The collimator is moved away so that a reset would be due. That reset must wait for a usable
    // result, or a failed attempt would destroy good positions.
    path->Set(BeamPath::CollimatorPosition.id, 0, Variant(std::int32_t{95}));
    Open();
    adjustSucceeds = false;
    EXPECT_FALSE(model.AutoAdjust(PinholeAdjustKind::X));
    adjustSucceeds = true;
    // The server reports success each time, but the value is unusable: not a number, beyond 400,
    // negative, or zero, which stands for unadjusted.
    for (const double bad : {double{NAN}, 5000.0, -3.0, 0.0}) {
        found = bad;
        EXPECT_FALSE(model.AutoAdjust(PinholeAdjustKind::X)) << bad;
    }
    EXPECT_EQ(model.Position(PinholeAxis::X), 100);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionX, 0), 100);
    EXPECT_EQ(Stored(BeamPath::DetectorPinholePositionY, 1), 150) << "no reset either";
    EXPECT_TRUE(stores.empty());
}

TEST_F(PinholeAdjust, TheLaserCheckNamesUnavailableLasersBeforeThoseSwitchedOff) {
    Open();
    // The default result would be outside the z range, and the last row, which expects success,
    // would then fail for the wrong reason.
    found = 80;
    struct Case {
        std::string unavailable, off, message;
    } cases[] = {
        {"Line 633", "Line 488", FcsFormat(IDS_LASER_NOT_AVAILABLE, "Line 633")},
        {"", "Line 488", FcsFormat(IDS_SWITCH_ON_LASER, "Line 488")},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        unavailable = c.unavailable;
        off = c.off;
        messages.clear();
        adjustedChannel = -1;
        EXPECT_EQ(model.AutoAdjust(PinholeAdjustKind::Z), c.message.empty());
        EXPECT_EQ(messages.empty() ? "" : messages.front(), c.message);
        // Channel 0 shows that the server was asked. A value of -1 shows that the laser check
        // ended the action before that.
        EXPECT_EQ(adjustedChannel, c.message.empty() ? 0 : -1) << "the action stops";
    }
}

TEST_F(PinholeAdjust, AChannelWithoutADetectorInTheBeamPathIsNeitherReadNorWritten) {
    // The device still has two channels, but the beam path now has a detector only for the first.
    // The values stored for the second stay in place and must be ignored.
    path->Set(BeamPath::DetectorCount.id, Variant(std::int32_t{1}));
    path->Set(BeamPath::CollimatorCount.id, Variant(std::int32_t{0}));
    // The fixture's entry has to go first. Selecting a beam path copies all its values to the
    // parameters, so the entry would otherwise turn up there without the model having written it.
    path->values.erase({BeamPath::CollimatorPosition.id, 0});
    Open();
    EXPECT_FALSE(model.ChannelRecord(1).Adjusted());
    EXPECT_EQ(model.ChannelRecord(1).position, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_TRUE(fake.currentBeamPath->values.count({BeamPath::CollimatorPosition.id, 0}) == 0)
        << "no collimator entry written where the beam path has none";
    model.SelectChannel(1);
    // The step itself succeeds, since the device has this channel. It just leaves the database
    // entry alone, where x is still the 101 from the fixture.
    EXPECT_TRUE(model.Step(PinholeAxis::X, 10));
    EXPECT_EQ(path->Value(BeamPath::DetectorPinholePositionX.id, 1).toR8().valueOr(0), 101)
        << "the stored value of a channel without a detector stays";
}

TEST_F(PinholeAdjust, ABeamPathGoneFromTheDatabaseStopsStoringSilently) {
    Open();
    // `path` still holds the object, but the model can no longer find it by name. The step must
    // still succeed, with no store notice and no message.
    fake.beamPaths.clear();
    EXPECT_TRUE(model.Step(PinholeAxis::X, 110));
    EXPECT_TRUE(stores.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(PinholeAdjust, ClosingSelectsTheDocumentsBeamPathAgainAndRestoresTheDisplays) {
    // The dialog is opened for one beam path and then shows another. Closing has to go back to the
    // one given to Open, or the parameters would keep the one last looked at.
    fake.AddBeamPath("Blue");
    model.Open("Blue");
    model.LoadBeamPath("Green Red");
    model.MarkInitialised();
    model.Close();
    EXPECT_EQ(fake.currentBeamPath->Value(BeamPath::Name.id).toString().valueOr(""), "Blue");
}

} // namespace
} // namespace fluctor
