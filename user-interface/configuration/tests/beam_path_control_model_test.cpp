// The configuration window's model on the fake track server: the mode it opens in and what that
// does to the tracks, the refresh that follows a macro, the refusals during a scan, the property
// events, the track-type controls, and the Store/Apply buttons.
#include <user-interface/configuration/tests/model_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraTrack;
using test_support::ModelFixture;
using V = platform::Variant;

// Drives the window's model against fakes and checks both what the model shows and what reached
// the server. A test fills the recording with tracks, calls Open(), and then acts through a model
// method, a server event or a value written straight into a fake. The call log shows property
// writes and method calls, while drawing.steps records the panel and diagram steps in their order.
// Both keep growing, so a test clears them just before the part it wants to measure.
class ModelTest : public ModelFixture {};

// One starting state and its outcome. The two vectors run parallel by track order, and entry 0 is
// the current track. In the first case {false, true} becomes {true, false}: the acquiring flag
// moves to track 0 instead of being added there.
struct OpeningCase {
    std::vector<bool> acquiring;
    bool multitrackMode;
    int radio;
    std::vector<bool> acquiringAfter;
};

TEST_F(ModelTest, OpeningChoosesTheModeAndSingleTrackLeavesOnlyTheCurrentTrackAcquiring) {
    const OpeningCase cases[] = {
        // One acquiring track, but not the current one (order 0): the current one takes over.
        {{false, true}, true, kSingleTrackRadio, {true, false}},
        {{true, true}, true, kMultiTrackRadio, {true, true}},
        // The load's refresh already switched multitrack mode on for two acquiring tracks.
        {{true, true}, false, kMultiTrackRadio, {true, true}},
        {{true, false, true}, true, kMultiTrackRadio, {true, false, true}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.acquiring) + (c.multitrackMode ? " multi" : ""));
        // The fixture's recording serves all the cases, so the tracks of the previous case must go
        // before this one's are added.
        recording->ordinary.clear();
        for (std::size_t i = 0; i < c.acquiring.size(); ++i)
            recording->AddOrdinary("T" + std::to_string(i), c.acquiring[i]);
        // Must be set before the load, because Load() and Opened() take the mode from this flag
        // together with the acquiring tracks.
        state.multitrackMode = c.multitrackMode;
        // A new model for each case, since the opening itself is under test. It shares state and
        // recording with the fixture.
        BeamPathControlModel opened(state, shellTools, scanFkt, drawing);
        opened.Load();
        opened.Opened();
        EXPECT_EQ(opened.ModeRadio(), c.radio);
        EXPECT_TRUE(state.open.beamPathControl);
        std::vector<bool> after;
        for (const auto& track : recording->ordinary)
            after.push_back(track->Acquires());
        EXPECT_EQ(after, c.acquiringAfter);
        EXPECT_EQ(opened.Layout().trackFrameVisible, c.radio == kMultiTrackRadio);
    }
}

TEST_F(ModelTest, ARefreshInSingleTrackModeWithTwoAcquiringTracksSwitchesToMultiTrack) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B", false);
    Open();
    ASSERT_EQ(model.ModeRadio(), kSingleTrackRadio);
    ASSERT_FALSE(model.Layout().trackFrameVisible);

    // The write goes to the fake track and not through the model, so the mode has to follow from
    // the refresh alone: two acquiring tracks cannot be shown in single-track mode.
    recording->ordinary[1]->SetAcquire(true); // a macro switched it on
    model.DisplayAllData();
    EXPECT_TRUE(state.multitrackMode);
    EXPECT_EQ(model.ModeRadio(), kMultiTrackRadio);
    EXPECT_TRUE(model.Layout().trackFrameVisible);
    EXPECT_EQ(RowsActive(), (std::vector<bool>{true, true}));
    // In multi-track mode the name is the recording's. In single-track mode it is the current
    // track's, as the Store/Apply test shows.
    EXPECT_EQ(model.RecordingName(), "Invented Recording");
}

TEST_F(ModelTest, DuringAScanTheModeButtonsAndTrackButtonsOnlyBeep) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    Open();
    ASSERT_EQ(model.ModeRadio(), kMultiTrackRadio);
    SetScanning(true);
    // Opening may write properties as well. Clearing here makes the search for writes further down
    // cover only what happens during the scan.
    log->clear();

    model.ChooseMode(kSingleTrackRadio);
    EXPECT_EQ(model.ModeRadio(), kMultiTrackRadio);
    EXPECT_TRUE(recording->ordinary[1]->Acquires());
    model.AddTrack();
    model.RemoveTrack();
    model.ClickRow(1);
    model.MoveUp();
    model.MoveDown();
    model.ClickConfigRecording();
    model.ClickConfigTracks();
    model.DoubleClickList();
    // The total covers the nine calls above together. It tells that the number of beeps has
    // changed, but not which call changed it.
    EXPECT_EQ(Beeps(), 8);
    EXPECT_EQ(recording->NamesByOrder(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(recording->ordinary[1]->Acquires());
    EXPECT_EQ(model.AcquireBox(), 1) << "the box shows the unchanged Acquire again";
    // A refusal has to come before the first write. A property set on whichever logged object
    // fails the test, even if its old value were put back afterwards.
    for (const auto& call : *log)
        EXPECT_NE(call.kind, platform::InvokeKind::PropertyPut) << call.object->name();
    EXPECT_FALSE(tools->wasCalled(IKyr7Tools::LoadSaveConfiguration.id));

    // And the other way: single-track mode stays.
    SetScanning(false);
    // Scanning is off for this one call, because a mode change is refused during a scan and the
    // model could not get into single-track mode.
    model.ChooseMode(kSingleTrackRadio);
    SetScanning(true);
    model.ChooseMode(kMultiTrackRadio);
    EXPECT_EQ(model.ModeRadio(), kSingleTrackRadio);
}

TEST_F(ModelTest, PropertyEventsRefreshWhatTheyConcernAndReachTheLaserLinePanelFirst) {
    auto& first = recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    first.AddLine(488, true);
    Open();
    ASSERT_EQ(model.ModeRadio(), kMultiTrackRadio);
    // Returns only the steps that this one event caused, in their order. Comparing the whole list
    // therefore checks three things: what was drawn, that nothing else was, and that the panel
    // came first.
    const auto after = [&](const std::string& name) {
        drawing.steps.clear();
        ServerEvent(name);
        return drawing.steps;
    };

    // A filter of the current track: its diagram is drawn again, nothing else.
    const std::vector<std::string> redraw = {"Panel 33 DetectionFilter",
                                             "Caption",
                                             "Detector 1",
                                             "Detector 2",
                                             "Detector 3",
                                             "Transmission",
                                             "Monitor",
                                             "Splitters"};
    EXPECT_EQ(after("DetectionFilter"), redraw);
    // The panel's step carries the event's name, so the list cannot equal redraw entry for entry.
    // The number of steps is compared instead.
    EXPECT_EQ(after("BeamFilter").size(), redraw.size());

    // The track type: only its controls.
    recording->ordinary[0]->values[IOstraTrack::MultiplexType.id] = V(std::int32_t{0});
    // The new name is a probe for reading the list again. After "MultiplexType" the rows must
    // still say "B". After "AotfAcquire", which refreshes the rows, they say "renamed".
    recording->ordinary[1]->values[IOstraTrack::Name.id] = V("renamed");
    EXPECT_EQ(after("MultiplexType"), std::vector<std::string>{"Panel 33 MultiplexType"});
    EXPECT_EQ(model.TrackType().selected, kLineTypeRadio);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "B"}));

    // A laser line switched: the rows, without a drawing.
    first.lines[0]->values[kyr7vba::IOstraIlluminationChannel::Acquire.id] = V(false);
    EXPECT_EQ(after("AotfAcquire"), std::vector<std::string>{"Panel 33 AotfAcquire"});
    // The track's only line, 488, has just been switched off, so no line is left to name in the
    // row.
    EXPECT_EQ(model.TrackRows()[0].light, "");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "renamed"}));

    // A track switched: the ratio frame and the whole list.
    recording->ordinary[1]->SetAcquire(false);
    const auto acquire = after("TrackAcquire");
    // Only the first two steps are fixed here. The size check stops the test before acquire[0] and
    // acquire[1] could be read past the end.
    ASSERT_GE(acquire.size(), 2U);
    EXPECT_EQ(acquire[0], "Panel 33 TrackAcquire");
    EXPECT_EQ(acquire[1], "Ratio");
    EXPECT_EQ(RowsActive(), (std::vector<bool>{true, false}));

    // Other names and other codes reach the panel only.
    EXPECT_EQ(after("PinholeDiameter"), std::vector<std::string>{"Panel 33 PinholeDiameter"});
    // Sent through Update() directly, because the code here is 7, while the events sent by the
    // helper reach the panel with 33.
    drawing.steps.clear();
    model.Update({7, "Laser1", 3, V()});
    EXPECT_EQ(drawing.steps, std::vector<std::string>{"Panel 7 Laser1"});
}

TEST_F(ModelTest, AFailureInsideAnUpdateIsTracedAndNothingIsShown) {
    recording->AddOrdinary("A");
    Open();
    std::vector<std::string> traced;
    shellTools.SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    ui.shown.clear();
    // Set after Open(), so that the model loads normally and the failure falls inside the updates.
    // Each of the two events must leave exactly one trace entry, let no exception out and show no
    // message.
    recording->raising.insert(kyr7vba::IOstraRecording::TrackCount.id);
    for (const char* name : {"TrackAcquire", "AotfAcquire"})
        EXPECT_NO_THROW(ServerEvent(name));
    EXPECT_EQ(traced, (std::vector<std::string>{kUpdateErrorText, kUpdateErrorText}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ModelTest, LineSwitchingAsksForTheFastSwitchAndADeclineKeepsTypeAndRadios) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    Open();
    ASSERT_EQ(model.TrackType().selected, kFrameTypeRadio);
    ASSERT_FALSE(tools->FastSwitch());

    tools->answer = false;
    model.ChooseTrackType(kLineTypeRadio);
    EXPECT_EQ(tools->questions, 1);
    // The value 1 stands for frame switching and 0 for line switching. The fallback -1 is neither,
    // so a missing or unreadable value cannot pass for a valid type.
    EXPECT_EQ(recording->ordinary[0]->values[IOstraTrack::MultiplexType.id].toI4().valueOr(-1), 1);
    EXPECT_EQ(model.TrackType().selected, kFrameTypeRadio);
    EXPECT_FALSE(model.TrackType().fastSwitchOn);
    EXPECT_TRUE(model.TrackType().fastSwitchEnabled);

    // Accepted: line switching, whose fast switch cannot be turned off.
    tools->answer = true;
    model.ChooseTrackType(kLineTypeRadio);
    EXPECT_EQ(recording->ordinary[0]->values[IOstraTrack::MultiplexType.id].toI4().valueOr(-1), 0);
    EXPECT_EQ(model.TrackType().selected, kLineTypeRadio);
    EXPECT_TRUE(model.TrackType().fastSwitchOn);
    EXPECT_FALSE(model.TrackType().fastSwitchEnabled);

    // Back to frames; the fast switch stays as it was and may now be clicked off.
    model.ChooseTrackType(kFrameTypeRadio);
    EXPECT_EQ(model.TrackType().selected, kFrameTypeRadio);
    model.ClickFastSwitch(false);
    EXPECT_FALSE(tools->FastSwitch());
    EXPECT_FALSE(model.TrackType().fastSwitchOn);
}

TEST_F(ModelTest, AnUnknownFirstTrackTypeDisablesTheRadiosAndAVeltanModuleForcesFrames) {
    // Type 2 is neither line (0) nor frame (1), so neither radio would be right and both are
    // disabled. The fast switch stays usable.
    recording->AddOrdinary("A").values[IOstraTrack::MultiplexType.id] = V(std::int32_t{2});
    Open();
    TrackTypeControls stack = model.TrackType();
    EXPECT_FALSE(stack.radiosEnabled);
    EXPECT_TRUE(stack.fastSwitchEnabled);
    EXPECT_TRUE(stack.radiosVisible);

    // The fast switch is turned on first and the track type is still 2, so both have to change:
    // the type to 1 and the switch to off. Had they started at those values, the checks below
    // would pass without any write.
    tools->values[IKyr7Tools::FastTrackSwitch.id] = V(platform::VARIANT_TRUE);
    info->values[kyr7vba::IKyr7Info::IsVeltanLaserModule.id] = V(true);
    model.ShowMultiplexType();
    const TrackTypeControls veltan{.selected = kFrameTypeRadio,
                                   .radiosEnabled = false,
                                   .radiosVisible = false,
                                   .labelVisible = false,
                                   .fastSwitchOn = false,
                                   .fastSwitchEnabled = true,
                                   .fastSwitchVisible = false};
    EXPECT_EQ(model.TrackType(), veltan);
    EXPECT_EQ(recording->ordinary[0]->values[IOstraTrack::MultiplexType.id].toI4().valueOr(-1), 1);
    EXPECT_FALSE(tools->FastSwitch());
}

TEST_F(ModelTest, StoreApplyHandsTheRecordingInMultiTrackAndTheCurrentTrackInSingleTrack) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    Open();
    // Turns each LoadSaveConfiguration call into its first argument plus the object handed over,
    // in call order. The object is compared by address with the second track, so "B" means that
    // very track and not one of the same name. The fallback 9 marks an unreadable number, and
    // "none" a null object.
    const auto configurations = [&] {
        std::vector<std::string> handed;
        for (const auto& call : tools->callsTo())
            if (call.id == IKyr7Tools::LoadSaveConfiguration.id)
                handed.push_back(
                    std::to_string(call.args[0].toI4().valueOr(9)) + " " +
                    (call.args[1].toDispatch().valueOr(nullptr) == recording->ordinary[1].get()
                         ? "B"
                     : call.args[1].toDispatch().valueOr(nullptr) ? "other"
                                                                  : "none"));
        return handed;
    };
    // Makes "B" the current track. With "A" current, the handed track would appear as "other".
    model.ClickRow(1);
    model.ClickConfigRecording();
    model.ClickConfigTracks();
    model.ChooseMode(kSingleTrackRadio);
    model.ClickConfigRecording();
    // One entry for each click. In multi-track mode the recording button passes 0 and no object,
    // and the track button passes -1 and the current track. In single-track mode the recording
    // button passes the same as the track button.
    EXPECT_EQ(configurations(), (std::vector<std::string>{"0 none", "-1 B", "-1 B"}));
    EXPECT_EQ(model.RecordingName(), "B");
}

} // namespace
} // namespace kyr710
