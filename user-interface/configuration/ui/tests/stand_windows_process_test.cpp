// "Tallorin Control" and "Quintelo Control" on the real servers, offscreen: the offline
// instrument's database names the inverted or the fixed-stage stand, the expert window's stand
// button opens that stand's window, and what the user chooses moves the stand's parts through
// mavik, read back through mavik.
#include <user-interface/configuration/ui/quintelo_frm.h>
#include <user-interface/configuration/ui/tallorin_frm.h>
#include <user-interface/configuration/ui/tests/stand_test_instrument.h>

#include <user-interface/program_shell.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikObjectiveRevolver;
using kyr7vba::IMavikServos;
using platform::testing::WaitProcessingEvents;

class StandWindowsProcessTest : public test_support::ProgramProcessFixture {
protected:
    // Boots the offline instrument as that stand's.
    void SetUpStand(const char* stand) {
        test_support::SetInstrumentStand(m_sandbox.offlineDatabase(), stand);
        ProgramProcessFixture::SetUp();
    }
    void SetUp() override {}
    // Boots the offline instrument as it is delivered.
    void SetUpDeliveredStand() { ProgramProcessFixture::SetUp(); }
    // The stand button of the expert window, as a person clicks it.
    template <class Frm>
    Frm* OpenStandWindow(platform::FormSlot<Frm>& slot) {
        ExpertMainFrm& expert = OpenExpertMode();
        QTest::mouseClick(expert.Control("CmdMicroConfig2"), Qt::LeftButton);
        Frm* form = slot.ifLoaded();
        // Shown and activated, as the click leaves it.
        EXPECT_TRUE(form != nullptr && QTest::qWaitForWindowActive(form));
        return form;
    }
    const Object& Proxy(HardwareProxy which) { return m_shell->state.proxy(which); }
    std::int32_t RevolverPosition() {
        const Object& revolver = Proxy(HardwareProxy::ObjectiveRevolver);
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        return Call<IMavikObjectiveRevolver::RevolverPosition>(revolver);
    }
    std::string RevolverName() {
        const Object& revolver = Proxy(HardwareProxy::ObjectiveRevolver);
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        return Call<IMavikObjectiveRevolver::RevolverPositionName>(revolver);
    }
    std::int32_t WheelPosition(const char* wheel) {
        const Object& sets = Proxy(HardwareProxy::FilterSets);
        if (!Call<IMavikFilterSets::Select>(sets, platform::Variant(std::string(wheel))))
            return -1;
        return Call<IMavikFilterSets::FilterSetPosition>(sets);
    }
    double ServoPosition(const char* servo) {
        const Object& servos = Proxy(HardwareProxy::Servos);
        if (!Call<IMavikServos::Select>(servos, platform::Variant(std::string(servo))))
            return NAN;
        return Call<IMavikServos::Position>(servos);
    }
};

TEST_F(StandWindowsProcessTest, TheInvertedStandsWindowMovesTheRevolverAndFollowsIt) {
    SetUpStand("Tallorin");
    TallorinFrm* form = OpenStandWindow(m_shell->programForms.tallorinFrm);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Tallorin Control");
    EXPECT_TRUE(m_shell->state.open.tallorinFrm);
    EXPECT_EQ(m_shell->programForms.brevantoFrm.ifLoaded(), nullptr);
    ASSERT_GE(form->ObjectivesCmb->listCount(), 3);
    ASSERT_TRUE(form->ObjectivesCmb->isEnabled());
    EXPECT_EQ(form->ObjectivesCmb->currentText().toStdString(), RevolverName());

    // An objective chosen from the keyboard brings it into place.
    const int from = form->ObjectivesCmb->listIndex();
    const bool down = from + 1 < form->ObjectivesCmb->listCount();
    const int chosen = down ? from + 1 : from - 1;
    const std::string name = form->ObjectivesCmb->list(chosen).toStdString();
    form->ObjectivesCmb->setFocus();
    QTest::keyClick(form->ObjectivesCmb, down ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ObjectivesCmb->listIndex(), chosen);
    EXPECT_TRUE(WaitProcessingEvents([&] { return RevolverName() == name; })) << RevolverName();
    // The revolver's event leaves the list at the objective in place.
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return form->ObjectivesCmb->currentText().toStdString() == RevolverName(); }));
    const std::int32_t placed = RevolverPosition();

    // Closing and opening the window again and again leaves the revolver where it was.
    for (int round = 0; round < 5; ++round) {
        QTest::mouseClick(form->CmdDone, Qt::LeftButton);
        ASSERT_FALSE(form->isVisible());
        m_shell->programForms.ShowStandForm();
        ASSERT_TRUE(form->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        platform::testing::ProcessPostedEvents();
    }
    EXPECT_EQ(RevolverPosition(), placed);
    EXPECT_EQ(RevolverName(), name);
    EXPECT_EQ(form->ObjectivesCmb->listIndex(), chosen);
    EXPECT_TRUE(m_shell->state.open.tallorinFrm);
}

TEST_F(StandWindowsProcessTest, MovesOneAfterAnotherThroughTheProxyEachArrive) {
    SetUpDeliveredStand();
    (void)OpenExpertMode();
    const Object& revolver = Proxy(HardwareProxy::ObjectiveRevolver);
    (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
    const std::int32_t count = Call<IMavikObjectiveRevolver::CountObjectives>(revolver);
    ASSERT_GE(count, 3);
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= count; ++i)
        names.push_back(Call<IMavikObjectiveRevolver::Name>(revolver, i));
    const std::string first = RevolverName();
    for (const std::string& name : {names[1], names[2], names[0], names[2]}) {
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        Put<IMavikObjectiveRevolver::RevolverPositionName>(revolver, name);
        EXPECT_TRUE(WaitProcessingEvents([&] {
            const std::int32_t position = RevolverPosition();
            return position >= 1 && position <= count && names[std::size_t(position - 1)] == name &&
                   RevolverName() == name;
        })) << "to "
            << name << " from " << first << ": at " << RevolverPosition() << " named "
            << RevolverName();
    }
    // And by position, the name following.
    for (const std::int32_t position : {1, 3, 2, 3}) {
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        Put<IMavikObjectiveRevolver::RevolverPosition>(revolver, position);
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return RevolverPosition() == position &&
                   RevolverName() == names[std::size_t(position - 1)];
        })) << "to "
            << position << ": at " << RevolverPosition() << " named " << RevolverName();
    }
    // A request made while an earlier one still turns the revolver is the one that holds.
    for (const std::int32_t last : {3, 1}) {
        (void)Call<IMavikObjectiveRevolver::Select>(revolver, platform::Variant(std::int16_t{0}));
        Put<IMavikObjectiveRevolver::RevolverPositionName>(revolver, names[1]);
        Put<IMavikObjectiveRevolver::RevolverPositionName>(revolver, names[std::size_t(last - 1)]);
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return RevolverPosition() == last && RevolverName() == names[std::size_t(last - 1)];
        })) << "to "
            << last << ": at " << RevolverPosition() << " named " << RevolverName();
    }
}

TEST_F(StandWindowsProcessTest, TheFixedStageStandsWindowMovesTheCondenserAndItsAperture) {
    SetUpStand("Quintelo");
    QuinteloFrm* form = OpenStandWindow(m_shell->programForms.quinteloFrm);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Quintelo Control");
    EXPECT_TRUE(m_shell->state.open.quinteloFrm);
    EXPECT_EQ(form->ObjectivText->text().toStdString(), RevolverName());
    EXPECT_TRUE(form->TurretText->isReadOnly());

    // A condenser chosen from the keyboard moves "FW2" to it.
    ASSERT_GE(form->CondensorCmb->listCount(), 2);
    ASSERT_TRUE(form->CondensorCmb->isEnabled());
    const int from = form->CondensorCmb->listIndex();
    form->CondensorCmb->setFocus();
    QTest::keyClick(form->CondensorCmb, from == 0 ? Qt::Key_Down : Qt::Key_Up);
    const int to = form->CondensorCmb->listIndex();
    ASSERT_NE(to, from);
    EXPECT_TRUE(WaitProcessingEvents([&] { return WheelPosition("FW2") == to + 1; }));

    // The aperture slider, let go at 20 steps, moves "KAB1" to 1.0.
    ASSERT_TRUE(form->CondApert->isEnabled());
    form->CondApert->simulateDrag({form->CondApert->value(), 20});
    EXPECT_TRUE(WaitProcessingEvents([&] { return std::abs(ServoPosition("KAB1") - 1.0) < 1e-6; }))
        << ServoPosition("KAB1");

    // Typing into the turret's field changes nothing.
    const QString turret = form->TurretText->text();
    form->TurretText->setFocus();
    QTest::keyClicks(form->TurretText, "abc");
    EXPECT_EQ(form->TurretText->text(), turret);
}

} // namespace
} // namespace kyr710
