// Step 1 of routine mode, the microscope setup, on the real servers, offscreen: the data server
// and the automation server in this process, mavik in its own on the offline instrument. The
// first delivered method is applied from step 0; on the upright instrument a turret choice moves
// "FW1" and the transmission slider moves the two transmitted-light wheels; on the instrument
// turned into the inverted stand the inverted stand's step opens and an objective choice brings
// that objective into place; "Next >>" leaves the microscope in the scanning state.
#include <user-interface/configuration/ui/tests/stand_test_instrument.h>
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/guided/ui/experiment_wizzard_brevanto.h>
#include <user-interface/guided/ui/experiment_wizzard_tallorin.h>
#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikObjectiveRevolver;
using platform::testing::WaitProcessingEvents;

class MicroscopeSetupProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {}
    // Boots the offline instrument, as that stand's when one is named.
    void Boot(const char* stand = nullptr) {
        if (stand != nullptr)
            test_support::SetInstrumentStand(m_sandbox.offlineDatabase(), stand);
        ProgramProcessFixture::SetUp();
    }
    void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        platform::testing::ProcessPostedEvents();
    }
    GuidedForms& Guided() { return m_shell->programForms.Guided(); }
    // Routine mode from the switchboard with the delivered methods, the first one applied.
    void EnterStepOne() {
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        Click(intro.CmdIntroSelect[0]);
        ASSERT_NE(Guided().LoadedMain(), nullptr);
        Click(Guided().LoadedMain()->AddMethod);
        ASSERT_NE(Guided().LoadedMethodLoading(), nullptr);
        Click(Guided().LoadedMethodLoading()->BtnOk);
        Click(Guided().LoadedMain()->StandardMethod[0]);
    }
    const Object& Proxy(HardwareProxy which) { return m_shell->state.proxy(which); }
    std::int32_t WheelPosition(const char* wheel) {
        const Object& sets = Proxy(HardwareProxy::FilterSets);
        if (!Call<IMavikFilterSets::Select>(sets, platform::Variant(std::string(wheel))))
            return -1;
        return Call<IMavikFilterSets::FilterSetPosition>(sets);
    }
    std::string RevolverName() {
        const Object& revolver = Proxy(HardwareProxy::ObjectiveRevolver);
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        return Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
    }
    // The list's next entry (or the one before at the end), chosen from the keyboard.
    static int ChooseNext(platform::ComboBox& list) {
        const int from = list.listIndex();
        const bool down = from + 1 < list.listCount();
        list.setFocus();
        QTest::keyClick(&list, down ? Qt::Key_Down : Qt::Key_Up);
        return list.listIndex();
    }
    // No box but, where given, the prompt that starts with `allowed`.
    static void ExpectNoBoxes(const std::string& allowed = {}) {
        for (const platform::DialogLogEntry& box : platform::dialogLog())
            if (allowed.empty() || box.text.rfind(allowed, 0) != 0)
                ADD_FAILURE() << box.caption << ": " << box.text;
    }
};

TEST_F(MicroscopeSetupProcessTest, TheUprightStepMovesTheTurretAndTheTransmittedLightWheels) {
    Boot();
    ASSERT_NO_FATAL_FAILURE(EnterStepOne());
    auto* step =
        dynamic_cast<ExperimentWizzardBrevantoForm*>(Guided().LoadedStep(GuideWindow::Brevanto));
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isVisible());
    EXPECT_EQ(step->windowTitle().toStdString(), "Routine Mode - Microscope Setup");
    EXPECT_EQ(m_shell->state.systemState, 3) << "the step shows the eyepieces";
    EXPECT_TRUE(m_shell->state.stand.formReady);
    ASSERT_GE(step->ObjectivesCmb->listCount(), 3);
    EXPECT_EQ(step->ObjectivesCmb->currentText().toStdString(), RevolverName());

    ASSERT_TRUE(step->TurretCmb->isEnabled());
    ASSERT_GE(step->TurretCmb->listCount(), 2);
    const int turret = ChooseNext(*step->TurretCmb);
    EXPECT_TRUE(WaitProcessingEvents([&] { return WheelPosition("FW1") == turret + 1; }))
        << WheelPosition("FW1");

    // The transmission slider let go at its other end moves at least one wheel.
    ASSERT_TRUE(step->FilterTrans->isEnabled());
    const std::int32_t front = WheelPosition("FW4");
    const std::int32_t back = WheelPosition("FW3");
    const double from = step->FilterTrans->value();
    const double to = from > 50 ? step->FilterTrans->min() : step->FilterTrans->max();
    step->FilterTrans->simulateDrag({from, to});
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return WheelPosition("FW4") != front || WheelPosition("FW3") != back;
    })) << front
        << " " << back;
    EXPECT_NE(step->FilterTrans->value(), from) << "snapped to a combination";
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return step->FilterFrontCmb->listIndex() + 1 == WheelPosition("FW4") &&
               step->FilterBackCmb->listIndex() + 1 == WheelPosition("FW3");
    }));

    Click(step->CmdNext);
    EXPECT_EQ(Guided().LoadedStep(GuideWindow::Brevanto), nullptr);
    EXPECT_EQ(m_shell->state.systemState, 1) << "scanning after the step";
    ExpectNoBoxes();
}

TEST_F(MicroscopeSetupProcessTest, TheInvertedStepBringsTheChosenObjectiveIntoPlace) {
    Boot("Tallorin");
    ASSERT_NO_FATAL_FAILURE(EnterStepOne());
    EXPECT_EQ(Guided().LoadedStep(GuideWindow::Brevanto), nullptr);
    auto* step =
        dynamic_cast<ExperimentWizzardTallorinForm*>(Guided().LoadedStep(GuideWindow::Tallorin));
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isVisible());
    ASSERT_TRUE(step->ObjectivesCmb->isEnabled());
    ASSERT_GE(step->ObjectivesCmb->listCount(), 3);
    EXPECT_EQ(step->ObjectivesCmb->currentText().toStdString(), RevolverName());

    const int chosen = ChooseNext(*step->ObjectivesCmb);
    const std::string name = step->ObjectivesCmb->list(chosen).toStdString();
    EXPECT_TRUE(WaitProcessingEvents([&] { return RevolverName() == name; })) << RevolverName();
    // The revolver's event leaves the list at the objective in place.
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return step->ObjectivesCmb->currentText().toStdString() == name; }));
    Click(step->CmdCancel);
    // The inverted instrument's tube slider is moved by hand: the eyepieces are asked for.
    ExpectNoBoxes("Move the Tubus slider to position");
}

} // namespace
} // namespace kyr710
