// Step 5's summary and output buttons on the fake automation server: the tracks it lists and the
// one a choice shows, the channel frames of a track that does not acquire, the laser entries with
// their exact blanks and their chips (off, outside the band, not a number), the stack texts, the
// objective event, the output buttons behind the login, and "Next >>" from the last step.
#include <user-interface/guided/scan_summary_model.h>

#include <user-interface/guided/ui/tests/guided_step_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_item_object_rows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;
using FakeTrackPtr = platform::ComPtr<test_support::FakeTrack>;

// The tests fill the guide and the fake recording first and then call Loaded(), which loads the
// current model and hands it out. From there they drive it with ChooseTrack(), Activate(),
// Update() or Output() and compare its View(). Tests that need a second starting state change the
// recording or the guide and put a new model in place of the old one. The last test goes through
// the guide's own "Next >>" handling instead of the model.
class ScanSummaryTest : public test_support::GuidedStepFixture {
protected:
    ScanSummaryTest() {
        guide.method.name = " Single image";
        guide.scanTimeText = "1.4 sec";
        Set(IOstraRecording::Objective, V("Plan 10x/0.3"));
    }
    // The reference belongs to the model held at this moment and must not be used once `model` is
    // replaced.
    ScanSummaryModel& Loaded() {
        model->Load();
        return *model;
    }
    // Wavelength and power are taken as variants so that a test can pass whole numbers, fractions
    // or values that are not finite.
    void AddLight(FakeTrackPtr& track, V wavelength, V power, bool on) {
        auto light = platform::makeCom<test_support::FakeServerObject>(server.log,
                                                                       "IOstraIlluminationChannel");
        light->values[IOstraIlluminationChannel::Wavelength.id] = std::move(wavelength);
        light->values[IOstraIlluminationChannel::Power.id] = std::move(power);
        light->values[IOstraIlluminationChannel::Acquire.id] = V(on);
        track->lights.push_back(light);
    }
    // Held by pointer so that a test can start over with a fresh model on the same state and
    // guide.
    std::unique_ptr<ScanSummaryModel> model =
        std::make_unique<ScanSummaryModel>(state, guide, scan);
};

// The switch text is right-aligned in seven places too, so "On" follows five blanks and "Off"
// four. "5.0" is padded with four blanks, "100.0" with two and "n.a." with three.
TEST(LaserLineTextTest, ThePowerStandsRightAlignedInSevenPlacesAndNonNumbersAreNotAvailable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double wavelength, power;
        bool on;
        const char* text;
    };
    // Each number is judged on its own: a wavelength of -1 or 20000 becomes "n.a." and leaves the
    // power readable, and an infinite power leaves the wavelength.
    const Row rows[] = {{488, 5, true, "  488 nm :    5.0 %     On"},
                        {488, 100, true, "  488 nm :  100.0 %     On"},
                        {633, 50, false, "  633 nm :   50.0 %    Off"},
                        {nan, 5, true, "  n.a. nm :    5.0 %     On"},
                        {20000, 5, true, "  n.a. nm :    5.0 %     On"},
                        {-1, 5, true, "  n.a. nm :    5.0 %     On"},
                        {488, inf, true, "  488 nm :   n.a. %     On"}};
    for (const Row& row : rows)
        EXPECT_EQ(LaserLineText(row.wavelength, row.power, row.on), row.text) << row.text;
}

// Three recordings in turn: only special tracks, a single ordinary track, and a special track
// ahead of two ordinary ones.
TEST_F(ScanSummaryTest, TracksAreListedByTheirOwnOrderAndAChoiceShowsThatTrack) {
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    AddSpecialTrack(1, IOstraTrack::IsRatioTrack);
    const ScanSummaryView& none = Loaded().View();
    EXPECT_TRUE(none.tracks.empty());
    EXPECT_FALSE(model->ShownTrack());
    EXPECT_FALSE(none.totalScanTime.has_value()) << "no track shown, no scan time";
    EXPECT_EQ(none.methodCaption, "  Information For Method :   Single image");

    // The fake recording keeps its tracks between the parts, so they are cleared before the next
    // set is added.
    recording->tracks.clear();
    AddTrack(0, "Green");
    model = std::make_unique<ScanSummaryModel>(state, guide, scan);
    // With a single track there is nothing to choose, so the list is disabled although the track
    // is shown and its scan time is filled in.
    EXPECT_FALSE(Loaded().View().tracksEnabled);
    EXPECT_EQ(model->View().totalScanTime, "1.4 sec");

    recording->tracks.clear();
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    auto green = AddTrack(1, "Green");
    auto red = AddTrack(2, "Red", {"Ch3"});
    model = std::make_unique<ScanSummaryModel>(state, guide, scan);
    ScanSummaryModel& step = Loaded();
    EXPECT_EQ(step.ShownTrack(), Object(green));
    // The choice counts listed tracks only. The bleach track at recording index 0 is left out, so
    // entry 1 is "Red", which stands at index 2 in the recording.
    step.ChooseTrack(1);
    EXPECT_EQ(step.ShownTrack(), Object(red));
    EXPECT_EQ(step.View().channels[0].caption, "Ch3");
}

TEST_F(ScanSummaryTest, ATrackThatDoesNotAcquireGreysItsChannelsAndKeepsTheRest) {
    auto first = AddTrack(0, "A", {"Ch1", "Ch2"});
    AddLight(first, V(std::int32_t{488}), V(5.0), true);
    auto idle = AddTrack(1, "B");
    idle->values[IOstraTrack::Acquire.id] = V(false);
    // 2.125 is exact in binary and therefore a true tie between 2.12 and 2.13; a value such as
    // 2.135 would not test the rounding rule.
    Set(IOstraRecording::ZoomX, V(2.125));
    ScanSummaryModel& step = Loaded();
    EXPECT_EQ(step.View().channels[1].caption, "Ch2");
    EXPECT_EQ(step.View().channels[1].colour, ChannelColour{0x0000FF00});
    EXPECT_EQ(step.View().zoom, "2.12") << "two decimals, halves to even";
    // Only the channel frames follow the idle track.
    step.ChooseTrack(1);
    for (const SummaryChannelView& channel : step.View().channels) {
        EXPECT_EQ(channel.caption, "");
        EXPECT_EQ(channel.colour, kInactiveChannelColour);
    }
    EXPECT_EQ(step.View().zoom, "2.12");
    EXPECT_EQ(step.View().objective, "Plan 10x/0.3");
    // Track "B" was given no light, so the line still listed is the one of track "A".
    EXPECT_EQ(step.View().laserLines, std::vector<std::string>{"  488 nm :    5.0 %     On"});
}

// Chips go by the place of their line after sorting, not by the order in which the lights were
// added: 543 nm is added last and gets chip 1.
TEST_F(ScanSummaryTest, EachLaserLineGetsTheChipOfItsPlaceOnTheSpectrum) {
    auto track = AddTrack(0, "T");
    AddLight(track, V(std::int32_t{488}), V(5.0), true);
    AddLight(track, V(std::int32_t{633}), V(50.0), false);
    AddLight(track, V(std::int32_t{800}), V(10.0), true);
    AddLight(track, V(std::numeric_limits<double>::quiet_NaN()), V(10.0), true);
    AddLight(track, V(std::int32_t{543}), V(std::numeric_limits<double>::infinity()), true);
    const ScanSummaryView& view = Loaded().View();
    // Sorted as text: "  488", "  543", "  633", "  800", "  n.a.".
    ASSERT_EQ(view.laserLines.size(), 5u);
    // A wavelength outside the band is still listed with its number; only its chip stays grey.
    EXPECT_EQ(view.laserLines[3], "  800 nm :   10.0 %     On");
    EXPECT_EQ(view.laserLines[4], "  n.a. nm :   10.0 %     On");
    struct Row {
        std::size_t chip;
        ChannelColour colour;
        bool border;
    };
    // 488 nm lies 488 - 350 = 138 places into the spectrum. The line at 633 nm is within the band
    // but switched off, so it gets the off colour and keeps its border. Chip 5 has no line at all
    // and looks like the chips of lines that cannot be placed.
    const Row rows[] = {{0, SpectrumColourAt(488 - 350), true},
                        {1, kSummaryGrey, false}, // its power is not a number
                        {2, kLineOffColour, true},
                        {3, kSummaryGrey, false}, // outside the band
                        {4, kSummaryGrey, false},
                        {5, kSummaryGrey, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(view.chips[row.chip].colour, row.colour) << row.chip;
        EXPECT_EQ(view.chips[row.chip].border, row.border) << row.chip;
    }
    // 0 is the answer for a place off the spectrum. Both ends, 0 and kSpectrumWidth, still belong
    // to it.
    EXPECT_EQ(SpectrumColourAt(-1), 0u);
    EXPECT_EQ(SpectrumColourAt(kSpectrumWidth + 1), 0u);
    EXPECT_GE(SpectrumColourAt(0), 2u) << "the band's ends have a colour";
    EXPECT_GE(SpectrumColourAt(kSpectrumWidth), 2u);
}

// The range is spacing times frames, 0.5 * 20 = 10 µm, not the 9.5 µm between the first and the
// last slice. The thickness text is read as a number and cut to two decimals, 1.236 to 1.24.
TEST_F(ScanSummaryTest, AStackMethodShowsItsGeometryAndOthersNone) {
    AddTrack(0, "T");
    Set(IOstraRecording::FrameSpacing, V(0.5));
    Set(IOstraRecording::FramesPerStack, V(std::int32_t{20}));
    guide.opticalSliceText = "1.236";
    guide.method.scanMode = "Stack";
    ScanSummaryModel& step = Loaded();
    step.Activate();
    EXPECT_TRUE(step.View().stackShown);
    EXPECT_EQ(step.View().stackRange, "10 µm");
    EXPECT_EQ(step.View().slicesInRange, "20");
    EXPECT_EQ(step.View().sliceInterval, "0.5 µm");
    EXPECT_EQ(step.View().sliceThickness, "1.24 µm");
    guide.opticalSliceText = "n/a";
    // A second Activate() without a new Load() is enough to pick up the guide's changed slice
    // text.
    step.Activate();
    EXPECT_EQ(step.View().sliceThickness, "n/a µm") << "a text that is no number stays";

    guide.method.scanMode = "Plane";
    model = std::make_unique<ScanSummaryModel>(state, guide, scan);
    Loaded().Activate();
    EXPECT_FALSE(model->View().stackShown);
}

TEST_F(ScanSummaryTest, AnObjectiveEventPutsTheObjectiveInTheBeamPathIntoTheRecording) {
    AddTrack(0, "T");
    ScanSummaryModel& step = Loaded();
    // The event carries no objective name, so the model has to find out for itself which objective
    // is in the beam path.
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventObjectives, "", 1, V()});
    EXPECT_EQ(step.View().objective, "Plan-Apo 63x/1.4 Oil");
    EXPECT_EQ(Get(IOstraRecording::Objective).toString().valueOr(""), "Plan-Apo 63x/1.4 Oil");
    // A marker value: had the focus event also written the objective, "kept" would be gone.
    Set(IOstraRecording::Objective, V("kept"));
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventFocus, "", 1, V()});
    EXPECT_EQ(Get(IOstraRecording::Objective).toString().valueOr(""), "kept");
}

TEST_F(ScanSummaryTest, TheOutputButtonsCallTheirRootMemberOnlyWhileLoggedIn) {
    AddTrack(0, "T");
    ScanSummaryModel& step = Loaded();
    struct Row {
        SummaryOutput output;
        const platform::MemberInfo& member;
    };
    const Row rows[] = {{SummaryOutput::Save, IKyr7::SaveRecording},
                        {SummaryOutput::SaveAs, IKyr7::SaveRecordingAs},
                        {SummaryOutput::Print, IKyr7::MultiImagePrintWindow},
                        {SummaryOutput::Export, IKyr7::ExportRecording}};
    server.root->loggedIn = false;
    for (const Row& row : rows)
        EXPECT_FALSE(step.Output(row.output)) << row.member.name;
    // Checked only after all four buttons were tried, so a button that called another one's member
    // would be caught as well.
    for (const Row& row : rows)
        EXPECT_FALSE(server.root->wasCalled(row.member.id)) << row.member.name;
    server.root->loggedIn = true;
    for (const Row& row : rows) {
        EXPECT_TRUE(step.Output(row.output)) << row.member.name;
        // Exactly one call: a second one would mean that an earlier button had reached this member
        // too.
        EXPECT_EQ(server.CallsTo(*server.root, row.member.id).size(), 1u) << row.member.name;
    }
}

TEST_F(ScanSummaryTest, NextFromTheLastStepOpensStepOneWhenListedElseStepTwo) {
    // A step's digit stands at its own place in the list and a star marks a step left out. The two
    // lists differ only at place 1, so the first leads from step 5 to step 1 and the second goes
    // on to step 2.
    for (const auto& [list, shown] :
         {std::pair<const char*, GuideWindow>{"012**5*", GuideWindow::Brevanto},
          {"0*2**5*", GuideWindow::ImageQual}}) {
        guide.stepList = list;
        Activate({5});
        ASSERT_TRUE(glob.OnNext(5, {0, 0})) << list;
        EXPECT_TRUE(Step(shown).shown) << list;
        // Hidden again so that the next round does not find a step left open by this one.
        Step(shown).Hide();
    }
}

} // namespace
} // namespace kyr710
