// Tests of the light-path presets as the order of the moves on fake stand parts, and of the
// track's bits per sample.
#include <user-interface/shell/tools.h>

#include <user-interface/shell/tests/stand_fixture.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using Moves = std::vector<std::string>;

// The presets are checked by the text log behind `moves`, to which the fake stand parts add one
// entry per move, such as "FW4=7". Each case runs a preset from `tools` and compares that log,
// then often `state`, which both the presets and the checks share. State carries over between
// presets within one test, so an eyepiece preset run after a scanning one works from the positions
// the first one remembered. The boxes and the beep are checked through the log in `ui`, and the
// bits per sample through a fake track and channel of their own.
class LightPathPresetTest : public test_support::StandFixture {
protected:
    test_support::RecordingUi ui;
    Tools tools{state, ui};
};

TEST_F(LightPathPresetTest, UprightStandScanningThenEyepiecePutsEveryPartBack) {
    tools.SetupLightPathKyr();
    // The whole vector is compared, so an extra, missing or reordered move fails as much as a
    // wrong position does.
    EXPECT_EQ(*moves, (Moves{"HAL=0", "Transmission Mirror=1", "Shutter Auflicht=2",
                             "Kondensor Frontlinse=None", "FW2=BF", "FW4=7", "FW3=6", "FW1=None"}));
    EXPECT_EQ(state.systemState, 1);

    // Only the log is emptied; the saved positions stay. The eyepiece preset therefore moves
    // shutter, lens, FW2, FW4, FW3 and FW1 back to 1, 3, 2, 2, 3 and 4, the places they had before
    // the scanning preset.
    moves->clear();
    tools.SetupLightPathVis();
    EXPECT_EQ(*moves, (Moves{"Transmission Mirror=2", "Shutter Auflicht=1",
                             "Kondensor Frontlinse=3", "FW2=2", "FW4=2", "FW3=3", "FW1=4"}));
    EXPECT_EQ(state.systemState, 3);
}

TEST_F(LightPathPresetTest, EyepieceFirstMovesOnlyTheMirrorAndRemembersWhereThePartsAre) {
    tools.SetupLightPathTv();
    // No preset ran before this one, so there is nothing to put back and the mirror is the single
    // move.
    EXPECT_EQ(*moves, Moves{"Transmission Mirror=2"});
    EXPECT_EQ(state.systemState, 4);
    const SavedStandPositions& saved = state.savedPositions;
    EXPECT_EQ(saved.reflectedShutter, 1);
    EXPECT_EQ(saved.condenserLens, 3);
    // Listed by wheel number, FW1 to FW4, not in the order FW2, FW4, FW3, FW1 in which the presets
    // move them.
    EXPECT_EQ((std::vector<int>{saved.fw1, saved.fw2, saved.fw3, saved.fw4}),
              (std::vector<int>{4, 2, 3, 2}));
}

TEST_F(LightPathPresetTest, CorrelationOnAnUprightStandLeavesTheStandAlone) {
    tools.SetupLightPathFcs();
    // Lamp and mirror move as for scanning, but no shutter, lens or wheel does; the system state
    // still becomes 2.
    EXPECT_EQ(*moves, (Moves{"HAL=0", "Transmission Mirror=1"}));
    EXPECT_EQ(state.systemState, 2);
}

TEST_F(LightPathPresetTest, FilterWheelOpensAtItsFirstFullyTransmittingFilterOrStays) {
    struct Case {
        std::vector<double> transmissions;
        Moves fw4;
    };
    // Filter positions are numbered from 10, so in the first case the first transmission of 1.0,
    // at index 1, gives 10 + 1 = 11, and the equal filter at 12 is passed over. A best value of
    // 0.999 does not count as fully transmitting, and an empty wheel has nothing to choose:
    // neither moves FW4.
    const Case cases[] = {{{0.5, 1.0, 1.0}, {"FW4=11"}}, {{0.5, 0.999}, {}}, {{}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transmissions.size());
        auto& wheel = filterSets->parts["FW4"];
        wheel.filters.clear();
        for (std::size_t i = 0; i < c.transmissions.size(); ++i)
            wheel.filters.push_back({c.transmissions[i], static_cast<std::int32_t>(10 + i)});
        moves->clear();
        tools.SetupLightPathKyr();
        // Only the FW4 entries are kept, so the cases do not depend on how the other parts move
        // from pass to pass.
        Moves fw4;
        for (const std::string& move : *moves)
            if (move.rfind("FW4=", 0) == 0)
                fw4.push_back(move);
        EXPECT_EQ(fw4, c.fw4);
    }
}

TEST_F(LightPathPresetTest, TallorinStandMovesOnlyItsFirstFilterWheel) {
    MakeTallorin();
    // Both instrument presets must give the same moves on this stand, unlike the upright one,
    // where the correlation preset moves no wheel.
    for (void (Tools::*toInstrument)() : {&Tools::SetupLightPathKyr, &Tools::SetupLightPathFcs}) {
        moves->clear();
        // Each pass starts with FW1 at 4, which is the position the eyepiece preset has to bring
        // back after "None".
        filterSets->parts["FW1"].position = 4;
        (tools.*toInstrument)();
        EXPECT_EQ(*moves, (Moves{"HAL=0", "Transmission Mirror=1", "FW1=None"}));
        moves->clear();
        tools.SetupLightPathVis();
        EXPECT_EQ(*moves, (Moves{"Transmission Mirror=2", "FW1=4"}));
    }
}

TEST_F(LightPathPresetTest, MissingOrUnselectablePartsAreSkippedAndRememberNothing) {
    // Two ways for a part to drop out: FW2 and the mirror are absent, while the shutter exists but
    // cannot be selected. The remaining moves keep their usual order.
    filterSets->parts.erase("FW2");
    shutters->parts["Shutter Auflicht"].selectable = false;
    shutters->parts.erase("Transmission Mirror");
    tools.SetupLightPathKyr();
    EXPECT_EQ(*moves, (Moves{"HAL=0", "Kondensor Frontlinse=None", "FW4=7", "FW3=6", "FW1=None"}));
    // A skipped part must stay at -1, nothing remembered, so that no later preset tries to put it
    // back.
    EXPECT_EQ(state.savedPositions.fw2, -1);
    EXPECT_EQ(state.savedPositions.reflectedShutter, -1);
}

TEST_F(LightPathPresetTest, BoxesAndTheAlertBeepOnlyWhenTheOptionIsOn) {
    tools.ShowErrorMessage("first", "second");
    // Up to here the option is off, so the log holds the first error alone; the two beeps expected
    // below come from the third error and the second alert.
    tools.AlertText("not shown");
    state.beepEnabled = true;
    tools.ShowErrorMessage("third", "");
    tools.AlertText("not shown either");
    // The answer the fake question box will give. Question and information boxes must not beep
    // although the option is now on.
    ui.answer = true;
    EXPECT_TRUE(tools.AskYesNo("Keep?", "really"));
    tools.ShowInfoMessage("note", "");
    EXPECT_EQ(ui.shown, (Moves{"error: first|second", "beep", "error: third|", "beep",
                               "ask: Keep?|really", "info: note|"}));
}

TEST(SetTrackBitsPerSample, SetsTheFirstDataChannelOnlyWhenTheTrackHasOne) {
    auto log = std::make_shared<FakeServerObject::Log>();
    auto track = platform::makeCom<FakeServerObject>(log, "IOstraTrack");
    auto channel = platform::makeCom<FakeServerObject>(log, "IOstraDataChannel");
    track->values[IOstraTrack::DataChannelObjectByIndex.id] =
        platform::Variant(platform::ComPtr<platform::IDispatch>(channel));
    // The outputs stand for the call's arguments in order: nothing for the index, then the
    // by-reference "found" flag, where -1 is the automation value for true.
    track->outputs[IOstraTrack::DataChannelObjectByIndex.id] = {
        platform::Variant(), platform::Variant(std::int16_t{-1})};

    // With a count of 0 the function must return before it even asks for a channel.
    track->values[IOstraTrack::DataChannelCount.id] = platform::Variant(std::int32_t{0});
    Tools::SetTrackBitsPerSample(track, 12);
    EXPECT_FALSE(track->wasCalled(IOstraTrack::DataChannelObjectByIndex.id));
    EXPECT_FALSE(channel->wasCalled(IOstraDataChannel::BitsPerSample.id));

    track->values[IOstraTrack::DataChannelCount.id] = platform::Variant(std::int32_t{2});
    Tools::SetTrackBitsPerSample(track, 12);
    // An assertion that ends the test, because the value read next means nothing if the property
    // was never put.
    ASSERT_TRUE(channel->wasCalled(IOstraDataChannel::BitsPerSample.id));
    EXPECT_EQ(channel->values[IOstraDataChannel::BitsPerSample.id].toI4().valueOr(0), 12);
    // The fetch is the track's last call: the count is read before it, and the bits go to the
    // channel, not the track.
    const auto fetch = track->callsTo().back();
    EXPECT_EQ(fetch.args.at(0).toI4().valueOr(-1), 0) << "the first channel";

    // A channel the track says it did not find is left alone.
    channel->values.clear();
    // The track still hands out the channel object but reports "found" as 0, so this shows that
    // the flag decides and not the object.
    track->outputs[IOstraTrack::DataChannelObjectByIndex.id] = {platform::Variant(),
                                                                platform::Variant(std::int16_t{0})};
    Tools::SetTrackBitsPerSample(track, 16);
    EXPECT_TRUE(channel->values.empty());
}

} // namespace
} // namespace kyr710
