// The track list and its buttons on the fake track server: the rows and their columns, moving a
// track with the ratio sources that follow it, removing, adding up to the server's limit, the
// double click that switches a track, and renaming.
#include <user-interface/configuration/tests/model_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IOstraDataChannel;
using test_support::FakeServerObject;
using test_support::FakeTrackRecording;
using test_support::ModelFixture;
using V = platform::Variant;

using Names = std::vector<std::string>;

// Drives the track list model against a fake recording and checks both sides: what the recording
// holds afterwards and what the rows, the selection and the recorded user interface calls show.
// The tests fill the recording first, then call Open, then act on the model as the buttons and the
// list would. Logs of calls, messages and drawing steps are cleared just before an action when a
// test needs to see that action's effects alone.
class TrackManagementTest : public ModelFixture {
protected:
    // Three ordinary tracks; "R1" computes the ratio of a channel of order 1 over one of order 0.
    void ThreeTracksWithRatio() {
        for (const char* name : {"A", "B", "C"})
            recording->AddOrdinary(name).AddChannel("Ch1", true, true);
        // The sources are track orders, not names: 1 over 0 means B over A at the start, so a move
        // that swaps these two tracks has to swap the numbers too.
        FakeServerObject& r1 = recording->RatioChannel(0);
        r1.values[IOstraDataChannel::Acquire.id] = V(true);
        r1.values[IOstraDataChannel::RatioTrack1.id] = V(std::int32_t{1});
        r1.values[IOstraDataChannel::RatioTrack2.id] = V(std::int32_t{0});
        Open();
        // A failed assertion here only leaves this helper; the calling test carries on.
        ASSERT_EQ(model.ModeRadio(), kMultiTrackRadio);
    }
    std::int32_t Source(std::size_t channel, const platform::MemberInfo& member) {
        // The fallback of -1 keeps a missing or unconvertible source apart from order 0, which is
        // a valid one.
        return recording->RatioChannel(channel).values[member.id].toI4().valueOr(-1);
    }
    bool SourceWritten() const {
        // The log is searched for puts on either source, whatever the ratio channel. Clear it
        // before the action under test, or earlier writes count too.
        return std::any_of(log->begin(), log->end(), [](const FakeServerObject::Call& call) {
            return call.kind == platform::InvokeKind::PropertyPut &&
                   (call.id == IOstraDataChannel::RatioTrack1.id ||
                    call.id == IOstraDataChannel::RatioTrack2.id);
        });
    }
};

TEST_F(TrackManagementTest, RowsHoldTheTracksInOrderWithTheirAcquiredChannelsAndLines) {
    auto& first = recording->AddOrdinary("Dual");
    first.AddChannel("Ch1", true, true);
    first.AddChannel("Ch2", true, false); // its data channel is off: not acquired
    first.AddChannel("Ch3", true, true);
    first.AddLine(488, true);
    first.AddLine(543, false);
    first.AddLine(633, true);
    recording->AddOrdinary("Off", false).AddChannel("Ch1", false, true);
    Open();
    // Each name and wavelength is followed by a blank, so the texts end in one. The track that is
    // switched off still gets its row, with empty columns because its only channel does not
    // acquire.
    const std::vector<TrackRow> expected = {{"Dual", "Ch1 Ch3 ", "488 633 ", true},
                                            {"Off", "", "", false}};
    EXPECT_EQ(model.TrackRows(), expected);
    EXPECT_EQ(model.CurrentRow(), 0);
    EXPECT_EQ(model.CurrentIndex(), 0);
}

TEST_F(TrackManagementTest, ARowThatFailsToReadKeepsWhatWasReadBeforeTheFailure) {
    auto& track = recording->AddOrdinary("Half");
    track.AddChannel("Ch1", true, true);
    // The row is read in the order name, channels, light, active. Failing at the light leaves that
    // column empty and the active flag false, although the track itself acquires.
    track.raising.insert(kyr7vba::IOstraTrack::IlluminationChannelCount.id);
    Open();
    ASSERT_EQ(model.TrackRows().size(), 1U);
    EXPECT_EQ(model.TrackRows()[0], (TrackRow{"Half", "Ch1 ", "", false}));
}

TEST_F(TrackManagementTest, MovingUpSwapsOrdersRowsAndRatioSourcesAndSelectsTheMovedTrack) {
    ThreeTracksWithRatio();
    model.ClickRow(1);
    model.MoveUp();
    EXPECT_EQ(recording->NamesByOrder(), (Names{"B", "A", "C"}));
    EXPECT_EQ(RowNames(), (Names{"B", "A", "C"}));
    // The sources went from 1 over 0 to 0 over 1, which is still B over A now that B stands first.
    EXPECT_EQ(Source(0, IOstraDataChannel::RatioTrack1), 0);
    EXPECT_EQ(Source(0, IOstraDataChannel::RatioTrack2), 1);
    EXPECT_EQ(model.CurrentRow(), 0);
    EXPECT_EQ(model.CurrentIndex(), 0);
    // The fake's vector keeps the order of adding, so B is still its element 1 although its order
    // is now 0.
    EXPECT_EQ(model.CurrentTrack().get(), recording->ordinary[1].get());
    EXPECT_EQ(Beeps(), 0);

    // Down again: back as it was. A ratio channel that is not computed keeps its sources.
    recording->RatioChannel(1).values[IOstraDataChannel::RatioTrack1.id] = V(std::int32_t{0});
    model.MoveDown();
    EXPECT_EQ(recording->NamesByOrder(), (Names{"A", "B", "C"}));
    EXPECT_EQ(Source(0, IOstraDataChannel::RatioTrack1), 1);
    EXPECT_EQ(Source(0, IOstraDataChannel::RatioTrack2), 0);
    // Following the swap would have turned this 0 into 1; it stays because this ratio channel does
    // not acquire.
    EXPECT_EQ(Source(1, IOstraDataChannel::RatioTrack1), 0);
    EXPECT_EQ(model.CurrentRow(), 1);
}

TEST_F(TrackManagementTest, MovesPastTheEndsAndRemovingTheLastTrackAreRefused) {
    ThreeTracksWithRatio();
    model.MoveUp(); // at the first track
    model.ClickRow(2);
    model.MoveDown(); // at the last
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(recording->NamesByOrder(), (Names{"A", "B", "C"}));

    // This shortens the recording behind the model's back, so the list has to be displayed again
    // before the removal is tried.
    recording->ordinary.resize(1);
    model.DisplayTrackList();
    ui.shown.clear();
    model.RemoveTrack();
    EXPECT_EQ(ui.shown, (Names{"beep", "error: Cannot delete track.|1 track must exist."}));
    EXPECT_EQ(recording->NamesByOrder(), Names{"A"});
}

TEST_F(TrackManagementTest, RemovingLeavesTheOrdersAndRatioSourcesToTheServer) {
    ThreeTracksWithRatio();
    model.ClickRow(1);
    // Opening and selecting may have logged calls; from here on only the removal can account for a
    // source write.
    log->clear();
    model.RemoveTrack();
    EXPECT_EQ(recording->NamesByOrder(), (Names{"A", "C"}));
    EXPECT_EQ(RowNames(), (Names{"A", "C"}));
    // C moves up into the place of B, so row 1 stays current but now stands for another track.
    EXPECT_EQ(model.CurrentRow(), 1);
    EXPECT_EQ(model.CurrentTrack().get(), recording->ordinary[1].get());
    EXPECT_FALSE(SourceWritten());
    EXPECT_TRUE(drawing.Saw("Ratio"));

    // A server that refuses: its box, and the list stays.
    recording->refuseRemove = true;
    ui.shown.clear();
    model.RemoveTrack();
    EXPECT_EQ(ui.shown, (Names{"beep", "error: Error Remove Track|"}));
    EXPECT_EQ(RowNames(), (Names{"A", "C"}));
}

TEST_F(TrackManagementTest, AddingMakesTheNewTrackCurrentUntilTheServerRefusesAFifth) {
    recording->AddOrdinary("A");
    Open();
    for (int added = 2; added <= 4; ++added) {
        model.AddTrack();
        EXPECT_EQ(static_cast<int>(model.TrackRows().size()), added);
        // The new track is appended, so with three tracks the current row is 2.
        EXPECT_EQ(model.CurrentRow(), added - 1);
    }
    EXPECT_EQ(RowNames(), (Names{"A", "Track", "Track", "Track"}));
    EXPECT_TRUE(drawing.Saw("RatioLists"));
    // Selecting the first row shows that the refused call itself moves the selection to row 3,
    // rather than leaving it there from the previous add.
    model.ClickRow(0);

    model.AddTrack();
    EXPECT_EQ(recording->messages, Names{FakeTrackRecording::kLimitMessage});
    EXPECT_EQ(model.TrackRows().size(), 4U);
    EXPECT_EQ(model.CurrentRow(), 3) << "the last track becomes current";
    // The refusal reaches the user as the server's own message, so the model adds no beep.
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(TrackManagementTest, ADoubleClickSwitchesTheCurrentTrackAndTheIconFollowsTheServersEvent) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    Open();
    model.ClickRow(1);
    ASSERT_EQ(model.AcquireBox(), 1);
    model.DoubleClickList();
    EXPECT_FALSE(recording->ordinary[1]->Acquires());
    EXPECT_EQ(RowsActive(), (std::vector<bool>{true, true})) << "until the server reports it";
    // The double click changes only the track on the server. The rows and the acquire box follow
    // when this event arrives, so both rows were still active before it.
    ServerEvent("TrackAcquire");
    EXPECT_EQ(RowsActive(), (std::vector<bool>{true, false}));
    EXPECT_EQ(model.AcquireBox(), 0);

    model.DoubleClickList();
    EXPECT_TRUE(recording->ordinary[1]->Acquires());
}

TEST_F(TrackManagementTest, ARenamedRowRenamesTheCurrentTrack) {
    recording->AddOrdinary("A");
    recording->AddOrdinary("B");
    Open();
    model.ClickRow(1);
    // With earlier steps gone, the last check proves that a rename redraws the caption and nothing
    // else.
    drawing.steps.clear();
    model.RenameCurrentTrack("GFP");
    EXPECT_EQ(recording->ordinary[1]->Name(), "GFP");
    EXPECT_EQ(RowNames(), (Names{"A", "GFP"}));
    EXPECT_EQ(drawing.steps, Names{"Caption"});
}

} // namespace
} // namespace kyr710
