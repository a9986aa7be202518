// The pinhole panel of the hardware administration window on the real servers, offscreen: the
// fixture of its process tests. The data server and the automation server run in this process,
// mavik in its own, on the offline instrument or (m_simulated set before SetUp) booted in mode 1
// on the simulated instrument, where the pinhole library's adjustment converges.
#pragma once

#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/pinhole_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/shell/ui/intro_dialog.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/testing/simulated_instrument_setup.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kyr710::test_support {

using V = platform::Variant;

// The exit code of kyr_regsvr with the arguments; -1 when it did not end normally.
inline int RunRegsvr(std::vector<std::string> arguments) {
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

class PinholePanelProcessTest : public ProgramProcessFixture {
protected:
    PinholePanelProcessTest() { m_useServerDialogs = true; }
    void SetUp() override {
        if (m_simulated) {
            ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        }
        ProgramProcessFixture::SetUp();
    }
    void TearDown() override {
        ProgramProcessFixture::TearDown();
        // The program's end ends a started pinhole library.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
    }
    // Every laser of the offline instrument powered and on, as the adjustment needs a line.
    void SwitchLasersOn() { SwitchLasers(true); }
    // Every laser powered and on, or off.
    void SwitchLasers(bool on) {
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
            // On: powered first; off: the laser first.
            const std::array<const char*, 2> members =
                on ? std::array<const char*, 2>{"bPowerOn", "bLaserOn"}
                   : std::array<const char*, 2>{"bLaserOn", "bPowerOn"};
            for (const char* member : members) {
                const auto id = laser->GetIDsOfNames(member);
                ASSERT_TRUE(id.ok()) << member;
                std::vector<V> args{V(static_cast<std::int16_t>(on ? 1 : 0))};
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
        if (m_simulated) {
            // "Scan New Images": the login boots the instrument.
            IntroDialog& intro = m_shell->forms.introDialog.get();
            intro.showForm();
            QTest::mouseClick(intro.LoginMode[1], Qt::LeftButton);
        }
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
    // Every control of the panel enabled, the button back to its caption, no adjustment running.
    static bool Usable(PinholePanel& panel) {
        return panel.BtnAdjust->isEnabled() && panel.BtnAdjust->caption() == kAdjustCaption &&
               panel.BtnSavePos->isEnabled() && panel.BtnMovePos->isEnabled() &&
               panel.BtnExcitation->isEnabled() && panel.ChkFastAdjust->isEnabled() &&
               panel.PhSld[0]->isEnabled() && panel.UpDownFocus->isEnabled() &&
               !panel.Model().Running();
    }

    // Set before SetUp: mavik boots mode 1 on the simulated instrument.
    bool m_simulated = false;
};

} // namespace kyr710::test_support
