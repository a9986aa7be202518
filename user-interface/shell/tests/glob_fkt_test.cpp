// Tests of the system-state selection on a fake Info object: when the slider is moved, when the
// user is asked, and when the light-path preset runs (seen as the transmission mirror's moves).
#include <user-interface/shell/glob_fkt.h>

#include <user-interface/shell/tests/stand_fixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using platform::Variant;

// The kind decides how a slider standing elsewhere is dealt with: for a manual or coded one the
// user is asked, and a motorised one is moved by the program.
constexpr std::int32_t kManual = 0;
constexpr std::int32_t kCoded = 1;
constexpr std::int32_t kMotorized = 2;

class SystemStateTest : public test_support::StandFixture {
protected:
    // The slider as Info reports it.
    void Slider(std::int32_t position, std::int32_t kind) {
        // Two members report the slider: GetSystemState gives position and kind through its output
        // arguments, while GetTubusSliderState answers the position alone. Both are set together,
        // so that a selection and the step after login see the same slider.
        server.info->values[IKyr7Info::GetSystemState.id] = Variant(std::int16_t{1});
        server.info->outputs[IKyr7Info::GetSystemState.id] = {Variant(position), Variant(kind)};
        server.info->values[IKyr7Info::GetTubusSliderState.id] = Variant(position);
    }
    // Gives the states the slider was sent to, in order; an empty list means that the program did
    // not move it.
    std::vector<std::int32_t> Moved() const {
        std::vector<std::int32_t> states;
        for (const auto& call : server.CallsTo(*server.info, IKyr7Info::SetSystemState.id))
            states.push_back(call.args.at(0).toI4().valueOr(-1));
        return states;
    }
    // How often a preset put the transmission mirror somewhere.
    long Presets() const {
        // The search is limited to the start of the text, so only moves of this part count. Each
        // preset writes the mirror once, which makes the number of these moves the number of
        // presets run.
        return std::count_if(moves->begin(), moves->end(), [](const std::string& move) {
            return move.rfind("Transmission Mirror=", 0) == 0;
        });
    }

    test_support::RecordingUi ui;
    // Has to stand before `glob`, which is built with it.
    Tools tools{state, ui};
    GlobFkt glob{state, ui, tools};
};

TEST_F(SystemStateTest, SelectionMovesAsksOrDoesNeitherAndPresetsOnlyANewState) {
    struct Case {
        const char* name;
        std::int32_t position;
        std::int32_t kind;
        std::int16_t selectedBefore;
        bool asked;
        bool moved;
        bool preset;
    };
    // Each case selects state 1. A slider at 1 needs neither box nor move, and the preset then
    // depends only on whether state 1 was selected before. A slider at 3 or 4 brings the box if it
    // is manual or coded, and one move to 1 if it is motorised.
    const Case cases[] = {
        {"manual slider there, state new", 1, kManual, 0, false, false, true},
        {"manual slider there, state known", 1, kManual, 1, false, false, false},
        {"manual slider away", 3, kManual, 3, true, false, true},
        {"coded slider away", 4, kCoded, 0, true, false, true},
        {"motorised slider away", 3, kMotorized, 0, false, true, true},
        {"motorised slider there", 1, kMotorized, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture serves all the cases, so calls, moves and boxes of the case before must be
        // cleared or they would be counted again.
        server.log->clear();
        moves->clear();
        ui.shown.clear();
        Slider(c.position, c.kind);
        state.systemState = c.selectedBefore;
        glob.SelectSystemStateKyr();
        EXPECT_EQ(ui.shown.size(), c.asked ? 1U : 0U);
        EXPECT_EQ(Moved(), c.moved ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
        EXPECT_EQ(Presets(), c.preset ? 1 : 0);
        // The state counts as selected even when the user was only asked and the fake slider still
        // reports its old position.
        EXPECT_EQ(state.systemState, 1);
    }
}

TEST_F(SystemStateTest, EachStateAsksWithItsOwnTextAndRunsItsOwnPreset) {
    struct Case {
        void (GlobFkt::*select)();
        std::int16_t state;
        const char* text;
        const char* mirror;
    };
    // Two states share each mirror position: 1 and 2 put it to 1, while 3 and 4 put it to 2. The
    // box text is what tells the states of a pair apart.
    const Case cases[] = {
        {&GlobFkt::SelectSystemStateKyr, 1, "info: Move the Tubus slider to position  'KYR'|",
         "Transmission Mirror=1"},
        {&GlobFkt::SelectSystemStateFcs, 2, "info: Move the Tubus slider to position  'FCS'|",
         "Transmission Mirror=1"},
        {&GlobFkt::SelectSystemStateVis, 3, "info: Move the Tubus slider to position  'VIS'|",
         "Transmission Mirror=2"},
        {&GlobFkt::SelectSystemStateTv, 4, "info: Move the Tubus slider to position  'TV'|",
         "Transmission Mirror=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        moves->clear();
        ui.shown.clear();
        // Position 0 is none of the four, so a manual slider there makes each selection ask.
        Slider(0, kManual);
        state.systemState = 0;
        (glob.*c.select)();
        EXPECT_EQ(ui.shown, std::vector<std::string>{c.text});
        ASSERT_FALSE(moves->empty());
        // Exactly one such move is allowed; a preset run twice would give two.
        EXPECT_EQ(std::count(moves->begin(), moves->end(), std::string(c.mirror)), 1);
        EXPECT_EQ(state.systemState, c.state);
    }
}

TEST_F(SystemStateTest, SameStateTwiceRunsThePresetOnceAndShowsTheNewStateOnce) {
    int shown = 0;
    // The callback checks the state while it runs, so it fails if the new state is announced
    // before it has been stored.
    glob.SetStateShown([&] {
        EXPECT_EQ(state.systemState, 4) << "shown once it is selected";
        ++shown;
    });
    // The motorised slider is at the wanted position already, so neither selection has a reason to
    // move it.
    Slider(4, kMotorized);
    glob.SelectSystemStateTv();
    glob.SelectSystemStateTv();
    EXPECT_EQ(Presets(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Moved().empty());
}

TEST_F(SystemStateTest, FailedCallEndsTheSelectionQuietlyWithTheStateAsItWas) {
    state.systemState = 3;
    // The first thing a selection needs is the slider's position. When that call fails, no state
    // is stored, no box appears and no preset runs.
    server.info->raising.insert(IKyr7Info::GetSystemState.id);
    glob.SelectSystemStateKyr();
    EXPECT_EQ(state.systemState, 3);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(Presets(), 0);
}

TEST_F(SystemStateTest, AfterLoginTheSlidersOwnPositionIsSelectedOnce) {
    struct Case {
        std::int32_t position;
        std::int16_t selected;
        long presets;
    };
    // Only known positions become a state: 3 and 1 are taken over with one preset each, while 0
    // and 7 leave state 0 and run none.
    const Case cases[] = {{3, 3, 1}, {1, 1, 1}, {0, 0, 0}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        moves->clear();
        Slider(c.position, kManual);
        // The remembered state is set to the slider's own position on purpose. A selection finding
        // its state unchanged would run no preset, so the one expected shows that the old state
        // was dropped. For position 0 a different state, 2, must become 0.
        state.systemState = c.position == 0 ? 2 : c.position;
        glob.ApplyTubusSliderState();
        EXPECT_EQ(state.systemState, c.selected);
        EXPECT_EQ(Presets(), c.presets) << "the state was forgotten first";
    }
    // The slider is taken where it stands, so the user is not asked to move it in any of the
    // cases.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SystemStateTest, AfterLoginAnInformationBoxStillOpenIsClosed) {
    Slider(1, kManual);
    // The slider stands at a valid position, so the request in the box is settled and the box is
    // expected to go, seen as "kill".
    state.infoMsgVisible = true;
    glob.ApplyTubusSliderState();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"kill"});
}

TEST_F(SystemStateTest, ResetForgetsEveryRememberedStandPosition) {
    // Six different values, none of them -1, so a field that the reset forgets shows up. The value
    // -1 marks a position that is not remembered.
    state.savedPositions = {1, 2, 3, 4, 5, 6};
    glob.ResetSavedPositions();
    const SavedStandPositions& saved = state.savedPositions;
    for (std::int16_t position :
         {saved.reflectedShutter, saved.condenserLens, saved.fw1, saved.fw2, saved.fw3, saved.fw4})
        EXPECT_EQ(position, -1);
}

} // namespace
} // namespace kyr710
