// Routine mode on the real servers, offscreen: the data server and the automation server in this
// process, mavik in its own on the offline instrument. The switchboard's routine button logs in
// offline and opens step 0 at the place stored for it; clicks on "Next >>" walk the method's steps
// to step 5, where the step menu comes into view; "Cancel" goes back to the switchboard and
// stores the place, which the next program shell reads back from the registry store.
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>

#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;

class GuidedModeProcessTest : public test_support::ProgramProcessFixture {
protected:
    GuidedForms& Guided() { return m_shell->programForms.Guided(); }
    GuideStepForm* Step(GuideWindow window) { return Guided().LoadedStep(window); }
    std::string PlaceKey() {
        return Call<IKyr7Tools::GetWindowPositionKey>(m_shell->state.kyr7Tools) +
               "\\ExperimentWizzardMain";
    }
    std::int32_t Stored(const char* value) {
        return Call<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), value);
    }
    void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        platform::testing::ProcessPostedEvents();
    }
    IntroDialog& Switchboard() {
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        return intro;
    }
};

TEST_F(GuidedModeProcessTest, RoutineModeWalksTheStepsToTheMenuAndCancelKeepsThePlace) {
    IntroDialog& intro = Switchboard();
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Left", std::int32_t{2700});
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Top", std::int32_t{1650});

    Click(intro.CmdIntroSelect[0]);
    GuideStepForm* first = Step(GuideWindow::Main);
    ASSERT_NE(first, nullptr) << "step 0 did not open";
    EXPECT_TRUE(Call<kyr7vba::IKyr7::IsLoggedIn>(m_shell->state.kyr7)) << "logged in offline";
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(intro.isVisible());
    EXPECT_EQ(first->Place(), (TwipsPoint{2700, 1650}));

    Click(first->CmdNext);
    const GuideWindow walk[] = {GuideWindow::Brevanto, GuideWindow::ImageQual, GuideWindow::Z,
                                GuideWindow::TimeControl, GuideWindow::Scan};
    for (GuideWindow window : walk) {
        GuideStepForm* step = Step(window);
        ASSERT_NE(step, nullptr) << RowOf(window).name << " is not on view";
        EXPECT_TRUE(step->isVisible());
        EXPECT_EQ(step->Place(), (TwipsPoint{2700, 1650}));
        const ExperimentWizzardTrack* menu = Guided().LoadedMenu();
        EXPECT_EQ(menu != nullptr && menu->isVisible(), window == GuideWindow::Scan);
        if (window != GuideWindow::Scan)
            Click(step->CmdNext);
    }

    Step(GuideWindow::Scan)->moveTwips(3300, 2250);
    Click(Step(GuideWindow::Scan)->CmdCancel);
    EXPECT_TRUE(intro.isVisible());
    EXPECT_FALSE(m_shell->state.guidedMode);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
    EXPECT_EQ(Stored("Left"), 3300);
    EXPECT_EQ(Stored("Top"), 2250);

    // The next shell, on the same registry store, opens step 0 there.
    m_shell.reset();
    platform::testing::ProcessPostedEvents();
    m_shell = std::make_unique<ProgramShell>("", [](int) {});
    Click(Switchboard().CmdIntroSelect[0]);
    ASSERT_NE(Step(GuideWindow::Main), nullptr);
    EXPECT_EQ(Step(GuideWindow::Main)->Place(), (TwipsPoint{3300, 2250}));
    Click(Step(GuideWindow::Main)->CmdCancel);
}

} // namespace
} // namespace kyr710
