// The hardware administration window on the real servers, offscreen: the data server and the
// automation server in this process with the server's own dialogs, mavik in its own on the offline
// instrument. The expert window's admin command asks for the access password, the window opens on
// the firmware parameters, a drag of the servo's value slider moves the offline servo, and a click
// on a laser state switches the laser.
#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/laser_panel.h>
#include <user-interface/hardware-admin/ui/servo_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <hardware-control/interface/device_interfaces.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>

namespace kyr710 {
namespace {

using test_support::DragThumb;
using V = platform::Variant;

class HardwareAdminProcessTest : public test_support::ProgramProcessFixture {
protected:
    HardwareAdminProcessTest() { m_useServerDialogs = true; }

    // A member of the named item of a kind, read through mavik by name.
    V Read(const char* kind, const std::string& item, const char* member) {
        auto collection = platform::callByName(m_shell->state.hardwareObjects, kind);
        if (!collection)
            return {};
        auto object =
            platform::callByName(collection->toDispatch().valueOr(nullptr), "pItem", V(item));
        if (!object)
            return {};
        return platform::callByName(object->toDispatch().valueOr(nullptr), member).valueOr(V());
    }
    void ClickTab(HardwareAdminForm& form, AdminTab tab) {
        QTest::mouseClick(form.TabRow, Qt::LeftButton, {},
                          form.TabRow->TabRect(TabIndex(tab)).center());
    }
};

TEST_F(HardwareAdminProcessTest, TheAdminCommandAsksThePasswordAndTheWindowDrivesServoAndLaser) {
    ExpertMainFrm& expert = OpenExpertMode();
    // A person types the access word into the server's password dialog.
    platform::setNonInteractive(false);
    kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>([](kyr7vba::CPasswordDialog& open) {
        kyr7vba::Control<QLineEdit>(open, kyr7vba::kPasswordEditId)->setText("thimble");
        kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordOkId)->click();
    });
    qobject_cast<platform::PackButton*>(expert.Control("SSHWAdmin"))->click();
    platform::setNonInteractive(true);
    HardwareAdminForm* form = m_shell->programForms.hardwareAdminForm.ifLoaded();
    ASSERT_NE(form, nullptr) << "the window did not open";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_shell->state.open.hardwareAdminForm);
    EXPECT_EQ(form->SSTab1->tab(), TabIndex(AdminTab::Firmware));
    EXPECT_FALSE(form->NameCmb->text().isEmpty());

    // The servo: a drag of its value slider moves it in mavik, and its event shows the new value.
    ClickTab(*form, AdminTab::Servo);
    ASSERT_EQ(form->SSTab1->tab(), TabIndex(AdminTab::Servo));
    ServoPanel& servo = *form->User_Servo1;
    const std::string name = form->NameCmb->text().toStdString();
    const std::int32_t before = Read("pServos", name, "lValue").toI4().valueOr(-1);
    DragThumb(*servo.ServoValue, before > servo.ServoValue->max() / 2 ? 0.1 : 0.9);
    const double target = servo.ServoValue->value();
    ASSERT_NE(target, before);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return Read("pServos", name, "lValue").toI4().valueOr(-1) != before;
    })) << "the servo did not move";
    const std::int32_t after = Read("pServos", name, "lValue").toI4().valueOr(-1);
    EXPECT_NEAR(after, target, 1);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return servo.AktPosServo->text() == QString::number(after) &&
               servo.StatusBar3->Shown() == BusyState::Ready;
    })) << "shown "
        << servo.AktPosServo->text().toStdString() << ", "
        << servo.StatusBar3->Text().toStdString();
    // The ready picture is drawn in the status bar: green beside the text.
    const QImage shot = servo.StatusBar3->grab().toImage();
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.height(); ++x)
            green +=
                shot.pixelColor(x, y).green() > 140 && shot.pixelColor(x, y).red() < 120 ? 1 : 0;
    EXPECT_GT(green, 10);
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        form->grab().toImage().save(QString::fromUtf8(keep) + "/hardware_admin_servo.png");

    // The laser: another state option switches it in mavik.
    ClickTab(*form, AdminTab::Laser);
    ASSERT_EQ(form->SSTab1->tab(), TabIndex(AdminTab::Laser));
    LaserPanel& laser = *form->User_Laser1;
    const std::string laserName = form->NameCmb->text().toStdString();
    const std::int32_t state = Read("pLasers", laserName, "lState").toI4().valueOr(-1);
    ASSERT_TRUE(state >= 0 && state <= 2) << state;
    const int wanted = state == 1 ? 0 : 1;
    QTest::mouseClick(laser.Laser_State[static_cast<std::size_t>(wanted)], Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return Read("pLasers", laserName, "lState").toI4().valueOr(-1) == wanted;
    })) << "the laser stayed in state "
        << state;
    EXPECT_TRUE(laser.Laser_State[static_cast<std::size_t>(wanted)]->value());

    QTest::mouseClick(form->CommandClose, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !m_shell->programForms.hardwareAdminForm.isLoaded(); }));
    EXPECT_FALSE(m_shell->state.open.hardwareAdminForm);
}

} // namespace
} // namespace kyr710
