// "Brevanto Control" on the real servers, offscreen: opened from the expert window's stand
// button on the offline upright stand, it moves the stand's parts through mavik and follows the
// events that mavik sends back.
#include <user-interface/configuration/micro_objects.h>
#include <user-interface/configuration/ui/brevanto_frm.h>

#include <user-interface/program_shell.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>

#include <QTest>

namespace kyr710 {
namespace {

using kyr7vba::IMavikFilterSets;
using kyr7vba::IMavikLamps;
using platform::testing::WaitProcessingEvents;

class BrevantoFrmProcessTest : public test_support::ProgramProcessFixture {
protected:
    BrevantoFrm& OpenStandWindow() {
        ExpertMainFrm& expert = OpenExpertMode();
        QTest::mouseClick(expert.Control("CmdMicroConfig2"), Qt::LeftButton);
        BrevantoFrm* form = m_shell->programForms.brevantoFrm.ifLoaded();
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // The wheel's position as mavik reads it.
    std::int32_t WheelPosition(const char* wheel) {
        const Object& sets = m_shell->state.proxy(HardwareProxy::FilterSets);
        if (!Call<IMavikFilterSets::Select>(sets, platform::Variant(std::string(wheel))))
            return -1;
        return Call<IMavikFilterSets::FilterSetPosition>(sets);
    }
    double WheelTransmission(const char* wheel) {
        const std::int32_t position = WheelPosition(wheel);
        return Call<IMavikFilterSets::FilterTransmission>(
            m_shell->state.proxy(HardwareProxy::FilterSets), position - 1);
    }
    std::int16_t LampOn() {
        const Object& lamps = m_shell->state.proxy(HardwareProxy::Lamps);
        (void)Call<IMavikLamps::Select>(lamps, platform::Variant(std::string("HAL")));
        return Call<IMavikLamps::OnOff>(lamps);
    }
};

TEST_F(BrevantoFrmProcessTest, TheStandWindowMovesTheStandAndFollowsItsEvents) {
    BrevantoFrm& form = OpenStandWindow();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Brevanto Control");
    EXPECT_TRUE(m_shell->state.open.brevantoFrm);
    // Its groups are named as the routine-mode setup names them, in text that reads on the face.
    std::vector<std::string> headings;
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->objectName().startsWith("Label") && label->isVisible())
            headings.push_back(label->text().toStdString());
    for (const char* group : {"Reflected Light", "Reflector Turret", "Objective", "Condenser",
                              "Transmission", "Field Diaphragm", "Transmitted Light"})
        EXPECT_NE(std::find(headings.begin(), headings.end(), group), headings.end()) << group;
    EXPECT_EQ(form.CmdDone->palette().color(QPalette::ButtonText), QColor(Qt::black));
    ASSERT_GE(form.TurretCmb->listCount(), 3);
    EXPECT_EQ(form.TurretCmb->list(1), "Refl BP 450-490");
    EXPECT_TRUE(form.TurretCmb->isEnabled());
    ASSERT_GE(form.FilterFrontCmb->listCount(), 4);
    EXPECT_EQ(form.FilterFrontCmb->list(2), "0.25");

    // A turret filter chosen from the keyboard moves "FW1" there.
    form.TurretCmb->setFocus();
    QTest::keyClick(form.TurretCmb, Qt::Key_Down);
    ASSERT_EQ(form.TurretCmb->listIndex(), 1);
    EXPECT_TRUE(WaitProcessingEvents([&] { return WheelPosition("FW1") == 2; }));
    EXPECT_EQ(m_shell->state.savedPositions.fw1, 2);

    // Moved by another caller: the list follows the wheel's event.
    MicroObjects(m_shell->state).Set(StandSetter::FW1Filter, 2);
    EXPECT_TRUE(WaitProcessingEvents([&] { return form.TurretCmb->listIndex() == 2; }));

    // 20 % asked for from 100 %: the pair of 12.5 %.
    ASSERT_TRUE(form.FilterTrans->isEnabled());
    form.FilterTrans->simulateDrag({60, 20});
    EXPECT_DOUBLE_EQ(form.FilterTrans->value(), 12.5);
    EXPECT_TRUE(WaitProcessingEvents(
        [&] { return WheelTransmission("FW4") * WheelTransmission("FW3") == 0.125; }));

    // A click on the lamp switch switches "HAL".
    const std::int16_t before = LampOn();
    QTest::mouseClick(form.TransmittedSwitch, Qt::LeftButton, {},
                      QPoint(8, form.TransmittedSwitch->height() / 2));
    EXPECT_TRUE(WaitProcessingEvents([&] { return LampOn() != before; }));

    // "Close" hides it; it stays loaded and keeps following.
    QTest::mouseClick(form.CmdDone, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(m_shell->state.open.brevantoFrm);
}

} // namespace
} // namespace kyr710
