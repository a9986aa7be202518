// Tests of the step menu's rules: its layout from the step list, the highlight and the bullets of
// visited steps, the jumps by its buttons (which windows open, show and close, and where the
// next one opens) and the dormant editor of the step list.
#include <user-interface/guided/step_menu.h>

#include <user-interface/guided/tests/guide_fixture.h>

#include <vector>

namespace kyr710 {
namespace {

using test_support::GuideLog;

class StepMenuTest : public test_support::GuideFixture {
protected:
    // Returns the listed entries in ascending order, so a test can compare the whole set with one
    // vector and a step listed by mistake fails too.
    std::vector<int> Listed(const StepMenuLayout& layout) const {
        std::vector<int> listed;
        for (int entry = 0; entry < kMenuEntryCount; ++entry)
            if (layout.entries[entry].listed)
                listed.push_back(entry);
        return listed;
    }
    // Steps 0 and `step` open, `step` on view.
    void OnView(int step, TwipsPoint at) {
        // Showing and hiding step 0 leaves it loaded but off view, which is why the click on step
        // 0 further down logs "0:show" with no "0:load" before it.
        glob.StepWindow(0).Show();
        glob.StepWindow(0).Hide();
        glob.StepWindow(step).Show();
        dynamic_cast<test_support::FakeStep&>(glob.StepWindow(step)).position = at;
        guide.stepActive[step] = true;
        // Drops what the preparation logged, so that the next Fresh() holds only what the test
        // itself causes.
        Fresh();
    }
};

TEST_F(StepMenuTest, ListedStepsStandOneUnderTheOtherAndThePanelsFollowTheirNumber) {
    StepMenuDesign design;
    design.frameHeight = 405;
    // In the step list, character n is the digit n when step n is listed and '*' when it is not;
    // this list holds steps 0, 2 and 5.
    const StepMenuLayout three = LayOutStepMenu("0*2**5*", design);
    EXPECT_EQ(Listed(three), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(three.entries[0].buttonTop, 0);
    // Rows are 600 apart and counted among the listed steps only: step 2 is the second row (600),
    // step 5 the third (1200). Its bullet lies 240 and its check 480 below the button's top.
    EXPECT_EQ(three.entries[2].buttonTop, 600);
    EXPECT_EQ(three.entries[5].buttonTop, 1200);
    EXPECT_EQ(three.entries[5].bulletTop, 1440);
    EXPECT_EQ(three.entries[5].checkTop, 1680);
    EXPECT_EQ(three.picture2Height, 1875);
    EXPECT_EQ(three.picture1Height, 60 + 1875 + 60) << "the margin below Picture2 is kept";
    EXPECT_EQ(three.windowHeight, 1995 + 405);

    const StepMenuLayout all = LayOutStepMenu("0123456", design);
    EXPECT_EQ(all.count, 7);
    EXPECT_EQ(all.picture2Height, design.picture2Height) << "the design holds all seven";
    EXPECT_EQ(all.windowHeight, design.innerHeight + 405);
}

TEST_F(StepMenuTest, TheStepOnViewIsHighlightedAndStepsVisitedInAnEarlierRunShowGreen) {
    guide.stepVisited[3] = true; // an earlier guided-mode run of this program start
    // Set to something other than 5, so that the check after construction proves that the menu
    // overwrites it.
    guide.trackCurrentStep = 2;
    StepMenu menu(glob, {});
    EXPECT_EQ(guide.trackCurrentStep, 5) << "a new menu regards step 5 as current";
    EXPECT_EQ(menu.Bullet(0), MenuBullet::Green);
    EXPECT_EQ(menu.Bullet(1), MenuBullet::Grey);
    EXPECT_EQ(menu.Bullet(6), MenuBullet::None) << "not listed";
    EXPECT_TRUE(menu.IsChecked(1) && !menu.IsChecked(6));

    // The first status call also turns step 2, listed but not yet visited, red; step 1 goes from
    // grey to green because it now counts as visited.
    menu.SetButtonStatus(1);
    EXPECT_EQ(menu.Bullet(3), MenuBullet::Green);
    EXPECT_EQ(menu.Bullet(2), MenuBullet::Red);
    EXPECT_EQ(menu.Bullet(1), MenuBullet::Green);
    menu.SetButtonStatus(2);
    EXPECT_TRUE(menu.IsHighlighted(2));
    EXPECT_FALSE(menu.IsHighlighted(1));
    EXPECT_EQ(menu.Bullet(1), MenuBullet::Green);
    EXPECT_TRUE(guide.stepVisited[1] && guide.stepVisited[2]);
}

TEST_F(StepMenuTest, AClickFromStepFiveTakesItsPlaceShowsTheStepAndClosesStepFive) {
    guide.stepList = "0*2**5*";
    OnView(5, {1500, 1100});
    StepMenu menu(glob, {});
    menu.ButtonClick(2);
    // The step being left closes last, after the new one is on view and the menu is updated. Only
    // the first jump of a test logs "menu:create".
    EXPECT_EQ(Fresh(), (GuideLog{"2:load", "2:show", "menu:create", "menu:status 2", "5:close"}));
    EXPECT_EQ(Step(GuideWindow::ImageQual).position, (TwipsPoint{1500, 1100}));
    EXPECT_EQ(guide.trackCurrentStep, 2);
    EXPECT_TRUE(menu.IsHighlighted(2));
}

TEST_F(StepMenuTest, AClickOnTheCurrentStepReadsThePlaceOfTheStepBeforeIt) {
    OnView(5, {900, 700});
    StepMenu menu(glob, {});
    menu.ButtonClick(2);
    Step(GuideWindow::ImageQual).position = {900, 700};
    // Step 3 opens here without the menu's knowledge, so trackCurrentStep stays at 2 although step
    // 2 is closed next.
    ASSERT_TRUE(glob.OnNext(2, {900, 700})); // "Next >>" passes the menu by
    Step(GuideWindow::ImageQual).Close();
    Fresh();

    menu.ButtonClick(2); // the menu still regards step 2 as current
    // Step 1 is loaded only for its place and closed again afterwards; step 3, left open by "Next
    // >>", is closed as well.
    EXPECT_EQ(Fresh(),
              (GuideLog{"1:load", "2:load", "2:show", "menu:status 2", "1:close", "3:close"}));
    EXPECT_EQ(Step(GuideWindow::ImageQual).position, (TwipsPoint{900, 700}));
    EXPECT_FALSE(guide.stepActive[1] || guide.stepActive[3]);
}

TEST_F(StepMenuTest, StepZeroIsHiddenWhenLeftAndAClickOnItWhileCurrentDoesNothing) {
    OnView(5, {600, 600});
    StepMenu menu(glob, {});
    menu.ButtonClick(0);
    EXPECT_EQ(Fresh(), (GuideLog{"0:show", "menu:create", "menu:status 0", "5:close"}));
    EXPECT_EQ(guide.trackCurrentStep, 0);

    menu.ButtonClick(0);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_EQ(guide.trackCurrentStep, 0);

    menu.ButtonClick(3);
    // Step 0 is hidden where the other steps are closed.
    EXPECT_EQ(Fresh(), (GuideLog{"3:load", "3:show", "menu:status 3", "0:hide"}));
}

TEST_F(StepMenuTest, TheEditorTakesAStepOutOfTheListAndBack) {
    guide.stepList = "0*2**5*";
    StepMenu menu(glob, {});
    menu.CheckClick(2);
    menu.CheckRelease(2);
    EXPECT_FALSE(menu.IsEnabled(2));
    // The digit is replaced by '*' and not removed, so the later steps keep their positions in the
    // list.
    EXPECT_EQ(guide.stepList, "0****5*");
    menu.CheckClick(2);
    menu.CheckRelease(2);
    EXPECT_EQ(guide.stepList, "0*2**5*");
}

} // namespace
} // namespace kyr710
