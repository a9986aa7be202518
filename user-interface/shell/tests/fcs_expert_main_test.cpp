// Tests of the correlation main window's logic: its three tube-slider radios on a fake system
// information and fake selections (radios that fire their selection back, as the window's do),
// its command rows, its size and its close-down.
#include <user-interface/shell/fcs_expert_main.h>

#include <user-interface/shell/expert_commands.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using test_support::FakeSelection;
using test_support::RecordingUi;
using V = platform::Variant;

// One group of three radios; marking one clears the others and fires its selection event.
class FcsRadios final : public ISliderRadios {
public:
    // Only a reference is kept, so the display must outlive the radios; the fixture declares it
    // before them.
    explicit FcsRadios(FcsSliderDisplay& display) : m_display(display) {}
    bool IsSelected(int index) const override { return m_selected.at(index); }
    void SetSelected(int index, bool selected) override {
        // Nothing is fired when a radio is cleared or was marked already: clearing stores false,
        // and marking again leaves true. So the display cannot count on this event to run a
        // selection for a radio that is already marked.
        if (!selected || m_selected.at(index)) {
            m_selected.at(index) = selected && m_selected.at(index);
            return;
        }
        // The marks are changed before the event goes out, so the display sees the new state if it
        // asks IsSelected, and marking the same radio again from inside the event does not fire a
        // second time.
        m_selected = {false, false, false};
        m_selected.at(index) = true;
        m_display.OnRadioSelected(index, *this);
    }
    // "0", "1", "2" or "" for none.
    std::string Marked() const {
        std::string marked;
        for (int i = 0; i < kFcsSliderRadios; ++i)
            if (m_selected.at(i))
                marked += std::to_string(i);
        return marked;
    }

private:
    FcsSliderDisplay& m_display;
    std::array<bool, kFcsSliderRadios> m_selected{};
};

// The members are declared in the order they need each other: the selection takes the state, the
// display takes state, selection and box recorder, and the radios take the display.
class FcsExpertMainTest : public testing::Test {
protected:
    // Only the Info object is handed over, which is enough for the slider tests; the close-down
    // test sets the root object itself.
    FcsExpertMainTest() { state.kyr7Info = server.info; }
    void Slider(std::int32_t position) {
        // Changes what Info will answer but tells nobody. A test then calls DisplayShutterState or
        // Update to have it noticed.
        server.info->values[IKyr7Info::GetTubusSliderState.id] = V(position);
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    FakeSelection selection{state};
    FcsSliderDisplay display{state, selection, ui};
    FcsRadios radios{display};
};

TEST_F(FcsExpertMainTest, EachObservedPositionMarksItsRadioAndSelectsItsStateEvenWhenMarked) {
    struct Case {
        std::int32_t position;
        const char* marked;
        std::vector<std::string> selected;
    };
    // Slider position, radio and selection are numbered differently: position 3 marks radio 1 for
    // "Vis", 4 marks radio 0 for "Tv", and 2 marks radio 2 for "Fcs". Positions 1 and 0 belong to
    // no radio, so the mark of the case before must go away and nothing may be selected.
    const Case cases[] = {
        {3, "1", {"Vis"}}, {4, "0", {"Tv"}}, {2, "2", {"Fcs"}}, {1, "", {}}, {0, "", {}},
    };
    for (const Case& c : cases) {
        // Forgets the state selected by the case before, so that each position counts as a change.
        state.systemState = 0;
        selection.log.clear();
        Slider(c.position);
        display.DisplayShutterState(radios);
        EXPECT_EQ(radios.Marked(), c.marked) << c.position;
        EXPECT_EQ(selection.log, c.selected) << c.position;
    }
    // The radio marked already: the selection still runs for a changed position.
    Slider(3);
    display.DisplayShutterState(radios);
    // The state now disagrees with the slider at 3 while radio 1 is still marked. Marking it again
    // fires no event, so the "Vis" expected below has to come from the display itself.
    state.systemState = 4;
    selection.log.clear();
    display.DisplayShutterState(radios);
    EXPECT_EQ(selection.log, std::vector<std::string>{"Vis"});
    // An unchanged position selects nothing.
    selection.log.clear();
    display.DisplayShutterState(radios);
    EXPECT_TRUE(selection.log.empty());
}

TEST_F(FcsExpertMainTest, ASliderMovedByHandFromVisToTvRunsTheCameraPresetOnceAndAnswersTheBox) {
    Slider(3);
    display.DisplayShutterState(radios);
    // Stands for a box asking the user to move the slider, still open when the slider arrives; it
    // is expected to be closed once, seen as "kill".
    state.infoMsgVisible = true;
    ui.shown.clear();
    selection.log.clear();
    Slider(4);
    // The 4 in the event is not the slider's position, as the combined-system test sends the same
    // event with the slider at 2. The position is the one Info was given above.
    display.Update({4, "Tubus Slider", 1, V()}, radios);
    EXPECT_EQ(radios.Marked(), "0");
    EXPECT_EQ(selection.log, std::vector<std::string>{"Tv"});
    EXPECT_EQ(ui.shown, std::vector<std::string>{"kill"});
    // An event of another part must add nothing, so the log still holds the single "Tv".
    display.Update({4, "Focus", 1, V()}, radios);
    EXPECT_EQ(selection.log.size(), 1U) << "only the sliders' events";
}

TEST_F(FcsExpertMainTest, AChosenRadioSelectsItsPositionUnlessTheSliderIsThere) {
    Slider(3);
    display.DisplayShutterState(radios);
    selection.log.clear();
    // The event is called directly, without marking a radio first, so only the display's own
    // decision is tested: radio 1 stands for position 3, where the slider already is.
    display.OnRadioSelected(1, radios);
    EXPECT_TRUE(selection.log.empty()) << "at the eyepieces already";
    display.OnRadioSelected(2, radios);
    EXPECT_EQ(selection.log.front(), "Fcs");
    // A slider that cannot be read leaves every radio unmarked.
    server.info->raising.insert(IKyr7Info::GetTubusSliderState.id);
    // Radio 1 had been marked for position 3; the failing read must clear it rather than leave an
    // outdated mark.
    display.DisplayShutterState(radios);
    EXPECT_EQ(radios.Marked(), "");
}

TEST_F(FcsExpertMainTest, OnACombinedSystemTheScanningHeadsSharedPositionIsNoMoveToCorrelation) {
    // The window is loaded hidden on a combined system; a scan has selected the scanning head,
    // whose slider position reads as the correlation unit's.
    display.SetCombinedSystem(true);
    // State 1 with the slider reading 2 is the ambiguous pair: the same reading is ignored in this
    // state and selects "Fcs" in state 3 further down.
    state.systemState = 1;
    Slider(2);
    display.Update({4, "Tubus Slider", 1, V()}, radios);
    EXPECT_TRUE(selection.log.empty()) << "the correlation preset would break into the scan";
    EXPECT_EQ(radios.Marked(), "");
    // Chosen by the user, the correlation unit is a move all the same.
    display.OnRadioSelected(2, radios);
    // The reading and the state are the same as before, so the user's choice alone makes the
    // difference.
    EXPECT_EQ(selection.log, std::vector<std::string>{"Fcs"});
    // Away from the scanning head the position is the correlation unit's again.
    selection.log.clear();
    // The slider still reads 2; only the state has changed, and that is enough for the position to
    // count again.
    state.systemState = 3;
    display.DisplayShutterState(radios);
    EXPECT_EQ(selection.log, std::vector<std::string>{"Fcs"});
}

TEST_F(FcsExpertMainTest, ButtonsAndMenuItemsShareTheirModuleMembers) {
    struct Case {
        const char* menuItem;
        const char* member;
    };
    const Case cases[] = {
        {"MnuFcsSelectCarrier", "Adjust"}, {"MnuFcsDefineCarrier", "SampleCarrier"},
        {"MnuFcsSettings", "Options"},     {"MnuFcsCollimator", "HardwareSettings"},
        {"MnuFcsOpenResults", "Evaluate"}, {"MnuFcsSelecMethod", "MethodAdministration"},
    };
    const auto table = FcsExpertCommandTable();
    for (const Case& c : cases) {
        const ExpertCommand* row = FindCommand(table, c.menuItem);
        // Stops the test at a missing row, since the lines after it use the pointer.
        ASSERT_NE(row, nullptr) << c.menuItem;
        EXPECT_EQ(row->kind, CommandKind::FcsMember);
        EXPECT_STREQ(row->fcsMember, c.member);
        ASSERT_NE(row->button, nullptr);
        // Compares addresses, not contents: button and menu item must lead to one and the same
        // row, so that a change to the row reaches both.
        EXPECT_EQ(FindCommand(table, row->button), row);
    }
    // These rows also fix who may use a command: the objectives and macro items need a login, the
    // dye database does not.
    EXPECT_EQ(FindCommand(table, "MnuObjectives")->precondition, Precondition::Login);
    EXPECT_EQ(FindCommand(table, "MnuFcsMacro")->precondition, Precondition::Login);
    EXPECT_EQ(FindCommand(table, "MnuDyeDatabase")->precondition, Precondition::None);
    EXPECT_EQ(FindCommand(table, "MnuFcsAbout")->form, EventForm::AboutForm);
}

TEST_F(FcsExpertMainTest, TheWindowIsAPageAndTheSelectorsHighBelowTheTitleAndAsWideAsTheSelectors) {
    // The height is the larger of the given height and 655, plus 1155 and 675. For 655 that makes
    // 2485; 300 is raised to 655 and gives 2485 too, while 900 gives 2730.
    EXPECT_EQ(FcsMainWindowHeight(655), 655 + 1155 + 675);
    EXPECT_EQ(FcsMainWindowHeight(300), 2485) << "never less than the pages' top";
    EXPECT_EQ(FcsMainWindowHeight(900), 900 + 1155 + 675) << "the system's smallest window";
    EXPECT_EQ(FcsMainWindowWidth(), 8515);
    int selectors = 0;
    for (const BarControl& control : FcsMainBarControls())
        selectors += control.kind == BarControlKind::Selector ? 1 : 0;
    // Each page needs its own selector in the bar, so a page added without one, or a selector
    // without a page, fails here.
    EXPECT_EQ(selectors, kFcsPageCount);
}

TEST_F(FcsExpertMainTest, TheCloseDownEndsExpertModeAndClosesEveryWindowWhateverTheyAnswer) {
    state.kyr7 = server.root;
    state.expertMode = true;
    // The first close call fails on purpose. The database windows and dialogs must be closed all
    // the same, which the last two checks show.
    server.root->raising.insert(IKyr7::CloseAllImageWindows.id);
    NoEventForms forms;
    FcsExpertMain(state).CloseDown(forms);
    EXPECT_FALSE(state.expertMode);
    // The argument is a 16-bit boolean, where -1 means true. The fallback 0 is false, so an
    // argument of the wrong type cannot pass, and at() throws if the call was not made at all.
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllImageWindows.id)
                  .at(0)
                  .args.at(0)
                  .toI2()
                  .valueOr(0),
              -1)
        << "asking to save changed ones";
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllDatabaseWindows.id).size(), 1U);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::CloseAllDialogs.id).size(), 1U);
}

} // namespace
} // namespace kyr710
