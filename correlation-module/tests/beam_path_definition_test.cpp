// The Beam Path Definition dialog's rules and its work on a scripted method database and
// device: the laser frame's size, the parts' choices (at most 8), the checks before a save in
// their order, what a save stores for the dichroic kinds, and the names a save may use.
#include <correlation-module/beam_path_definition.h>

#include <correlation-module/tests/fake_method_database.h>

#include <gtest/gtest.h>

#include <string>

namespace fluctor {
namespace {

using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
using platform::Variant;

// For a height of 140 the shift is -20 for each line short of seven: five lines give (7 - 5) * 20
// = 40 upwards, three give 80, which is four sevenths of 140. One and two lines get the same shift
// as three, so the frame never shrinks below the room for three lines.
TEST(BeamPathFrame, FewerThanThreeLinesShrinkByFourSevenths) {
    EXPECT_EQ(LaserFrameBottomShift(140, 2), -80);
    EXPECT_EQ(LaserFrameBottomShift(140, 1), -80);
    EXPECT_EQ(LaserFrameBottomShift(140, 3), -80);
    EXPECT_EQ(LaserFrameBottomShift(140, 5), -40);
    EXPECT_EQ(LaserFrameBottomShift(140, 7), 0);
}

// Fills only the parts and the laser ticks. The channel names and the adjustment keep their
// defaults, so a test that needs them sets them on the returned value. The entries of lines go by
// the index of the device's laser line.
BeamPathSelection Selection(std::string main, std::string dichroic, std::string filter1,
                            std::string filter2, std::vector<bool> lines) {
    BeamPathSelection s;
    s.mainSplitter = std::move(main);
    s.dichroic = std::move(dichroic);
    s.filter1 = std::move(filter1);
    s.filter2 = std::move(filter2);
    s.laserLines = std::move(lines);
    return s;
}

// A selection can break several rules at once, and only the first one is reported. The number of
// laser lines comes first, then main splitter, dichroic, filter 1 and filter 2, and last whether
// the dichroic suits the number of lines. Changing that order changes which message a person sees.
TEST(BeamPathChecks, RefusalsComeInTheirOrderWithTheirControls) {
    struct Case {
        BeamPathSelection selection;
        std::int32_t channels;
        // The missing-part cases expect 0, so 0 is still a refusal; only a negative value here
        // means that no error may come back.
        int control; // -1: valid
        std::string message;
    };
    // Too many lines means more than the channels: two ticks fail with one channel but pass this
    // check with two. One channel needs neither a dichroic nor a second filter. With two channels,
    // Plate and None do without filter 2, and Mirror does without filter 1. Plate refuses two
    // lines, whereas a named dichroic such as DC 488/561 insists on two.
    const Case cases[] = {
        {Selection("M", "D", "F1", "F2", {false, false, false}), 2, 1026,
         "There is no laser line selected."},
        {Selection("M", "D", "F1", "F2", {false, true, true}), 1, 1027,
         "There are too many laser lines selected."},
        {Selection("", "", "", "", {true}), 2, 0, "Please select a Tcv main beam splitter."},
        {Selection("M", "", "", "", {true}), 2, 0, "Please select a Tcv dichroic splitter."},
        {Selection("M", "D", "", "", {true, true}), 2, 0, "Please select a Tcv emission filter1."},
        {Selection("M", "D", "F1", "", {true, true}), 2, 0,
         "Please select a Tcv emission filter2."},
        {Selection("M", "Plate", "F1", "", {true, false}), 2, -1, ""},
        {Selection("M", "None", "F1", "", {false, true}), 2, -1, ""},
        {Selection("M", "Mirror", "", "F2", {true, false}), 2, -1, ""},
        {Selection("M", "", "F1", "", {true}), 1, -1, ""},
        {Selection("M", "DC 488/561", "F1", "F2", {false, true}), 2, 1026,
         "The selected dichroic beam splitter requires two laser lines."},
        {Selection("M", "Plate", "F1", "F2", {false, true, true}), 2, 1027,
         "The selected dichroic beam splitter requires only one laser line."},
        {Selection("M", "DC 488/561", "F1", "F2", {true, true}), 2, -1, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The running number is the only way to tell the cases apart in a failure report, because
        // several share the same parts.
        SCOPED_TRACE("case " + std::to_string(n++));
        const auto error = ValidateBeamPath(c.selection, c.channels);
        if (c.control < 0) {
            // The streamed message is evaluated only when the expectation fails, that is when an
            // error exists, so the empty result is not dereferenced on success.
            EXPECT_FALSE(error) << error->message;
            continue;
        }
        // The two checks below dereference the error, so a missing one has to end the test here.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->controlId, c.control);
        EXPECT_EQ(error->message, c.message);
    }
}

// Gives each test a new database with two laser lines and one collimator. A test reads the device
// from it first and then passes that device to the storing and loading functions.
class BeamPathStore : public ::testing::Test {
protected:
    BeamPathStore() {
        // The wavelengths are in metres. Their order fixes the meaning of the ticks: index 0 is
        // 488 nm and index 1 is 561 nm.
        m_fake.SetLaserLines({488e-9, 561e-9});
        m_fake.device->Set(Device::GetPrimaryBeamSplitterName.id, Variant("Main set"));
        m_fake.device->Set(Device::GetSecondaryBeamSplitterName.id, Variant("Dichroic set"));
        m_fake.device->Set(Device::IsCollimatorVis.id, Variant(true));
        m_fake.device->Set(Device::GetCollimatorNameVis.id, Variant("Vis"));
        // This default position is what a stored beam path is expected to carry as its collimator
        // position.
        m_fake.device->Set(Device::GetCollimatorDefaultPositionVis.id, Variant(std::int32_t{412}));
    }
    test_support::FakeMethodDatabase m_fake;
    // Bound through m_fake, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    CFcsDataServer& m_server = *m_fake.server;
};

TEST_F(BeamPathStore, TenEmissionFiltersOfferTheFirstEight) {
    m_fake.SetChoices(Device::GetNumberEmissionFilters, Device::GetEmissionFilterName, 1, 10, "BP");
    const BeamPathDevice device = ReadBeamPathDevice(m_server);
    const auto choices = PartChoices(m_server, device, BeamPathPart::Filter2);
    // Stops the test on a wrong size, since front and back are undefined on an empty vector.
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(choices.front(), "BP 1");
    EXPECT_EQ(choices.back(), "BP 8");
    // The device is read again because the one above was read before the change. With one channel
    // there is no second filter to choose, so the ten names on the device no longer matter.
    m_fake.SetChannels(1);
    EXPECT_TRUE(PartChoices(m_server, ReadBeamPathDevice(m_server), BeamPathPart::Filter2).empty());
}

TEST_F(BeamPathStore, PlateWithOneLineStoresNoSecondChannelAndStartsNotAdjusted) {
    const BeamPathDevice device = ReadBeamPathDevice(m_server);
    // The second filter and second channel are filled in on purpose: with Plate they have to be
    // dropped when storing, not merely left empty by the caller.
    BeamPathSelection selection = Selection("Main 1", "Plate", "LP 505", "ignored", {false, true});
    selection.channel1 = "Green";
    selection.channel2 = "ignored";
    ASSERT_FALSE(ValidateBeamPath(selection, device.channels));
    ASSERT_EQ(StoreBeamPath(m_server, device, "Green only", selection), StoreOutcome::Added);
    ASSERT_EQ(m_fake.beamPaths.size(), 1u);
    auto& path = *m_fake.beamPaths[0];
    EXPECT_EQ(path.Value(BeamPath::Name.id).toString().valueOr(""), "Green only");
    // Zero stands for a pinhole that was not adjusted. The fallback of -1 keeps a value that was
    // never stored from passing as that zero.
    EXPECT_EQ(path.Value(BeamPath::PinholeAdjustment.id).toR8().valueOr(-1), 0.0);
    // Only ticked lines are stored, packed from index 0: the ticks {false, true} give one
    // attenuator, and the line with device index 1 lands at attenuator index 0.
    EXPECT_EQ(path.Value(BeamPath::AttenuatorCount.id).toI4().valueOr(0), 1);
    EXPECT_DOUBLE_EQ(path.Value(BeamPath::AttenuatorWavelength.id, 0).toR8().valueOr(0), 561e-9);
    EXPECT_EQ(path.Value(BeamPath::DetectorName.id, 0).toString().valueOr(""), "Green");
    EXPECT_EQ(path.Value(BeamPath::DetectorFilterName.id, 0).toString().valueOr(""), "LP 505");
    // The fallback "x" tells a stored empty text from a value that was never written. The unused
    // channel has to be written as empty.
    EXPECT_EQ(path.Value(BeamPath::DetectorName.id, 1).toString().valueOr("x"), "");
    EXPECT_EQ(path.Value(BeamPath::DetectorFilterName.id, 1).toString().valueOr("x"), "");
    // The second detector gets its pinhole diameter even though its name and filter are empty.
    EXPECT_DOUBLE_EQ(path.Value(BeamPath::DetectorPinholeDiameter.id, 1).toR8().valueOr(0), 7e-5);
    EXPECT_EQ(path.Value(BeamPath::BeamSplitterFilterSet.id, 1).toString().valueOr(""),
              "Dichroic set");
    EXPECT_EQ(path.Value(BeamPath::CollimatorCount.id).toI4().valueOr(0), 1);
    EXPECT_EQ(path.Value(BeamPath::CollimatorPosition.id, 0).toI4().valueOr(0), 412);

    // Loading it back ticks the stored line and shows the parts.
    const auto loaded = LoadBeamPathSelection(m_server, device, "GREEN ONLY",
                                              [](platform::OleDate) { return std::string("?"); });
    // Turns the packed list back into ticks by device line: the single stored 561e-9 belongs to
    // index 1. The name was given in capitals, so the lookup ignores case.
    EXPECT_EQ(loaded.laserLines, (std::vector<bool>{false, true}));
    EXPECT_EQ(loaded.mainSplitter, "Main 1");
    EXPECT_EQ(loaded.dichroic, "Plate");
    EXPECT_EQ(loaded.filter2, "");
    // The stored zero comes back as empty text. Had it been formatted as a date, the "?" of the
    // formatter would show here.
    EXPECT_EQ(loaded.adjustment, "");
}

// The counterpart of Plate: here the first channel is dropped, and its leftover filter and name
// must not reach the database.
TEST_F(BeamPathStore, MirrorStoresNoFirstChannel) {
    const BeamPathDevice device = ReadBeamPathDevice(m_server);
    BeamPathSelection selection = Selection("Main 1", "Mirror", "stale", "BP 600", {true, false});
    selection.channel1 = "stale";
    selection.channel2 = "Red";
    ASSERT_EQ(StoreBeamPath(m_server, device, "Red only", selection), StoreOutcome::Added);
    auto& path = *m_fake.beamPaths[0];
    EXPECT_EQ(path.Value(BeamPath::DetectorName.id, 0).toString().valueOr("x"), "");
    EXPECT_EQ(path.Value(BeamPath::DetectorFilterName.id, 0).toString().valueOr("x"), "");
    // The remaining channel keeps index 1; it does not move down into the empty first place.
    EXPECT_EQ(path.Value(BeamPath::DetectorName.id, 1).toString().valueOr(""), "Red");
}

TEST_F(BeamPathStore, ANameThatMethodsUseKeepsTheSaveDialogOpen) {
    m_fake.AddBeamPath("Shared");
    m_fake.AddBeamPath("Spare");
    // The method names the beam path in lower case, so the search for users has to ignore case to
    // find "Shared".
    m_fake.AddMethod("Method A", "shared");
    EXPECT_EQ(CheckBeamPathSaveName(m_server, "Shared").kind, SaveNameCheck::StayOpen);
    // Blanks around the typed name and its case are ignored in the lookup, while the question
    // shows the name as stored, "Spare".
    const auto spare = CheckBeamPathSaveName(m_server, " spare ");
    EXPECT_EQ(spare.kind, SaveNameCheck::AskOverwrite);
    EXPECT_EQ(spare.message, "Overwrite beam path ?\n\nSpare");
    // The entry for a new beam path counts as no name at all, so nothing can be saved under it.
    EXPECT_EQ(CheckBeamPathSaveName(m_server, "(new)").message, "No beam path name specified!");
    EXPECT_EQ(CheckBeamPathSaveName(m_server, "Other").kind, SaveNameCheck::Accepted);
}

TEST_F(BeamPathStore, DeletingTheCurrentBeamPathTakesItFromTheMeasurementParameters) {
    m_fake.AddBeamPath("Old");
    m_fake.currentBeamPath->Set(BeamPath::Name.id, Variant("Old"));
    // The next two calls work on the beam path found here; the check for use is not even given a
    // name. The find therefore has to come first.
    ASSERT_TRUE(FindBeamPath(m_server, "old"));
    // Being the current measurement's beam path does not count as use, so it does not block the
    // deletion.
    EXPECT_FALSE(IsFoundBeamPathInUse(m_server));
    EXPECT_TRUE(DeleteFoundBeamPath(m_server, "Old"));
    EXPECT_EQ(m_fake.current->CallsTo(ostra::IOleFcsMeasureParameters::SetBeamPath.id), 1);
    EXPECT_TRUE(m_fake.beamPaths.empty());
}

} // namespace
} // namespace fluctor
