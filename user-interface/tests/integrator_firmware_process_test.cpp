// The administration window's integrator and firmware parameter panels on the real servers,
// offscreen: the data server and the automation server in this process, mavik in its own on the
// offline instrument. A time typed on the "Integrators" tab is what the offline integrator then
// holds, "Calibrate" runs its eight measurement scans to the end and shows the slopes and offsets
// (stored nowhere, offline), and a value written on the "Firmware" tab is what mavik then holds.
// KYR_UI_KEEP_PNG names a folder for the panels' pictures.
#include <user-interface/hardware-admin/ui/firmware_params_panel.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/integrator_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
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

class IntegratorFirmwareProcessTest : public test_support::AdminProcessFixture {};

TEST_F(IntegratorFirmwareProcessTest, ATypedTimeReachesTheIntegratorAndACalibrationShowsKAndB) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::Integrators);
    Pick(form, "Integrator2");
    IntegratorPanel& panel = *form.User_Integrators1;
    const DeviceObject integrator = Device("pIntegrators", "Integrator2");
    ASSERT_TRUE(integrator);
    ASSERT_TRUE(panel.Calibrate->isVisible());

    panel.ITime->selectAll();
    QTest::keyClicks(panel.ITime, "12.25");
    EXPECT_NEAR(Get(integrator, "dIntegrationTime").toR8().valueOr(NAN), 12.25e-6, 1e-12);
    EXPECT_EQ(panel.Mode->text(), "B");      // range 2 of an integrator that is not "IntegratorM"
    QTest::keyClick(panel.ITime, Qt::Key_5); // a third decimal is taken back
    EXPECT_EQ(panel.ITime->text(), "12.25");
    EXPECT_NEAR(Get(integrator, "dIntegrationTime").toR8().valueOr(NAN), 12.25e-6, 1e-12);

    // Frames of few lines, so that the scans at up to 140 us a pixel take a few seconds.
    Put(m_shell->state.recording, "LinesPerFrame", V(std::int32_t{4}));
    // The click returns when the eight scans have run.
    platform::clearDialogLog();
    QTest::mouseClick(panel.Calibrate, Qt::LeftButton);
    for (const auto& box : platform::dialogLog())
        ADD_FAILURE() << "box: " << box.caption << " / " << box.text;
    EXPECT_TRUE(panel.Calibrate->isEnabled());
    EXPECT_FALSE(panel.CmdCancel->isEnabled());
    EXPECT_TRUE(form.NameCmb->isEnabled());
    for (std::size_t r = 0; r < kIntegratorRanges; ++r) {
        EXPECT_FALSE(panel.Lk[r]->text().isEmpty()) << "k" << r;
        EXPECT_FALSE(panel.Lb[r]->text().isEmpty()) << "b" << r;
    }
    EXPECT_EQ(panel.IntegratorMode->text(), "&H9");
    // Measurement 8 asked for 1 µs; the integrator is left at the last time written.
    const double left = Get(integrator, "dIntegrationTime").toR8().valueOr(NAN) * 1e6;
    EXPECT_NEAR(left, panel.ITime->text().toDouble(), 1e-9);
    EXPECT_NEAR(left, 1.0, 0.05);
    // Offline nothing is stored: the integrator still corrects 5 us by its old slope 9.92.
    Put(integrator, "dIntegrationTime", V(5e-6));
    EXPECT_NEAR(Get(integrator, "dGainCorrection").toR8().valueOr(NAN), 9.92 / 5.0, 1e-9);
    Keep(form, "integrator_panel.png");
}

TEST_F(IntegratorFirmwareProcessTest, AWrittenFirmwareValueIsWhatMavikHolds) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::Firmware);
    Pick(form, "Wheel Factor 3");
    FirmwareParamsPanel& panel = *form.User_FirmwareParams1;
    const DeviceObject parameter = Device("pFirmwareParameters", "Wheel Factor 3");
    ASSERT_TRUE(parameter);
    EXPECT_EQ(panel.MinValue->text(), "1");
    EXPECT_EQ(panel.MaxValue->text(), "255");

    panel.ValueText->setFocus();
    panel.ValueText->selectAll();
    QTest::keyClicks(panel.ValueText, "77");
    QTest::mouseClick(panel.Parameter_Write, Qt::LeftButton);
    V held(std::int32_t{0});
    auto read = platform::callByName(parameter, "bGetValue", V::byRef(held));
    ASSERT_TRUE(read);
    EXPECT_EQ(held.toI4().valueOr(-1), 77);
    EXPECT_EQ(panel.ValueText->text(), "77");
    Keep(form, "firmware_panel.png");
}

} // namespace
} // namespace kyr710
