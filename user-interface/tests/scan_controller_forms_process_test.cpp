// The brightness-and-contrast and spline-calibration forms on the real hardware program, offscreen,
// on the offline instrument: every member they call by name resolves on its scan controller, and
// what they set survives closing and reopening them and a new login, which boots a new hardware
// tree with a new scan controller that reads the settings the old one stored.
#include <user-interface/scan/scan_controller_settings.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/tests/program_process_fixture.h>

#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using mavik::IScanController;

// Works the forms as a person does, through the buttons of the expert window and the controls of
// the forms. OpenAutoBc() and OpenNoodle() click a button and take the form from its holder, so
// expert mode must be open before either is called. One test compares the controller's dispatch
// ids with the interface's own table; the other sets values, closes the forms and reads the values
// back from newly opened ones, before and after Relogin().
class ScanControllerFormsProcessTest : public test_support::ProgramProcessFixture {
protected:
    ExpertMainFrm& Expert() { return *m_shell->forms.expertMainFrm.ifLoaded(); }
    void Click(const char* control) {
        // The name must belong to a PackButton, since qobject_cast gives null for a control of
        // another type.
        qobject_cast<platform::PackButton*>(Expert().Control(control))->click();
    }
    AutoBC& OpenAutoBc() {
        Click("CmdAutoBC");
        return *m_shell->programForms.autoBC.ifLoaded();
    }
    NoodleCalib& OpenNoodle() {
        Click("NoodleCalibration");
        return *m_shell->programForms.noodleCalib.ifLoaded();
    }
    // Has to return void, because the ASSERT macros leave the function with a plain return. Boot
    // mode 0 is the offline one.
    void Relogin() {
        ASSERT_TRUE(m_shell->functions.OnLogout());
        ASSERT_TRUE(m_shell->forms.SwitchboardModel().LoginWithBootMode(0));
        platform::testing::ProcessPostedEvents();
    }
};

TEST_F(ScanControllerFormsProcessTest, EveryMemberTheFormsCallByNameResolves) {
    OpenExpertMode();
    const Object controller = ScanControllerOf(m_shell->state.hardwareObjects);
    ASSERT_TRUE(controller) << "the offline instrument has a scanning head";
    const platform::MemberInfo* members[] = {
        &IScanController::GetAutoBcThresholdHigh, &IScanController::SetAutoBcThresholdHigh,
        &IScanController::GetPmtGainProzent,      &IScanController::SetPmtGainProzent,
        &IScanController::GetOnlyHVAutoBc,        &IScanController::SetOnlyHVAutoBc};
    for (const platform::MemberInfo* member : members) {
        // Asks the running controller for the id behind the name, as a late-bound call does. An
        // equal id shows that the name leads to the intended member and not just to some member.
        const auto id = platform::dispIdOfName(controller.get(), member->name);
        ASSERT_TRUE(id.ok()) << member->name;
        EXPECT_EQ(*id, member->id) << member->name;
    }
    for (const ReadBackSlider& slider : ReadBackSliders())
        for (const platform::MemberInfo* member : {slider.getter, slider.setter})
            EXPECT_TRUE(platform::dispIdOfName(controller.get(), member->name).ok())
                << member->name;
}

TEST_F(ScanControllerFormsProcessTest, SettingsSurviveTheFormsClosingAndANewScanController) {
    OpenExpertMode();
    {
        AutoBC& form = OpenAutoBc();
        ASSERT_TRUE(form.BSlider1[1]->isEnabled());
        // The channel is chosen before the slider moves, because BSlider1[1] is kept per channel:
        // 250 goes to channel 1, while channel 0 still reads 100 in the check below.
        form.RChannel[1]->setValue(true);
        form.BSlider1[1]->setValue(250);
        form.BSlider1[0]->setValue(80);
        form.CheckGain1->click();
        form.Close->click();
    }
    {
        NoodleCalib& form = OpenNoodle();
        ASSERT_TRUE(form.Slider("OffsetX")->isEnabled());
        form.Slider("OffsetX")->setValue(20);
        form.Close->click();
    }
    // Lets the closing of both forms finish, so that the check opens them anew.
    platform::testing::ProcessPostedEvents();
    // Closes what it opens, so it can run twice. A newly opened form need not stand on channel 1,
    // so the channel is chosen again before the sliders are read.
    const auto check = [&](const char* when) {
        AutoBC& autoBc = OpenAutoBc();
        autoBc.RChannel[1]->setValue(true);
        EXPECT_EQ(autoBc.BSlider1[1]->value(), 250) << when;
        EXPECT_EQ(autoBc.BSlider1[0]->value(), 80) << when;
        EXPECT_EQ(autoBc.CheckGain1->value(), 1) << when;
        autoBc.RChannel[0]->setValue(true);
        EXPECT_EQ(autoBc.BSlider1[1]->value(), 100) << when << ": the other channels keep theirs";
        autoBc.Close->click();
        NoodleCalib& noodle = OpenNoodle();
        EXPECT_EQ(noodle.Slider("OffsetX")->value(), 20) << when;
        noodle.Close->click();
        platform::testing::ProcessPostedEvents();
    };
    check("reopened");
    Relogin();
    check("after a new login");
}

} // namespace
} // namespace kyr710
