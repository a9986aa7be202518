// The administration window's DAC, DIO, shutter, laser-line and lamp panels on the real servers,
// offscreen: the data server and the automation server in this process, mavik in its own on the
// offline instrument. A drag of the DAC slider sets the offline channel's voltage, a value typed
// on the DIO tab is what the port reads back, a shutter option moves the shutter and follows its
// event, unchecking a laser line switches it off, and the lamp's "Set" changes the level of the
// transmitted-light lamp. KYR_UI_KEEP_PNG names a folder for the panels' pictures.
#include <user-interface/hardware-admin/ui/dac_panel.h>
#include <user-interface/hardware-admin/ui/dio_panel.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/lamp_panel.h>
#include <user-interface/hardware-admin/ui/laser_lines_panel.h>
#include <user-interface/hardware-admin/ui/shutter_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/tests/admin_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kyr710 {
namespace {

using V = platform::Variant;
using DeviceObject = platform::ComPtr<platform::IDispatch>;

class SignalPanelsProcessTest : public test_support::AdminProcessFixture {
protected:
    static void ClickIndicator(QWidget& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2));
    }
};

TEST_F(SignalPanelsProcessTest, TheDacAndDioPanelsWriteTheOfflineChannelAndPort) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::DACs);
    Pick(form, "DAC341");
    DacPanel& dac = *form.User_DAC1;
    const DeviceObject channel = Device("pDACs", "DAC341");
    ASSERT_TRUE(channel);
    ASSERT_TRUE(dac.DACVoltage->isVisible());
    Put(channel, "dUpperLimit", V(10.0));
    test_support::DragThumb(*dac.DACVoltage, 0.6);
    const double dragged = dac.DACVoltage->value();
    EXPECT_NEAR(dragged, 6.0, 0.5);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Get(channel, "Voltage").toR8().valueOr(NAN) - dragged) < 0.01;
    })) << Get(channel, "Voltage").toR8().valueOr(NAN);
    // The tick shows the value the channel set.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return dac.DacValue->text().toStdString() == Get(channel, "lValue").toString().valueOr("?");
    }));
    Keep(form, "dac_panel.png");

    ClickTab(form, AdminTab::DIOs);
    Pick(form, "REG360");
    DioPanel& dio = *form.User_DIO1;
    const DeviceObject port = Device("pDIOs", "REG360");
    dio.DIOValue->selectAll();
    QTest::keyClicks(dio.DIOValue, "A5");
    QTest::mouseClick(dio.DIOSet, Qt::LeftButton);
    EXPECT_EQ(Get(port, "lValue").toI4().valueOr(-1), 0xA5);
    EXPECT_EQ(dio.DIOValue->text(), "A5");
}

TEST_F(SignalPanelsProcessTest, AShutterOptionMovesTheShutterAndTheOptionFollowsItsEvent) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::Shutters);
    Pick(form, "Tubus Slider");
    ShutterPanel& panel = *form.User_Shutter1;
    const DeviceObject slider = Device("pShutters", "Tubus Slider");
    ASSERT_TRUE(slider);
    const int start = Get(slider, "lValue").toI4().valueOr(-1);
    // Eyepieces (1) or scan head (3): the system states they give keep the slider there. The
    // offline instrument combines scanning and correlation, and the shell takes the camera
    // position (2) for the correlation state, which turns the slider on to the scan head.
    const int target = start == 1 ? 3 : 1;
    ClickIndicator(*panel.Shutterstate[static_cast<std::size_t>(target)]);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return Get(slider, "lValue").toI4().valueOr(-1) == target; }));
    // Moved from outside the window: the event selects the option.
    Put(slider, "lValue", V(std::int32_t{start}));
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return panel.Shutterstate[static_cast<std::size_t>(start)]->value(); }));
    Keep(form, "shutter_panel.png");
}

TEST_F(SignalPanelsProcessTest, UncheckingALaserLineSwitchesItOffAndTheLampTakesItsLevel) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::LaserLines);
    Pick(form, "488 nm");
    LaserLinesPanel& lines = *form.User_LaserLines1;
    const DeviceObject collection = Device("pLaserLines", "");
    ASSERT_TRUE(collection);
    const V line(std::int32_t{488});
    if (!lines.ChannelOn->isChecked()) {
        ClickIndicator(*lines.ChannelOn);
        ASSERT_EQ(Get(collection, "bChannelOn", line).toI4().valueOr(-1), 1);
    }
    ClickIndicator(*lines.ChannelOn);
    EXPECT_EQ(Get(collection, "bChannelOn", line).toI4().valueOr(-1), 0);
    Keep(form, "laser_lines_panel.png");

    ClickTab(form, AdminTab::Lamp);
    Pick(form, "HAL");
    LampPanel& lamp = *form.User_Lamp1;
    const DeviceObject hal = Device("pLamps", "HAL");
    ASSERT_TRUE(hal);
    if (!lamp.Lamp_Remote->isChecked())
        ClickIndicator(*lamp.Lamp_Remote);
    ASSERT_TRUE(lamp.Lamp_SetVoltage->isEnabled());
    const double before = Get(hal, "dVoltage").toR8().valueOr(NAN);
    test_support::DragThumb(*lamp.Lamp_ScrVoltage, before > 6 ? 0.25 : 0.75);
    const double target = lamp.Lamp_ScrVoltage->value();
    ASSERT_GT(std::abs(target - before), 1);
    QTest::mouseClick(lamp.Lamp_SetVoltage, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Get(hal, "dVoltage").toR8().valueOr(NAN) - target) < 0.1;
    })) << Get(hal, "dVoltage").toR8().valueOr(NAN);
    QTest::mouseClick(lamp.Lamp_GetVoltage, Qt::LeftButton);
    EXPECT_EQ(lamp.Lamp_IstVoltage->text(), QString::number(target, 'f', 1));
    Keep(form, "lamp_panel.png");
}

} // namespace
} // namespace kyr710
