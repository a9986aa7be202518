// The stage and focus dialog on the real servers: the automation server with its dialogs, the
// data server in this process and the hardware control program in a process of its own on the
// offline instrument (upright stand, focus drive, fine z-drive and stage). The buttons reach the
// simulated drives, and the readout, position texts, marks and joystick box follow what the
// hardware reports through the queued events.
#include <automation/macro-host/dialogs/ui/marks_map_view.h>
#include <automation/macro-host/dialogs/ui/stage_focus_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/object-model/hardware-objects/mavik_focus.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>
#include <automation/object-model/tools/tools.h>

#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/cformat.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace kyr7vba {
namespace {

using platform::testing::WaitProcessingEvents;

class StageDialogProcessTest : public test_support::DialogServerProcessFixture {
protected:
    void SetUp() override {
        DialogServerProcessFixture::SetUp();
        SetStepSizeSettings(
            std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(m_folder.path())));
        ASSERT_TRUE(Root().Login(1));
        ASSERT_TRUE(m_stage.Attach(Hardware()));
        ASSERT_TRUE(m_focus.Attach(Hardware()));
    }
    void TearDown() override {
        m_stage.Release();
        m_focus.Release();
        DialogServerProcessFixture::TearDown();
        SetStepSizeSettings(nullptr);
    }
    const CDispatchDriver<HardwareFace>* Hardware() {
        return m_server.Root()->Links()->GetHardware();
    }
    CStageFocusDialog* Open() {
        return OpenThrough<CStageFocusDialog>(IKyr7::ShowStageControlDialog.id, {std::int32_t{-1}});
    }
    StagePoint StageAt() {
        StagePoint p;
        ReadStagePosition(m_stage, p.x, p.y);
        return p;
    }
    static QString Caption(QWidget& page, int id) {
        return Control<CKyrStaticCtrl>(page, id)->GetCaption();
    }
    static QString Micrometres(const char* format, double value) {
        return QString::fromStdString(platform::formatC(format, value));
    }

    CMavikStage m_stage;
    CMavikFocus m_focus;
};

TEST_F(StageDialogProcessTest, TheModelInstrumentGetsBothPagesAndTheFocusReadoutFollowsItsEvents) {
    CStageFocusDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->FocusPage(), nullptr);
    ASSERT_NE(dialog->StagePage(), nullptr);
    CFocusPage& page = *dialog->FocusPage();
    EXPECT_TRUE(Control<QWidget>(page, kZdrUpId)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(*dialog->StagePage(), kStageZdrZeroId)->isHidden());

    Control<CKyrBSliderCtrl>(page, kFocusStepId)->SetValue(2.0);
    const double before = m_focus.Item<mavik::IFocus::dPosition>();
    Control<CKyrButtonCtrl>(page, kFocusUpId)->click();
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return std::fabs(m_focus.Item<mavik::IFocus::dPosition>() - (before + 2.0)) < 0.01;
    })) << m_focus.Item<mavik::IFocus::dPosition>();
    const double after = m_focus.Item<mavik::IFocus::dPosition>();
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return Caption(page, kFocusReadoutId) == Micrometres("%.3f µm", after);
    })) << Caption(page, kFocusReadoutId).toStdString();
    dialog->close();
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(StageDialogProcessTest, ArrowsMoveTheStageAndTwoMarksAreListedAndDrawnWhereTheMapScales) {
    CStageFocusDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CStagePage& page = *dialog->StagePage();
    (void)m_stage.PassToItem<mavik::IStage::ClearAllMarks>();
    // Marks closer than this to one another are refused; the steps here are shorter.
    m_stage.PutItem<mavik::IStage::MinMarkDist>(10.0);
    Control<CKyrBSliderCtrl>(page, kStageStepId)->SetValue(25.0);

    const StagePoint start = StageAt();
    // Upright stand: right lowers the hardware x, up lowers the hardware y.
    Control<CKyrButtonCtrl>(page, kStageRightId)->click();
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::fabs(StageAt().x - (start.x - 25)) < 0.5; }))
        << StageAt().x;
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return Caption(page, kStagePositionXId) == Micrometres("x = %0.2f µm", StageAt().x);
    })) << Caption(page, kStagePositionXId).toStdString();
    Control<CKyrButtonCtrl>(page, kStageMarkId)->click();

    Control<CKyrButtonCtrl>(page, kStageUpId)->click();
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::fabs(StageAt().y - (start.y - 25)) < 0.5; }))
        << StageAt().y;
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return Caption(page, kStagePositionYId) == Micrometres("y = %0.2f µm", -StageAt().y + 0.0);
    })) << Caption(page, kStagePositionYId).toStdString();
    Control<CKyrButtonCtrl>(page, kStageMarkId)->click();

    auto* list = Control<QComboBox>(page, kStageMarksListId);
    ASSERT_TRUE(WaitProcessingEvents([&] { return list->count() == 2; }));
    EXPECT_TRUE(list->itemText(0).startsWith("  1:  x = "));
    EXPECT_TRUE(list->itemText(1).contains(" z = ")) << "the focus position was stored";

    // Where the map puts the crosses: the farthest mark on the edge of the area inside the
    // margins, the others in proportion, upright display y being the hardware y reversed.
    CMarksMapView& map = *page.MarksMap();
    ASSERT_EQ(map.Marks().size(), 2u);
    const QImage shot = test_support::Shot(*dialog, "stage_focus_marks");
    const QFontMetrics metrics(map.font());
    const int side = 2 * metrics.maxWidth() + 2;
    const int end = metrics.height() + 2;
    const double areaW = map.width() - 2 * side;
    const double areaH = map.height() - 2 * end;
    double mx = 0;
    double my = 0;
    const StagePoint marks[] = {{start.x - 25, start.y}, {start.x - 25, start.y - 25}};
    for (const StagePoint& m : marks) {
        mx = std::max(mx, std::fabs(m.x));
        my = std::max(my, std::fabs(m.y));
    }
    const QPoint origin = map.mapTo(dialog, QPoint(0, 0));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const double dx = marks[i].x;
        const double dy = -marks[i].y;
        const int cx = static_cast<int>(side + areaW / 2 + (mx == 0 ? 1.0 : areaW / (2 * mx)) * dx);
        const int cy = static_cast<int>(end + areaH / 2 + (my == 0 ? 1.0 : areaH / (2 * my)) * dy);
        const QPoint at = origin + QPoint(cx, cy);
        EXPECT_LT(qGray(shot.pixel(at + QPoint(2, 0))), 80) << "the cross's arm";
        EXPECT_LT(qGray(shot.pixel(at + QPoint(0, -2))), 80);
        int ink = 0; // the number, below and right of the centre
        for (int y = 2; y < metrics.height(); ++y)
            for (int x = 2; x < 2 * metrics.maxWidth(); ++x)
                ink += qGray(shot.pixel(at + QPoint(x, y))) < 128 ? 1 : 0;
        EXPECT_GT(ink, 3);
    }
    dialog->close();
}

TEST_F(StageDialogProcessTest, TheJoystickBoxFollowsTheStagesManualSwitch) {
    CStageFocusDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CStagePage& page = *dialog->StagePage();
    auto* manual = Control<QCheckBox>(page, kStageManualId);
    const bool before = manual->isChecked();
    EXPECT_EQ(before, m_stage.Item<mavik::IStage::bSwitchOnManual>(std::int16_t{0}) == 1);
    manual->click();
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return (m_stage.Item<mavik::IStage::bSwitchOnManual>(std::int16_t{0}) == 1) != before;
    }));
    // Switched back elsewhere: the stage's null event (the fine z-drive's null sends one) reads
    // the switch again.
    m_stage.PutItemAt<mavik::IStage::bSwitchOnManual>(std::int16_t{0},
                                                      std::int16_t(before ? 1 : 0));
    EXPECT_NE(manual->isChecked(), before);
    Control<CKyrButtonCtrl>(page, kStageZdrZeroId)->click();
    EXPECT_TRUE(WaitProcessingEvents([&] { return manual->isChecked() == before; }));
    dialog->close();
}

} // namespace
} // namespace kyr7vba
