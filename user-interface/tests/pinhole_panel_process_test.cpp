// The pinhole panel of the hardware administration window on the real servers, offscreen: the
// data server and the automation server in this process, mavik in its own on the offline
// instrument. A drag of the diameter slider moves the pinhole's diameter servo, its event shows
// "ready" and the diameter and Airy units follow; "Save Current Position", a move and "Move to
// Stored Position" bring the servo back; the automatic adjustment with the real library answers
// the offline instrument's "Can't adjust in dummy mode." and leaves the panel usable.
#include <user-interface/tests/pinhole_panel_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::Optics;
using test_support::PinholePanelProcessTest;
using test_support::RunRegsvr;

TEST_F(PinholePanelProcessTest, TheDiameterSliderMovesTheServoAndTheStoredPositionComesBack) {
    HardwareAdminForm* form = OpenAdmin();
    ASSERT_NE(form, nullptr) << "the window did not open";
    platform::clearDialogLog();
    QTest::mouseClick(form->TabRow, Qt::LeftButton, {},
                      form->TabRow->TabRect(TabIndex(AdminTab::Pinhole)).center());
    ASSERT_EQ(form->SSTab1->tab(), TabIndex(AdminTab::Pinhole)) << Boxes();
    const int ph1 = form->NameCmb->findText("PH1");
    ASSERT_GE(ph1, 0);
    form->NameCmb->setCurrentIndex(ph1);
    ASSERT_EQ(form->NameCmb->text().toStdString(), "PH1");
    PinholePanel& panel = *form->User_Pinhole1;
    ASSERT_TRUE(panel.PhSld[0]->isEnabled()) << Boxes();
    const QString diameterBefore = panel.PhEdtDiaPos->text();
    const QString airyBefore = panel.PhEdtAiry->text();

    const std::int32_t moved = MoveSlider(panel, 1, "PH1D");
    EXPECT_NEAR(moved, panel.PhSld[0]->value(), 1);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return panel.PhSta[0]->Shown() == BusyState::Ready &&
               panel.PhEdtDiaPos->text() != diameterBefore;
    })) << "indicator "
        << panel.PhSta[0]->Text().toStdString() << ", diameter "
        << panel.PhEdtDiaPos->text().toStdString() << "\n"
        << Boxes();
    EXPECT_NE(panel.PhEdtAiry->text(), airyBefore);
    const double diameter = Read("pPinholes", "PH1", "dDiameter").toR8().valueOr(-1);
    EXPECT_NEAR(panel.PhEdtDiaPos->text().toDouble(), diameter, 0.05);
    // The Airy units and the optical slice, as the closed forms give them for this diameter.
    const Optics optics = ReadOptics(diameter);
    ASSERT_GT(optics.emission + optics.excitation, 0);
    EXPECT_NEAR(panel.PhEdtAiry->text().toDouble(), optics.Airy(), 0.005 + 1e-9)
        << optics.Describe();
    EXPECT_NEAR(panel.PhEdtSlice->text().toDouble(), optics.Slice(), 0.05 + 1e-9)
        << optics.Describe();

    // Save, move away, recall: the stored position is the X, Y and Z of the pinhole.
    const std::int32_t savedX = MoveSlider(panel, 2, "PH1X");
    QTest::mouseClick(panel.BtnSavePos, Qt::LeftButton);
    const std::int32_t elsewhere = MoveSlider(panel, 2, "PH1X");
    ASSERT_NE(elsewhere, savedX);
    QTest::mouseClick(panel.BtnMovePos, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return ServoValue("PH1X") == savedX && panel.PhSta[1]->Shown() == BusyState::Ready &&
               std::abs(panel.PhSld[1]->value() - savedX) < 1;
    })) << "PH1X stands at "
        << ServoValue("PH1X") << ", saved " << savedX << "\n"
        << Boxes();
    EXPECT_TRUE(platform::dialogLog().empty()) << Boxes();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        form->grab().toImage().save(QString::fromUtf8(keep) + "/hardware_admin_pinhole.png");
}

TEST_F(PinholePanelProcessTest, TheRealLibraryUnregisteredThenInDummyModeLeavesThePanelUsable) {
    PinholePanel* panel = OpenPinholeTab();
    ASSERT_NE(panel, nullptr) << Boxes();
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    const std::vector<std::string> before = ScanSetUp();
    platform::presetAnswer("Requirements for Adjustment", platform::IDOK);
    const auto usable = [&] { return Usable(*panel); };

    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY, "/u"}), 0);
    platform::clearDialogLog();
    QTest::mouseClick(panel->BtnAdjust, Qt::LeftButton);
    std::vector<platform::DialogLogEntry> boxes = platform::dialogLog();
    ASSERT_EQ(boxes.size(), 2U) << Boxes();
    EXPECT_EQ(boxes[0].caption, "Requirements for Adjustment");
    EXPECT_EQ(boxes[1].text, "Error by call for adjust DLL\n(Tolven.DLL not registered ?)\n\n");
    EXPECT_TRUE(usable());
    EXPECT_EQ(ScanSetUp(), before);

    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    platform::clearDialogLog();
    QTest::mouseClick(panel->BtnAdjust, Qt::LeftButton);
    boxes = platform::dialogLog();
    ASSERT_EQ(boxes.size(), 2U) << Boxes();
    EXPECT_EQ(boxes[1].caption, "Automatical Adjustment");
    EXPECT_EQ(boxes[1].text, "Can't adjust in dummy mode.");
    EXPECT_TRUE(usable());
    EXPECT_EQ(ScanSetUp(), before);
}

} // namespace
} // namespace kyr710
