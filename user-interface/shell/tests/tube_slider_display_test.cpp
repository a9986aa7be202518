// Tests of the tube-slider display on a fake system information and fake selections: radios
// that clear their page's others and fire their selection event back into the display, as the
// window's radios do.
#include <user-interface/shell/tube_slider_display.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using test_support::RecordingUi;

using test_support::FakeSelection;

// A slider position is set on the fake information object, the display is run, and the radios and
// the log of system-state selections are compared. The fake radios call OnRadioSelected from
// inside SetSelected, so each radio the display sets leads straight back into the display. The
// tests thereby also check that the display ignores events it caused itself: otherwise extra
// selections would turn up in `selection.log`. `state.systemState` decides whether a position
// counts as a change, so the tests set it before each scenario.
class Radios final : public ISliderRadios {
public:
    explicit Radios(TubeSliderDisplay& display) : m_display(display) {}
    bool IsSelected(int index) const override { return m_selected.at(index); }
    void SetSelected(int index, bool selected) override {
        // Clearing a radio fires no event; only selecting does.
        if (!selected) {
            m_selected.at(index) = false;
            return;
        }
        // Selecting a selected radio fires nothing, so a test that wants the event must clear the
        // radio first.
        if (m_selected.at(index))
            return;
        // Indices 0 to 2 form one page and 3 to 5 the other. Selecting 4 gives first = 3 and
        // clears 3 and 5, while the page with 0 to 2 keeps its choice.
        const int first = index < 3 ? 0 : 3;
        for (int i = first; i < first + 3; ++i)
            m_selected.at(i) = i == index;
        // The event comes after the radios have changed, since the display reads them back during
        // the call.
        m_display.OnRadioSelected(index, *this);
    }
    // Sets the radios without firing events, to give a scenario its starting point.
    void Preset(std::array<bool, kSliderRadioCount> selected) { m_selected = selected; }
    // The indices selected, as text: "14".
    std::string Selected() const {
        std::string shown;
        for (int i = 0; i < kSliderRadioCount; ++i)
            if (m_selected.at(i))
                shown += std::to_string(i);
        return shown;
    }

private:
    TubeSliderDisplay& m_display;
    std::array<bool, kSliderRadioCount> m_selected{};
};

class TubeSliderDisplayTest : public testing::Test {
protected:
    // The display reads the slider's position through this object.
    TubeSliderDisplayTest() { state.kyr7Info = server.info; }
    void Slider(std::int32_t position) {
        server.info->values[IKyr7Info::GetTubusSliderState.id] = platform::Variant(position);
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    FakeSelection selection{state};
    TubeSliderDisplay display{state, selection, ui};
    Radios radios{display};
};

TEST_F(TubeSliderDisplayTest, TheSlidersPositionSelectsItsRadiosAndItsStateOnce) {
    struct Case {
        const char* name;
        bool combined;
        std::int16_t systemState;
        std::int32_t slider;
        std::string selected;
        std::vector<std::string> selections;
    };
    // In the shared-position case the slider reads 2 while the system state is 1, which a combined
    // system takes as 1: no change, so radios 0 and 3 are shown and nothing is selected. With
    // system state 3 the same reading stays 2 and selects "Fcs". Positions 0 and 9 match no radio
    // and clear them all.
    const Case cases[] = {
        {"eyepieces", false, 1, 3, "14", {"Vis"}},
        {"combined correlation port", true, 1, 4, "25", {"Fcs"}},
        {"camera", false, 1, 4, "2", {"Tv"}},
        {"scanning-only correlation", false, 3, 2, "5", {"Fcs"}},
        {"combined correlation", true, 3, 2, "25", {"Fcs"}},
        {"combined shared position with the scanning head selected", true, 1, 2, "03", {}},
        {"scanning head", true, 3, 1, "03", {"Kyr"}},
        {"error position", false, 1, 0, "", {}},
        {"unknown position", false, 1, 9, "", {}},
    };
    for (const Case& c : cases) {
        display.SetCombinedSystem(c.combined);
        state.systemState = c.systemState;
        selection.log.clear();
        // The radios must start empty, because a position they already show leads to no
        // system-state selection.
        radios.Preset({});
        Slider(c.slider);
        display.DisplayShutterState(radios);
        EXPECT_EQ(radios.Selected(), c.selected) << c.name;
        EXPECT_EQ(selection.log, c.selections) << c.name;
    }
}

TEST_F(TubeSliderDisplayTest, AChangeClosesTheOpenInformationBox) {
    state.systemState = 1;
    state.infoMsgVisible = true;
    Slider(3);
    display.DisplayShutterState(radios);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"kill"});
    // Drops the first closing, so that only a second one could show up below.
    ui.shown.clear();
    display.DisplayShutterState(radios);
    EXPECT_TRUE(ui.shown.empty()) << "no change, no closing";
}

TEST_F(TubeSliderDisplayTest, ARadioChoosesItsPositionOnlyWhenTheSliderIsElsewhere) {
    Slider(1);
    state.systemState = 1;
    radios.Preset({true, false, false, true, false, false});
    // Radio 0 is preset, so it is cleared first; otherwise selecting it would fire no event.
    radios.SetSelected(0, false);
    radios.SetSelected(0, true);
    EXPECT_TRUE(selection.log.empty()) << "the slider is there already: only the display";
    EXPECT_EQ(radios.Selected(), "03");

    // The slider stays at 1, so radio 1 asks for "Vis" and the display then goes back to radio 0.
    // Radio 3 on the other page is still selected, which keeps that redisplay from adding "Kyr" to
    // the log.
    radios.SetSelected(1, true);
    EXPECT_EQ(selection.log, std::vector<std::string>{"Vis"});
    display.SetCombinedSystem(true);
    selection.log.clear();
    // Calls the handler directly. On a combined system radio 2 acts as radio 5 does, and the
    // slider at 1 is not at the correlation position.
    display.OnRadioSelected(2, radios);
    EXPECT_EQ(selection.log, std::vector<std::string>{"Fcs"}) << "TCV on a combined system";
}

TEST_F(TubeSliderDisplayTest, OnlyTheSlidersEventsRefreshAndAReadFailureClearsEveryRadio) {
    state.systemState = 1;
    Slider(3);
    // The object is not one of the sliders, so the radios stay empty although the slider stands at
    // 3.
    display.Update({4, "Reflector Turret", 1, {}}, radios);
    EXPECT_EQ(radios.Selected(), "");
    for (const char* slider : {"Tubus Slider", "Vis Slider", "Side Port Slider"}) {
        // Emptied on each pass, so "14" must come from this event and not from the one before.
        radios.Preset({});
        display.Update({4, slider, 1, {}}, radios);
        EXPECT_EQ(radios.Selected(), "14") << slider;
    }
    // From here the position read raises an error. The radios still show "14" from the last pass,
    // so the empty result proves that they were cleared.
    server.info->raising.insert(IKyr7Info::GetTubusSliderState.id);
    display.DisplayShutterState(radios);
    EXPECT_EQ(radios.Selected(), "");
}

} // namespace
} // namespace kyr710
