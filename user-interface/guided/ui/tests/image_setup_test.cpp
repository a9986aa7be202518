// Step 2's rules on the fake automation server: which tracks and channels it offers and how a
// choice finds its track, the controls a detector kind shows, the speed slider, the scan-field
// clamps, the averaging rules, the scans of a line method, the end of the automatic search, the
// objective radios of the fixed-stage stand, and the refusals of typed pinhole diameters and of
// gains outside the detector's range.
#include <user-interface/guided/image_setup_model.h>

#include <user-interface/guided/ui/tests/guided_step_fixture.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikPinholes;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::FakeByName;
using V = platform::Variant;

// Holds the step under test on top of the fakes. A test first shapes the recording, then calls
// Loaded to read it in; where the scene changes completely it replaces the model, so that nothing
// chosen earlier carries over.
class ImageSetupTest : public test_support::GuidedStepFixture {
protected:
    // Loads on each call, not just the first, and always the current model. The reference it
    // returns ends with that model, so it must not be used after the member is assigned again.
    ImageQualModel& Loaded() {
        model->Load();
        return *model;
    }
    // Built before the test body runs, when the recording still has no tracks, which is why
    // loading is left to Loaded. As a member of the derived class it is destroyed before the panel
    // and the blende it was given.
    std::unique_ptr<ImageQualModel> model =
        std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
};

TEST_F(ImageSetupTest, TracksAreListedByTheirOwnOrderAndAChoiceTakesThatTrack) {
    // Only bleach and ratio tracks: nothing to choose.
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    // Both flags are needed here: either kind showing up in the list would make it non-empty.
    AddSpecialTrack(1, IOstraTrack::IsRatioTrack);
    EXPECT_TRUE(Loaded().View().tracks.empty());
    // The panel may receive other calls, but with no track to offer it must not be given one.
    EXPECT_EQ(std::count(panel.calls.begin(), panel.calls.end(), "Init"), 0);

    // One ordinary track: shown, the list disabled.
    recording->tracks.clear();
    auto only = AddTrack(0, "Green");
    // A fresh model, so that the single track is selected by loading and not left over from the
    // empty list above.
    model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
    const ImageQualView& one = Loaded().View();
    ASSERT_EQ(one.tracks.size(), 1u);
    EXPECT_EQ(one.tracks[0].text, "1 - Green");
    EXPECT_FALSE(one.tracksEnabled);
    EXPECT_EQ(model->SelectedTrack(), Object(only));

    // The bleach track first: the second entry is the track of order 2, not of order 1.
    recording->tracks.clear();
    AddSpecialTrack(0, IOstraTrack::IsBleachTrack);
    auto green = AddTrack(1, "Green");
    auto red = AddTrack(2, "Red");
    model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
    ImageQualModel& three = Loaded();
    // The labels show the multiplex order plus one, and the bleach track keeps its number. List
    // entries 0 and 1 therefore read "2 - Green" and "3 - Red".
    ASSERT_EQ(three.View().tracks.size(), 2u);
    EXPECT_EQ(three.View().tracks[0].text, "2 - Green");
    EXPECT_EQ(three.View().tracks[1].text, "3 - Red");
    EXPECT_TRUE(three.View().tracksEnabled);
    // Loading selects the first entry by itself; no ChooseTrack call has been made yet.
    EXPECT_EQ(three.SelectedTrack(), Object(green));
    // The argument is an index into the list, not a multiplex order: 1 means the second entry,
    // which is the red track of order 2.
    three.ChooseTrack(1);
    EXPECT_EQ(three.SelectedTrack(), Object(red));
    EXPECT_EQ(panel.track, Object(red));
}

TEST_F(ImageSetupTest, AChannelButtonShowsItsChannelAndTheDetectorDecidesTheControls) {
    auto track = AddTrack(0, "T", {"Ch1", "ChD", "ChM"});
    // Only the data channel stops acquiring. The detection channel stays active, so the button
    // keeps its place and its name but cannot be pressed.
    track->data[0]->values[kyr7vba::IOstraDataChannel::Acquire.id] = V(false);
    ImageQualModel& step = Loaded();
    const auto& channels = step.View().channels;
    EXPECT_EQ(channels[0].caption, "Ch1") << "a channel that does not acquire keeps its name";
    EXPECT_FALSE(channels[0].enabled);
    EXPECT_EQ(channels[0].back, kInactiveChannelColour);
    EXPECT_TRUE(channels[1].enabled);
    EXPECT_EQ(channels[1].back, ChannelColour{0x0000FF00});
    // Three channels leave the fourth button unused. It has no colour at all, unlike the first,
    // which has a channel and shows the inactive colour.
    EXPECT_EQ(channels[3].caption, "");
    EXPECT_FALSE(channels[3].enabled);
    EXPECT_EQ(channels[3].back, std::nullopt);

    struct Row {
        int button;
        bool pinhole, contrast;
    };
    // The rows follow the detectors AddTrack assigns: "Ch1" on Pmt1 shows both controls, "ChD" on
    // PmtD has no pinhole, and "ChM" on PmtM has neither. Row 0 also shows that a channel can be
    // chosen through the model while its button is disabled.
    for (const Row row : {Row{0, true, true}, Row{1, false, true}, Row{2, false, false}}) {
        step.ChooseChannel(row.button);
        EXPECT_EQ(step.View().pinholeVisible, row.pinhole) << row.button;
        EXPECT_EQ(step.View().contrastVisible, row.contrast) << row.button;
    }
    // The last channel chosen hides the contrast control, yet the view still carries the channel's
    // gain and offset.
    EXPECT_EQ(step.View().contrast, 650.0);
    EXPECT_EQ(step.View().brightness, -0.2);
}

TEST_F(ImageSetupTest, ATrackThatDoesNotAcquireClearsTheButtonsAndKeepsTheRest) {
    AddTrack(0, "A");
    auto idle = AddTrack(1, "B");
    idle->values[IOstraTrack::Acquire.id] = V(false);
    ImageQualModel& step = Loaded();
    // A copy on purpose: it must keep the values from before ChooseTrack for the comparison below.
    const ImageQualView before = step.View();
    // Counts panel calls of every sort, so a Hide or an Update on the way to the idle track would
    // fail the test as well as a new Init.
    const auto inits = panel.calls.size();
    step.ChooseTrack(1);
    // The idle track does have a channel "Ch1"; its name must not appear, because the track as a
    // whole does not acquire.
    for (const ChannelButtonView& button : step.View().channels) {
        EXPECT_FALSE(button.enabled);
        EXPECT_EQ(button.caption, "");
        EXPECT_EQ(button.back, std::nullopt);
    }
    EXPECT_EQ(step.View().contrast, before.contrast);
    EXPECT_EQ(step.View().speedValue, before.speedValue);
    EXPECT_EQ(panel.calls.size(), inits) << "the laser-line panel keeps its track";
}

TEST_F(ImageSetupTest, MoreThanFourActiveChannelsOfferTheFirstFour) {
    AddTrack(0, "T", {"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"});
    const ImageQualView& view = Loaded().View();
    EXPECT_EQ(view.channels[3].caption, "Ch4");
    // The 6 is the track's active channel count and the 4 is the number of buttons, so the user
    // learns that channels were left out.
    EXPECT_EQ(view.channelsNote, "4 of 6 channels shown");
}

TEST_F(ImageSetupTest, TheSpeedSliderRunsAgainstTheSpeedAndTheFieldRequantisesThePixelTime) {
    // Slider value and speed add up to 11, so the same subtraction converts either way and the
    // left end of the slider is the fastest scan.
    EXPECT_EQ(SpeedOfSliderValue(1), 10);
    EXPECT_EQ(SpeedOfSliderValue(10), 1);
    auto first = AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    // 3.4 µs is speed 8 on the fake scan control (11 - 3.4 rounded), whose pixel time is 3 µs.
    EXPECT_EQ(step.View().speedValue, 3);
    // Loading rounds only the slider position, 11 - 8 = 3; the text and the track keep the exact
    // 3.4 µs until an action writes the time back.
    EXPECT_EQ(step.View().intTime, "3.4");
    step.CropSelect();
    EXPECT_DOUBLE_EQ(first->values[IOstraTrack::SampleObservationTime.id].toR8().valueOr(0), 3e-6);
    // Slider value 1 is speed 10, and 11 - 10 gives a pixel time of 1 µs.
    step.SpeedSliderChanged(1);
    EXPECT_DOUBLE_EQ(first->values[IOstraTrack::SampleObservationTime.id].toR8().valueOr(0), 1e-6);
    EXPECT_EQ(step.View().speedValue, 1);
}

TEST_F(ImageSetupTest, CropSelectClampsTheZoomAndUnrotatesAFieldLargerThanAtZoomOne) {
    AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    struct Row {
        double zoomX, zoomY, wantX, wantY, rotation;
    };
    // Zoom 9 is cut to 8 and keeps the rotation of 30. Zoom 0.5 is raised to 0.7, which is still
    // below 1, so the rotation goes to 0. In the last row both zooms are within the limits, and
    // one axis below 1 is enough to remove the rotation.
    for (const Row row :
         {Row{9, 9, 8, 8, 30}, Row{0.5, 0.5, 0.7, 0.7, 0}, Row{1.0, 0.9, 1.0, 0.9, 0}}) {
        Set(IOstraRecording::ZoomX, V(row.zoomX));
        Set(IOstraRecording::ZoomY, V(row.zoomY));
        // Set again in each pass, because the pass before may have left it at 0.
        Set(IOstraRecording::Rotation, V(30.0));
        step.CropSelect();
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::ZoomX).toR8().valueOr(0), row.wantX) << row.zoomX;
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::ZoomY).toR8().valueOr(0), row.wantY) << row.zoomX;
        // The fallback is -1 so that a rotation that cannot be read does not pass for the expected
        // 0.
        EXPECT_DOUBLE_EQ(Get(IOstraRecording::Rotation).toR8().valueOr(-1), row.rotation)
            << row.zoomX;
    }
}

TEST_F(ImageSetupTest, AveragingFollowsTheScanMode) {
    auto first = AddTrack(0, "T");
    struct Row {
        const char* scanMode;
        std::int32_t mode, number;
        std::int32_t wantMode, wantNumber;
        const char* shown;
    };
    // A plane may keep sampling number 0, shown as "Continuous". In a line scan 0 becomes 1. Mode
    // 2 with number 4 becomes mode 1 in each of the point and line modes listed, while the number
    // stays 4.
    const Row rows[] = {{"Plane", 2, 0, 2, 0, "Continuous"},
                        {"Line", 0, 0, 0, 1, "1"},
                        {"Point", 2, 4, 1, 4, "4"},
                        {"Line", 2, 4, 1, 4, "4"},
                        {"LineSelect", 2, 4, 1, 4, "4"}};
    // The track is shared by the rows, and loading writes corrected values into it. Each pass
    // therefore sets scan mode, sampling mode and number again before it builds and loads a new
    // model.
    for (const Row& row : rows) {
        Set(IOstraRecording::ScanMode, V(row.scanMode));
        first->values[IOstraTrack::SamplingMode.id] = V(row.mode);
        first->values[IOstraTrack::SamplingNumber.id] = V(row.number);
        model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
        const ImageQualView& view = Loaded().View();
        EXPECT_EQ(first->values[IOstraTrack::SamplingMode.id].toI4().valueOr(-1), row.wantMode)
            << row.scanMode;
        EXPECT_EQ(first->values[IOstraTrack::SamplingNumber.id].toI4().valueOr(-1), row.wantNumber)
            << row.scanMode;
        EXPECT_EQ(view.avNumber, row.shown) << row.scanMode;
        EXPECT_EQ(view.continuousAveraging, row.wantNumber == 0) << row.scanMode;
    }
}

TEST_F(ImageSetupTest, ALineMethodScansAsALineAndTheSearchEndsOnlyOnANonZeroEvent) {
    AddTrack(0, "T");
    // "ZScan" is tested beside "Line" because both must end up as "Line" in the recording; the
    // method's own name is not copied across.
    for (const char* method : {"Line", "ZScan"}) {
        guide.method.scanMode = method;
        Set(IOstraRecording::ScanMode, V("Plane"));
        ImageQualModel& step = Loaded();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Plane")
            << "loading keeps a plane";
        step.SingleScan();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Line") << method;
        // Puts the plane back, so that ContinuousScan has to make the change itself and does not
        // profit from SingleScan.
        Set(IOstraRecording::ScanMode, V("Plane"));
        step.ContinuousScan();
        EXPECT_EQ(Get(IOstraRecording::ScanMode).toString().valueOr(""), "Line") << method;
    }

    guide.method.scanMode = "Plane";
    Set(IOstraRecording::ScanMode, V("Plane"));
    ImageQualModel& step = Loaded();
    // Gives the search a known starting speed, 4, which is slider value 7. It differs from the 8
    // that loading derives from 3.4 µs, so the value restored at the end can only come from this
    // choice.
    step.SpeedSliderChanged(SliderValueOfSpeed(4));
    step.Find();
    EXPECT_TRUE(guide.autoBcRunning);
    EXPECT_EQ(step.SpeedBeforeAutoBC(), 4);
    EXPECT_TRUE(server.root->wasCalled(kyr7vba::IKyr7::StartAutoBC.id));
    const auto waits = [&] { return namingTools->callsTo().size(); };
    const auto before = waits();
    // Drops the calls made by loading and by Find, so the list compared below holds just what this
    // event causes.
    panel.calls.clear();
    // The event's third field is the sub-code. With 0 the panel is still told, but the search
    // stays marked as running.
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC, "", 0, V()});
    EXPECT_EQ(panel.calls, std::vector<std::string>{"Update(10)"});
    EXPECT_EQ(waits(), before) << "sub-code 0 does nothing else";
    EXPECT_TRUE(guide.autoBcRunning);
    // The same event with sub-code 1 ends the search: the flag is cleared and the slider returns
    // to 7.
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC, "", 1, V()});
    EXPECT_FALSE(guide.autoBcRunning);
    EXPECT_EQ(step.View().speedValue, SliderValueOfSpeed(4)) << "the speed shown before Find";
}

TEST_F(ImageSetupTest, FindWithoutATrackBeepsAndStartsNothing) {
    // No track is added, so the model loads an empty recording and has nothing selected when Find
    // is called.
    ImageQualModel& step = Loaded();
    step.Find();
    EXPECT_TRUE(Said("beep"));
    // The flag must stay false as well as the server call being left out; no search was started
    // whose end event could clear it.
    EXPECT_FALSE(guide.autoBcRunning);
    EXPECT_FALSE(server.root->wasCalled(kyr7vba::IKyr7::StartAutoBC.id));
}

TEST_F(ImageSetupTest, TheFixedStageStandShowsTwoObjectiveRadios) {
    AddTrack(0, "T");
    // Set before the loop builds its models. The model made with the fixture is replaced without
    // ever being loaded.
    server.info->values[kyr7vba::IKyr7Info::IsFS.id] = V(true);
    struct Row {
        const char* name;
        const char* caption;
        bool longCaption;
    };
    // The caption drops everything up to the first space, so "Plan 10x/0.3" becomes "10x/0.3", and
    // a name without a space is kept whole. The limit for a long caption applies to what remains:
    // 17 characters are long, 16 are not.
    const Row rows[] = {{"Objective", "Objective", false},
                        {"Plan 10x/0.3", "10x/0.3", false},
                        {"Plan 12345678901234567", "12345678901234567", true},
                        {"Plan 1234567890123456", "1234567890123456", false}};
    for (const Row& row : rows) {
        // Only the first name varies. The second must go on matching the revolver's current
        // position, which the choice of the second radio rests on.
        revolver->names = {row.name, "Plan-Apo 63x/1.4 Oil"};
        model = std::make_unique<ImageQualModel>(state, guide, tools, scan, blende, panel);
        const ImageQualView& view = Loaded().View();
        EXPECT_TRUE(view.objectives[0].visible);
        EXPECT_EQ(view.objectives[0].caption, row.caption);
        EXPECT_EQ(view.objectives[0].longCaption, row.longCaption) << row.name;
        EXPECT_TRUE(view.objectives[1].chosen) << "the objective in the light path";
    }
    // The test never sets this property, so loading must have written it, and with the full name
    // rather than the shortened caption.
    EXPECT_EQ(Get(IOstraRecording::Objective).toString().valueOr(""), "Plan-Apo 63x/1.4 Oil");
}

TEST_F(ImageSetupTest, ATypedPinholeDiameterOutsideTheRangeIsRefused) {
    auto track = AddTrack(0, "T");
    ImageQualModel& step = Loaded();
    const auto& channel = track->detection[0]->values;
    // "601" and "19.9" lie just outside the range of 20 to 600. "nan" needs its own case because
    // comparisons with it are false, so a test for below the minimum or above the maximum would
    // let it through.
    for (const char* typed : {"abc", "nan", "inf", "601", "19.9", ""}) {
        // Without this the message from the previous entry would satisfy the check for the next
        // one.
        ui.shown.clear();
        EXPECT_FALSE(step.EnterPinhole(typed)) << typed;
        EXPECT_TRUE(Said("info: Pinhole diameter|Enter a value from 20 to 600 µm.")) << typed;
        // A refused entry must leave the channel at its old diameter; it is not moved to the
        // nearest limit, as gain and offset are.
        EXPECT_EQ(channel.at(IOstraDetectionChannel::PinholeDiameter.id).toR8().valueOr(0), 100.0);
    }
    EXPECT_TRUE(step.EnterPinhole("250"));
    // An accepted diameter has to reach both places: the pinhole hardware and the channel's
    // setting in the recording.
    EXPECT_EQ(pinholes->values[IMavikPinholes::Diameter.id].toR8().valueOr(0), 250.0);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::PinholeDiameter.id).toR8().valueOr(0), 250.0);
}

TEST_F(ImageSetupTest, GainAndOffsetAreClampedToTheHardwareRanges) {
    auto track = AddTrack(0, "T");
    auto parts = platform::makeCom<FakeByName>(server.log, "IParts");
    auto part = platform::makeCom<FakeByName>(server.log, "IPart");
    // Detectors and amplifiers answer with the same collection, whose item is one part carrying
    // all four limits. The names keep them apart: voltage limits for the gain, offset limits for
    // the amplifier.
    test_support::AnswerByName(*hardware, "pPhotoDetectors", V(Object(parts)));
    test_support::AnswerByName(*hardware, "pAmplifiers", V(Object(parts)));
    test_support::AnswerByName(*parts, "pItem", V(Object(part)));
    test_support::AnswerByName(*part, "dMinVoltage", V(100.0));
    test_support::AnswerByName(*part, "dMaxVoltage", V(900.0));
    test_support::AnswerByName(*part, "dMinOffset", V(-1.0));
    test_support::AnswerByName(*part, "dMaxOffset", V(0.05));
    ImageQualModel& step = Loaded();
    const auto& channel = track->detection[0]->values;
    // 1000 is above the maximum voltage of 900, so 900 is stored; there is no refusal as with a
    // typed pinhole.
    step.ContrastChanged(1000);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::DetectorGain.id).toR8().valueOr(0), 900.0);
    step.BrightnessChanged(-2);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::AmplifierOffset.id).toR8().valueOr(0), -1.0);
    // Lies between -1 and 0.05 and must be stored as it is, which shows that the clamp does not
    // simply always write a limit.
    step.BrightnessChanged(-0.5);
    EXPECT_EQ(channel.at(IOstraDetectionChannel::AmplifierOffset.id).toR8().valueOr(0), -0.5);
}

TEST_F(ImageSetupTest, LeavingPutsTheMethodsFramesBackNotAnEarlierMethods) {
    AddTrack(0, "T");
    guide.method.framesPerStack = 20; // kept from a stack method applied before
    guide.method.ownFramesPerStack = 1;
    // With 1 frame of its own the method is not a stack, so the 20 left in framesPerStack is
    // ignored and 1 is written.
    Loaded().Unload();
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack).toI4().valueOr(-1), 1);
    // Now the method has a stack of its own, 12 frames, so the number in framesPerStack counts and
    // 16 is written, not 12.
    guide.method.ownFramesPerStack = 12;
    guide.method.framesPerStack = 16; // the stack step's choice
    // Unloads the same model again without loading it in between; the numbers are taken from the
    // method at the time of the call.
    model->Unload();
    EXPECT_EQ(Get(IOstraRecording::FramesPerStack).toI4().valueOr(-1), 16);
}

} // namespace
} // namespace kyr710
