// The pinhole panel of the hardware administration window on the real servers, offscreen: the
// data server and the automation server in this process, mavik in its own on the offline
// instrument. A drag of the diameter slider moves the pinhole's diameter servo, its event shows
// "ready" and the diameter and Airy units follow; "Save Current Position", a move and "Move to
// Stored Position" bring the servo back; the automatic adjustment with the real library answers
// the offline instrument's "Can't adjust in dummy mode." and leaves the panel usable.
#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/pinhole_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kyr710 {
namespace {

using test_support::DragThumb;
using V = platform::Variant;

// The exit code of kyr_regsvr with the arguments; -1 when it did not end normally.
int RunRegsvr(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KYR_REGSVR);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class PinholePanelProcessTest : public test_support::ProgramProcessFixture {
protected:
    PinholePanelProcessTest() { m_useServerDialogs = true; }
    void TearDown() override {
        ProgramProcessFixture::TearDown();
        // The program's end ends a started pinhole library.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
    }
    // Every laser of the offline instrument powered and on, as the adjustment needs a line.
    void SwitchLasersOn() {
        const Object lasers = platform::callByName(m_shell->state.hardwareObjects, "pLasers")
                                  .valueOr(V())
                                  .toDispatch()
                                  .valueOr(nullptr);
        const std::int32_t count =
            platform::callByName(lasers, "lCount").valueOr(V()).toI4().valueOr(0);
        ASSERT_GT(count, 0);
        for (std::int32_t i = 0; i < count; ++i) {
            const Object laser = platform::callByName(lasers, "pItem", V(i))
                                     .valueOr(V())
                                     .toDispatch()
                                     .valueOr(nullptr);
            ASSERT_TRUE(laser);
            for (const char* member : {"bPowerOn", "bLaserOn"}) {
                const auto id = laser->GetIDsOfNames(member);
                ASSERT_TRUE(id.ok()) << member;
                std::vector<V> args{V(std::int16_t{1})};
                ASSERT_TRUE(laser->Invoke(*id, platform::InvokeKind::PropertyPut, args, nullptr));
            }
        }
    }
    // The recording's scan set-up that the adjustment changes and puts back.
    std::vector<std::string> ScanSetUp() {
        using R = kyr7vba::IOstraRecording;
        std::vector<std::string> setUp;
        for (const platform::MemberInfo* row : {&R::ScanMode, &R::SpecialScanMode,
                                                &R::FramesPerStack, &R::ScanDirection, &R::UseROIs})
            setUp.push_back(platform::callByName(m_shell->state.recording, row->name)
                                .valueOr(V())
                                .toString()
                                .valueOr("?"));
        return setUp;
    }
    PinholePanel* OpenPinholeTab() {
        HardwareAdminForm* form = OpenAdmin();
        if (form == nullptr)
            return nullptr;
        QTest::mouseClick(form->TabRow, Qt::LeftButton, {},
                          form->TabRow->TabRect(TabIndex(AdminTab::Pinhole)).center());
        form->NameCmb->setCurrentIndex(form->NameCmb->findText("PH1"));
        return form->NameCmb->text() == "PH1" ? form->User_Pinhole1 : nullptr;
    }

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
    // A servo of PH1 (the offline database names the diameter servo "PH1D").
    std::int32_t ServoValue(const char* servo = "PH1D") {
        return Read("pServos", servo, "lValue").toI4().valueOr(-1);
    }

    HardwareAdminForm* OpenAdmin() {
        ExpertMainFrm& expert = OpenExpertMode();
        platform::setNonInteractive(false);
        kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>(
            [](kyr7vba::CPasswordDialog& open) {
                kyr7vba::Control<QLineEdit>(open, kyr7vba::kPasswordEditId)->setText("thimble");
                kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordOkId)->click();
            });
        qobject_cast<platform::PackButton*>(expert.Control("SSHWAdmin"))->click();
        platform::setNonInteractive(true);
        return m_shell->programForms.hardwareAdminForm.ifLoaded();
    }
    static std::string Boxes() {
        std::string all;
        for (const auto& entry : platform::dialogLog())
            all += "[" + entry.caption + "] " + entry.text + "\n";
        return all;
    }
    // Drags slider k away from where it stands and waits for its servo to get there.
    std::int32_t MoveSlider(PinholePanel& panel, int k, const char* servo) {
        const std::int32_t before = ServoValue(servo);
        platform::PackSlider& slider = *panel.PhSld.at(static_cast<std::size_t>(k - 1));
        const double middle = (slider.min() + slider.max()) / 2;
        DragThumb(slider, before > middle ? 0.2 : 0.8);
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
            return ServoValue(servo) != before;
        })) << servo
            << " did not move\n"
            << Boxes();
        return ServoValue(servo);
    }
};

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
    const auto usable = [&] {
        return panel->BtnAdjust->isEnabled() && panel->BtnAdjust->caption() == kAdjustCaption &&
               panel->BtnSavePos->isEnabled() && panel->BtnMovePos->isEnabled() &&
               panel->BtnExcitation->isEnabled() && panel->ChkFastAdjust->isEnabled() &&
               panel->PhSld[0]->isEnabled() && panel->UpDownFocus->isEnabled() &&
               !panel->Model().Running();
    };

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
