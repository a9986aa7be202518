// The administration window's motion panels on the real servers, offscreen: the data server and
// the automation server in this process, mavik in its own on the offline instrument. The stage map
// moves the offline stage and keeps its marks in mavik's list, the focus panel moves the focus and
// runs a z-section, the objective revolver's lists turn the offline revolver, and the fine z-drive
// panel moves its drive and steps a section. KYR_UI_KEEP_PNG names a folder for the panels'
// pictures (under Xvfb they are what the screen shows).
#include <user-interface/hardware-admin/ui/fine_z_panel.h>
#include <user-interface/hardware-admin/ui/focus_panel.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/objective_revolver_panel.h>
#include <user-interface/hardware-admin/ui/stage_map.h>
#include <user-interface/hardware-admin/ui/stage_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/tests/admin_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kyr710 {
namespace {

using V = platform::Variant;
using DeviceObject = platform::ComPtr<platform::IDispatch>;

class MotionPanelsProcessTest : public test_support::AdminProcessFixture {
protected:
    static double Number(const DeviceObject& device, const char* member) {
        return Get(device, member).toR8().valueOr(NAN);
    }
    static std::pair<double, double> StagePosition(const DeviceObject& stage) {
        V x;
        V y;
        (void)platform::callByName(stage, "ReadPosition", V::byRef(x), V::byRef(y));
        return {x.toR8().valueOr(NAN), y.toR8().valueOr(NAN)};
    }
    // A person's click in the map at a stage position (the map starts at the sliders' lower
    // ends); the stage position the clicked pixel stands for, to whole µm.
    static QPointF ClickMap(StagePanel& panel, Qt::MouseButton button, QPointF stagePoint) {
        const QPointF origin{panel.Stage_XPos->min(), panel.Stage_YPos->min()};
        const QPoint at = panel.Stage_Area->ToWidget(stagePoint - origin).toPoint();
        QTest::mousePress(panel.Stage_Area, button, {}, at);
        QTest::mouseRelease(panel.Stage_Area, button, {}, at);
        const QPointF clicked = panel.Stage_Area->ToMap(QPointF(at)) + origin;
        return {std::round(clicked.x()), std::round(clicked.y())};
    }
    // What a person waits for before the next command: the device idle.
    static bool Idle(const DeviceObject& device) {
        return platform::testing::WaitProcessingEvents(
            [&] { return Get(device, "bIsBusy").toI4().valueOr(1) == 0; });
    }
    static std::string Boxes() {
        std::string all;
        for (const auto& entry : platform::dialogLog())
            all += "[" + entry.caption + "] " + entry.text + "\n";
        return all;
    }
};

TEST_F(MotionPanelsProcessTest, TheStageMapMovesTheStageAndKeepsItsMarksInMavik) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::Stage);
    StagePanel& panel = *form.User_Stage1;
    const DeviceObject stage = Device("pStage", form.NameCmb->text().toStdString());
    ASSERT_TRUE(stage);
    (void)platform::callByName(stage, "ClearAllMarks");

    // A right click in the map, then "MoveToPosition": the stage goes to the clicked point.
    const QPointF target = ClickMap(panel, Qt::RightButton, {12345, -23456});
    ASSERT_TRUE(panel.mnuPopup_Stage->isVisible());
    EXPECT_TRUE(panel.mnuStageMoveTo->isEnabled());
    panel.mnuStageMoveTo->trigger();
    panel.mnuPopup_Stage->hide();
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        const auto [x, y] = StagePosition(stage);
        return std::abs(x - target.x()) < 1 && std::abs(y - target.y()) < 1;
    })) << "stage at "
        << StagePosition(stage).first << ", " << StagePosition(stage).second << " for "
        << target.x() << ", " << target.y() << "\n"
        << Boxes();
    // The position events show where it stands; the cross hair stands at the target.
    const auto millimetres = [](double micrometres) {
        return QString::number(micrometres / 1000, 'f', 3);
    };
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return panel.Stage_ActPos[0]->text() == millimetres(target.x()) &&
               panel.Stage_ActPos[1]->text() == millimetres(target.y());
    })) << panel.Stage_ActPos[0]->text().toStdString()
        << ", " << panel.Stage_ActPos[1]->text().toStdString();
    const QPointF origin{panel.Stage_XPos->min(), panel.Stage_YPos->min()};
    const QPoint cross =
        panel.Stage_Area->ToWidget(QPointF(target.x(), target.y() + 10000) - origin).toPoint();
    EXPECT_EQ(panel.Stage_Area->grab().toImage().pixelColor(cross), QColor(Qt::black));
    ASSERT_TRUE(Idle(stage));

    // Two marks set from the map's menu are in mavik's list and drawn as circles.
    for (const QPointF at : {QPointF{-30000, 30000}, QPointF{30000, 30000}}) {
        (void)ClickMap(panel, Qt::RightButton, at);
        ASSERT_TRUE(panel.mnuPopup_Stage->isVisible());
        panel.mnuStageSet->trigger();
        panel.mnuPopup_Stage->hide();
    }
    EXPECT_EQ(Get(stage, "lMarkCount").toI4().valueOr(-1), 2) << Boxes();
    EXPECT_EQ(panel.Stage_Nb_MF->text(), "2");
    panel.Stage_MinRadius->setValue(5000);
    const QImage map = panel.Stage_Area->grab().toImage();
    for (const double x : {-30000.0, 30000.0}) {
        const QPoint rim = panel.Stage_Area->ToWidget(QPointF(x + 5000, 30000) - origin).toPoint();
        bool painted = false;
        for (int dx = -1; dx <= 1; ++dx)
            painted |= map.pixelColor(rim + QPoint(dx, 0)) != QColor(Qt::white);
        EXPECT_TRUE(painted) << "no circle at " << x;
    }
    Keep(*panel.Stage_Area, "stage_map_two_marks.png");
    Keep(form, "stage_panel.png");
    (void)platform::callByName(stage, "ClearAllMarks");
}

TEST_F(MotionPanelsProcessTest, TheFocusPanelMovesTheFocusAndRunsAZSectionThroughMavik) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::Focus);
    FocusPanel& panel = *form.User_Focus1;
    const DeviceObject focus = Device("pFocus", form.NameCmb->text().toStdString());
    ASSERT_TRUE(focus);

    // "Goto" to the position set on the slider (negated: up is down the slider).
    // A quarter of the way up between the limits, so that the section's steps stay inside them.
    const double lower = Number(focus, "dLowerLimit");
    const double upper = Number(focus, "dUpperLimit");
    ASSERT_LT(lower + 100, upper);
    const double target = std::round(lower + 0.25 * (upper - lower));
    panel.Focus_Slider_Position->setValue(-target);
    QTest::mouseClick(panel.Focus_SetPosition, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Number(focus, "dPosition") - target) < 0.01;
    })) << "focus at "
        << Number(focus, "dPosition") << "\n"
        << Boxes();
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return panel.Focus_ActPos->text().toDouble() == target;
    })) << panel.Focus_ActPos->text().toStdString();

    // A z-section: start, two steps, end; every step moves the focus.
    ASSERT_TRUE(Idle(focus));
    QTest::mouseClick(panel.Focus_ZSectStart, Qt::LeftButton);
    ASSERT_TRUE(panel.Focus_ZSectStep->isEnabled()) << Boxes();
    ASSERT_TRUE(Idle(focus));
    EXPECT_FALSE(panel.Focus_SetPosition->isEnabled());
    double last = Number(focus, "dPosition");
    for (int step = 0; step < 2; ++step) {
        QTest::mouseClick(panel.Focus_ZSectStep, Qt::LeftButton);
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
            return std::abs(Number(focus, "dPosition") - last) > 1e-6;
        })) << "step "
            << step << " left the focus at " << last << "\n"
            << Boxes();
        ASSERT_TRUE(Idle(focus));
        last = Number(focus, "dPosition");
    }
    Keep(form, "focus_panel.png");
    QTest::mouseClick(panel.Focus_ZSectFinish, Qt::LeftButton);
    EXPECT_TRUE(panel.Focus_SetPosition->isEnabled());
    EXPECT_TRUE(panel.Focus_Slider_Position->isEnabled());
}

TEST_F(MotionPanelsProcessTest, TheRevolverListsTurnTheRevolverAndTheFineZDriveSteps) {
    HardwareAdminForm& form = OpenAdmin();
    ClickTab(form, AdminTab::ObjRevolver);
    ObjectiveRevolverPanel& revolver = *form.User_ObjRev1;
    const DeviceObject device = Device("pObjectiveRevolvers", form.NameCmb->text().toStdString());
    ASSERT_TRUE(device);
    const auto position = [&] { return Get(device, "lGetPosition").toI4().valueOr(-1); };
    ASSERT_GE(revolver.ObjRevPosCmb->count(), 2);
    if (position() == 2) {
        revolver.ObjRevPosCmb->setFocus();
        QTest::keyClick(revolver.ObjRevPosCmb, Qt::Key_Up);
        ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return position() == 1; }));
    }
    // Position 2 chosen from the place list: the revolver turns, every list follows its event.
    while (revolver.ObjRevPosCmb->currentIndex() > 1)
        QTest::keyClick(revolver.ObjRevPosCmb, Qt::Key_Up);
    while (revolver.ObjRevPosCmb->currentIndex() < 1)
        QTest::keyClick(revolver.ObjRevPosCmb, Qt::Key_Down);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return position() == 2; }))
        << "revolver at " << position() << "\n"
        << Boxes();
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return revolver.AktPosObjRev->text() == "2" && revolver.ObjCmb->currentIndex() == 1 &&
               revolver.MagnificationCmb->currentIndex() == 1 &&
               revolver.PotentialCmb->currentIndex() == 1;
    })) << revolver.AktPosObjRev->text().toStdString();
    Keep(form, "objective_revolver_panel.png");
    QTest::mouseClick(revolver.BootOR, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return Get(device, "bIsBusy").toI4().valueOr(1) == 0; }));
    EXPECT_EQ(position(), 2);

    // The fine z-drive: "Goto" to the slider's position, then a three-section run.
    ClickTab(form, AdminTab::ZDR);
    FineZPanel& zdr = *form.User_Zdr1;
    const DeviceObject drive = Device("pHighResFoc", form.NameCmb->text().toStdString());
    ASSERT_TRUE(drive);
    const double low = Number(drive, "dMinPosition");
    const double high = Number(drive, "dMaxPosition");
    ASSERT_LT(low, high);
    const double target = std::round(low + 0.25 * (high - low));
    // The drive reaches a target to one of its steps.
    const double resolution = platform::callByName(drive, "dZdrStep", V(std::int16_t{1}))
                                  .valueOr(V())
                                  .toR8()
                                  .valueOr(NAN);
    ASSERT_GT(resolution, 0);
    zdr.Zdr_Slider_Position->setValue(-target);
    QTest::mouseClick(zdr.Zdr_SetPosition, Qt::LeftButton);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Number(drive, "dPosition") - target) <= resolution;
    })) << "fine z at "
        << Number(drive, "dPosition") << " for " << target << "\n"
        << Boxes();
    // The panel shows where the drive got to (its position event) before the section starts.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(zdr.Zdr_ActPos->text().toDouble() - target) <= resolution;
    })) << zdr.Zdr_ActPos->text().toStdString();
    // A start while the drive still reads busy only beeps: a person clicks again.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        ASSERT_TRUE(Idle(drive));
        QTest::mouseClick(zdr.Zdr_ZSectStart, Qt::LeftButton);
        started = platform::testing::WaitProcessingEvents(
            [&] { return zdr.Zdr_ZSectStep->isEnabled(); }, std::chrono::seconds(5));
    }
    ASSERT_TRUE(started) << Boxes();
    double last = Number(drive, "dPosition");
    for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(zdr.Zdr_ZSectStep, Qt::LeftButton);
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
            return std::abs(Number(drive, "dPosition") - last) > 1e-6;
        })) << "section "
            << step << " left the drive at " << last << "\n"
            << Boxes();
        ASSERT_TRUE(Idle(drive));
        last = Number(drive, "dPosition");
    }
    Keep(form, "fine_z_panel.png");
    QTest::mouseClick(zdr.Zdr_ZSectFinish, Qt::LeftButton);
    EXPECT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return zdr.Zdr_SetPosition->isEnabled(); }));
}

} // namespace
} // namespace kyr710
