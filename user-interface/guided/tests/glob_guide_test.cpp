// Tests of the guided-mode engine on recording windows: the step table for the stand, the walk
// through a step list with the step menu, searches that find nothing, the system and property
// events handed to the active steps, the tube slider, leaving by Cancel and by the close box, and
// the wait box.
#include <user-interface/guided/tests/guide_fixture.h>

#include <user-interface/shell/events.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/switchboard.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using test_support::GuideLog;
using V = platform::Variant;

class GlobGuideTest : public test_support::GuideFixture {
protected:
    void Scanning(bool scanning) {
        server.Proxy(kyr7vba::IKyr7Hardware::MavikScancontrol)
            .values[kyr7vba::IMavikScancontrol::IsScanning.id] = V(scanning);
    }
    void FocusAt(double position) {
        server.Proxy(kyr7vba::IKyr7Hardware::MavikFocus).values[kyr7vba::IMavikFocus::Position.id] =
            V(position);
    }
    std::vector<std::vector<V>> StageDialogCalls() const {
        std::vector<std::vector<V>> calls;
        for (const auto& call : server.CallsTo(*server.root, IKyr7::ShowStageControlDialog.id))
            calls.push_back(call.args);
        return calls;
    }
};

TEST_F(GlobGuideTest, StepOneIsTheUprightStandsWindowOnlyForItsExactStandText) {
    const std::pair<const char*, GuideWindow> stands[] = {
        {"Brev", GuideWindow::Brevanto},
        {"brev", GuideWindow::Tallorin},
        {"Tall", GuideWindow::Tallorin},
        {"", GuideWindow::Tallorin},
    };
    for (const auto& [stand, window] : stands) {
        server.info->values[IKyr7Info::StandType.id] = V(stand);
        guide.stepActive.fill(true);
        glob.InitGuideSteps();
        EXPECT_EQ(guide.steps[1], &Step(window)) << stand;
        EXPECT_EQ(guide.steps[3], &Step(GuideWindow::Z));
        EXPECT_EQ(guide.stepActive, (std::array<bool, 6>{})) << "the flags are cleared";
    }
}

TEST_F(GlobGuideTest, NextWalksTheListAtTheSharedPlaceAndTheMenuComesIntoViewOnStepFive) {
    guide.stepList = "0*2**5*";
    Step(GuideWindow::Main).Show();
    Fresh();

    ASSERT_TRUE(glob.OnNext(0, {1200, 900}));
    EXPECT_EQ(Fresh(), (GuideLog{"2:load", "2:show", "menu:create", "menu:status 2"}));
    EXPECT_EQ(Step(GuideWindow::ImageQual).position, (TwipsPoint{1200, 900}));
    EXPECT_EQ(Step(GuideWindow::ImageQual).caption, "Routine Mode - Image Setup");
    EXPECT_TRUE(guide.stepActive[2]);
    EXPECT_FALSE(windows.menu.shown) << "out of sight before step 5";

    Step(GuideWindow::ImageQual).position = {1500, 1100}; // the user moved it
    ASSERT_TRUE(glob.OnNext(2, Step(GuideWindow::ImageQual).position));
    Step(GuideWindow::ImageQual).Close();
    EXPECT_EQ(Fresh(), (GuideLog{"5:load", "5:show", "menu:show", "menu:status 5", "2:close"}));
    EXPECT_EQ(Step(GuideWindow::Scan).position, (TwipsPoint{1500, 1100}));
    EXPECT_FALSE(guide.stepActive[2]);
    EXPECT_FALSE(guide.stepActive[5]) << "step 5's flag waits for its activation";
    glob.OnStepActivated(5);
    EXPECT_TRUE(guide.stepActive[5]);

    ASSERT_TRUE(glob.OnPrevious(5, {1500, 1100}));
    Step(GuideWindow::Scan).Close();
    EXPECT_EQ(Fresh(), (GuideLog{"2:load", "2:show", "menu:status 2", "5:close"}));
    EXPECT_TRUE(windows.menu.shown) << "going back keeps the menu on screen";

    ASSERT_TRUE(glob.OnPrevious(2, {1500, 1100}));
    EXPECT_EQ(Fresh(), (GuideLog{"0:show", "menu:status 0"})) << "step 0 was only hidden";
}

TEST_F(GlobGuideTest, SearchThatFindsNoOtherStepLeavesTheCallerOnView) {
    guide.stepList = "0******"; // the hidden editor took every step out
    Step(GuideWindow::Main).Show();
    Fresh();
    EXPECT_FALSE(glob.OnNext(0, {0, 0}));
    EXPECT_TRUE(Fresh().empty());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});

    guide.stepList = "0*2****";
    Step(GuideWindow::ImageQual).Show();
    EXPECT_FALSE(glob.OnNext(2, {0, 0})) << "the search comes back to step 2, which stays";
    EXPECT_TRUE(Step(GuideWindow::ImageQual).open);
}

struct SystemCase {
    std::int32_t code;
    std::set<int> active;
    bool lineSelectPending;
    bool scanning;
    GuideLog calls;
};

TEST_F(GlobGuideTest, SystemEventsReachTheMembersOfTheActiveSteps) {
    const SystemCase cases[] = {
        {2, {3, 4}, true, false, {"3:CalculateNewLineScan", "4:StopEvent"}},
        {2, {3, 4}, false, false, {"4:StopEvent"}},
        {2, {3}, false, false, {}},
        {2, {4}, true, false, {"4:StopEvent"}},
        {5, {2}, false, false, {"2:CropSelect"}},
        {10, {2, 3}, false, false, {"2:CropSelect"}},
        {5, {1, 3, 4, 5}, false, false, {}},
        {6, {3}, false, false, {"3:CalculateNewCutLine"}},
        {6, {3}, false, true, {}},
        {7, {3}, false, false, {"3:CalculateNewZRange"}},
        {7, {3}, false, true, {}},
        {7, {2}, false, false, {}},
        {8, {3}, false, true, {"3:CalculateNewLineScan"}},
        {9, {1, 2, 3, 4, 5}, true, false, {}},
    };
    for (const SystemCase& c : cases) {
        guide.stepActive.fill(false);
        for (int step : c.active)
            guide.stepActive[step] = true;
        state.scan.lineSelectPending = c.lineSelectPending;
        Scanning(c.scanning);
        Fresh();
        glob.OnSystemEvent(c.code, V(std::int32_t{1}));
        EXPECT_EQ(log, c.calls) << "event " << c.code << " pending " << c.lineSelectPending
                                << " scanning " << c.scanning;
        const bool consumed = c.code == 2 && c.lineSelectPending && c.active.count(3) != 0;
        EXPECT_EQ(state.scan.lineSelectPending, c.lineSelectPending && !consumed);
    }
}

TEST_F(GlobGuideTest, StepWithoutTheCalledMemberEndsTheDispatchSilently) {
    Step(GuideWindow::Z).members.clear();
    Activate({3, 4});
    state.scan.lineSelectPending = true;
    glob.OnSystemEvent(2, V(std::int32_t{1}));
    EXPECT_TRUE(log.empty()) << "step 4 is not reached";
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(GlobGuideTest, PropertyEventsUpdateEveryActiveStepBeforeTheSliderAndRefreshTheFocus) {
    FocusAt(42.5);
    server.info->values[IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{3});
    state.systemState = 1;
    Activate({1, 2, 5});
    glob.OnFullSystemEvent({4, "Tubus Slider", 1, V(std::int32_t{2})});
    EXPECT_EQ(Fresh(), (GuideLog{"1:Update(4,Tubus Slider)", "2:Update(4,Tubus Slider)",
                                 "5:Update(4,Tubus Slider)", "select Vis"}));
    EXPECT_DOUBLE_EQ(state.scan.focusPosition, 42.5);

    Activate({});
    FocusAt(-7.25);
    glob.OnFullSystemEvent({9, "HAL", 1, V(50.0)});
    EXPECT_TRUE(Fresh().empty());
    EXPECT_DOUBLE_EQ(state.scan.focusPosition, -7.25) << "also with no step active";
}

TEST_F(GlobGuideTest, OnlyTheThreeSlidersFollowTheSliderAndOnlyDsp1EndsTheAutomaticSearch) {
    server.info->values[IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{4});
    const std::pair<FullEvent, bool> sliders[] = {
        {{4, "Tubus Slider", 1, V(1)}, true},
        {{4, "Vis Slider", 1, V(1)}, true},
        {{4, "Side Port Slider", 1, V(1)}, true},
        {{4, "tubus slider", 1, V(1)}, false},
        {{4, "KAB1", 1, V(1)}, false},
        {{5, "Tubus Slider", 1, V(1)}, false},
    };
    for (const auto& [event, follows] : sliders) {
        state.systemState = 1;
        glob.OnFullSystemEvent(event);
        EXPECT_EQ(Fresh(), follows ? GuideLog{"select Tv"} : GuideLog{})
            << event.code << " " << event.objectName;
    }

    std::vector<std::string> traced;
    tools.SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    for (const char* object : {"Dsp2", "Dsp1"}) {
        guide.autoBcRunning = true;
        glob.OnFullSystemEvent({8, object, 1, V(1)});
        EXPECT_EQ(guide.autoBcRunning, std::string(object) != "Dsp1") << object;
    }
    EXPECT_EQ(traced, std::vector<std::string>{"*** Stop scan Event ***"});
}

TEST_F(GlobGuideTest, SliderStateClosesTheInfoBoxOnlyWhenItChanged) {
    struct Case {
        std::int32_t slider;
        std::int16_t selected;
        GuideLog selections;
        bool killed;
    };
    const Case cases[] = {
        {3, 3, {}, false}, // as selected: the prompt stays
        {1, 3, {"select Kyr"}, true},
        {2, 3, {}, true}, // the correlation path selects nothing
    };
    for (const Case& c : cases) {
        server.info->values[IKyr7Info::GetTubusSliderState.id] = V(c.slider);
        state.systemState = c.selected;
        state.infoMsgVisible = true;
        ui.shown.clear();
        glob.ApplyTubusSliderState();
        EXPECT_EQ(Fresh(), c.selections) << c.slider;
        EXPECT_EQ(ui.shown == std::vector<std::string>{"kill"}, c.killed) << c.slider;
    }
}

TEST_F(GlobGuideTest, StepWindowFailingInUpdateEndsThatEventsDispatchWithoutAMessage) {
    FocusAt(3.0);
    Step(GuideWindow::Brevanto).throwInUpdate = true;
    Activate({1, 2});
    glob.OnFullSystemEvent({4, "Tubus Slider", 1, V(1)});
    EXPECT_EQ(Fresh(), GuideLog{"1:Update(4,Tubus Slider)"});
    EXPECT_DOUBLE_EQ(state.scan.focusPosition, 0) << "the rest of the dispatch is skipped";
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(GlobGuideTest, CancelOnStepZeroStoresThePlaceThroughStepZeroAndGoesBackToTheSwitchboard) {
    state.guidedMode = true;
    guide.standardMethodChosen.fill(true);
    Step(GuideWindow::Main).Show();
    Step(GuideWindow::Main).position = {2400, 1800};
    Step(GuideWindow::Z).Show();
    Step(GuideWindow::Z).position = {2400, 1800};
    windows.menu.Show();
    // The scan does not end in time; the data server's image windows refuse to close.
    server.tools->values[kyr7vba::IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{0});
    server.root->raising.insert(IKyr7::CloseAllImageWindows.id);
    Fresh();

    glob.LeaveGuidedMode(0);
    EXPECT_EQ(Fresh(), (GuideLog{"0:close", "0:load", "0:move 2400,1800", "0:close", "3:close",
                                 "menu:close", "start form"}));
    EXPECT_EQ(guide.formPosition, (TwipsPoint{2400, 1800}));
    EXPECT_EQ(StageDialogCalls(), std::vector<std::vector<V>>{{V(std::int32_t{0})}});
    EXPECT_EQ(guide.steps, (std::array<IGuideStep*, 6>{}));
    EXPECT_EQ(guide.standardMethodChosen, (std::array<bool, 5>{}));
    EXPECT_FALSE(state.guidedMode);
    EXPECT_TRUE(server.root->wasCalled(IKyr7::CloseAllDatabaseWindows.id));
    EXPECT_TRUE(server.root->wasCalled(IKyr7::CloseAllDialogs.id));
    EXPECT_FALSE(server.CallsTo(*server.tools, kyr7vba::IKyr7Tools::WaitForScanEnd.id).empty());
}

TEST_F(GlobGuideTest, CloseBoxReturnsToTheStartFormAndEventsReachGuidedModeUntilAModeIsPicked) {
    Step(GuideWindow::Main).Show();
    Step(GuideWindow::Main).Hide();
    Step(GuideWindow::Z).Show();
    windows.menu.Show();
    state.guidedMode = true;
    state.eventsReady = true;
    Fresh();

    glob.LeaveByCloseBox(3, {3000, 2000});
    EXPECT_EQ(Fresh(), (GuideLog{"0:move 3000,2000", "0:close", "menu:close", "start form"}));
    EXPECT_EQ(guide.formPosition, (TwipsPoint{3000, 2000})) << "step 0's close shared it";
    EXPECT_EQ(StageDialogCalls(), std::vector<std::vector<V>>{{V(std::int32_t{0})}});
    EXPECT_TRUE(state.guidedMode);
    EXPECT_NE(guide.steps[0], nullptr) << "the step table stays";
    Step(GuideWindow::Z).Close(); // then the window closes
    Fresh();

    // The shell's dispatch hands the events on until the switchboard's next mode choice.
    class GuidedHooks final : public NoEventForms {
    public:
        explicit GuidedHooks(GlobGuide& glob) : m_glob(glob) {}
        void GuidedFullSystemEvent(const FullEvent& event) override {
            m_glob.OnFullSystemEvent(event);
        }

    private:
        GlobGuide& m_glob;
    } hooks(glob);
    Events events(state, tools, hooks);
    server.info->values[IKyr7Info::GetTubusSliderState.id] = V(std::int32_t{3});
    state.systemState = 1;
    events.OnFullSystemEvent({4, "Tubus Slider", 1, V(1)});
    EXPECT_EQ(Fresh(), GuideLog{"select Vis"});

    InitFunctionsModul functions(state, ui);
    server.root->loggedIn = true;
    EXPECT_EQ(Switchboard(functions).SelectMode(2), Switchboard::Outcome::ExpertMain);
    state.systemState = 1;
    events.OnFullSystemEvent({4, "Tubus Slider", 1, V(1)});
    EXPECT_TRUE(Fresh().empty());
}

TEST_F(GlobGuideTest, WaitBoxShowsBetweenTwoMessagePassesAndClosesOnlyWhenShowing) {
    glob.ShowWaitBox("Loading method ...");
    EXPECT_EQ(Fresh(), GuideLog{"wait:Loading method ..."});
    glob.CloseWaitBox();
    EXPECT_TRUE(Fresh().empty()) << "not shown by its text";
    glob.ShowWaitBox();
    EXPECT_EQ(Fresh(), (GuideLog{"events", "wait:show", "events"}));
    glob.CloseWaitBox();
    EXPECT_EQ(Fresh(), GuideLog{"wait:close"});
}

} // namespace
} // namespace kyr710
