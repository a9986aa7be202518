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

#include <automation/interface/ostra_item_object_rows.h>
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
#include <cmath>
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

// What the pinhole's Airy units and optical slice are made of, read from the servers, and the
// closed forms of both.
struct Optics {
    double diameter = 0; // µm
    double magnification = 0, aperture = 0, immersion = 0;
    double pinholeLens = 0, scanLens = 0;      // "f PH", "f SC"
    std::int32_t emission = 0, excitation = 0; // nm

    // Diameter / (1.22 λ M fPH / fSC / NA), λ the emission line or else the mean excitation.
    double Airy() const {
        const double lambda = 0.001 * (emission != 0 ? emission : excitation);
        return diameter * aperture / (1.22 * lambda * magnification * pinholeLens / scanLens);
    }
    // The section thickness of the excitation and emission lines.
    double Slice() const {
        const double a = 0.001 * (excitation >= 1 ? excitation : emission);
        const double b = 0.001 * (emission >= 1 ? emission : excitation);
        const double effective = std::sqrt(2.0) * a * b / std::sqrt(a * a + b * b);
        const double n = immersion, na = aperture;
        const double m = n - std::sqrt(n * n - na * na);
        const double w1 = 0.88 * a / m, w2 = 0.88 * b / m, weff = 0.88 * effective / m;
        const double projected = diameter / (magnification * pinholeLens / scanLens);
        const double g = std::sqrt(2.0) * n * projected / na;
        const double l = std::sqrt(g * g + w2 * w2);
        const double t = std::sqrt(w1 * w1 + l * l);
        return w1 * l * l / (t * weff);
    }
    std::string Describe() const {
        return "D " + std::to_string(diameter) + ", M " + std::to_string(magnification) + ", NA " +
               std::to_string(aperture) + ", n " + std::to_string(immersion) + ", f PH " +
               std::to_string(pinholeLens) + ", f SC " + std::to_string(scanLens) + ", emission " +
               std::to_string(emission) + ", excitation " + std::to_string(excitation);
    }
};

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
    // PH1's optics as the servers report them, for a diameter: the current objective, the
    // pinhole's lenses, the line of its emission filter (EF1) and the mean wavelength of the
    // acquiring illumination lines of the recording's first track.
    Optics ReadOptics(double diameter) {
        Optics o;
        o.diameter = diameter;
        const Object objective = Read("pObjectiveRevolvers", "OBJREV", "pCurrentObjective")
                                     .toDispatch()
                                     .valueOr(nullptr);
        const auto number = [](const Object& object, const char* member) {
            return platform::callByName(object, member).valueOr(V()).toR8().valueOr(0.0);
        };
        o.magnification = number(objective, "dMagnification");
        o.aperture = number(objective, "dAperture");
        o.immersion = number(objective, "dImmersionRefraction");
        o.pinholeLens = Read("pPinholes", "PH1", "dfPinholeLens").toR8().valueOr(0.0);
        o.scanLens = Read("pPinholes", "PH1", "dfScanLens").toR8().valueOr(0.0);
        const Object filter =
            Read("pFilterSets", "EF1", "pCurrentFilter").toDispatch().valueOr(nullptr);
        const std::string name =
            platform::callByName(filter, "strName").valueOr(V()).toString().valueOr("");
        const auto edge = [&](const char* member) {
            return platform::callByName(filter, member).valueOr(V()).toI4().valueOr(0);
        };
        if (name.starts_with("LP"))
            o.emission = edge("lLowerWavelength") + 20;
        else if (name.starts_with("BP"))
            o.emission = edge("lCenterWavelength");
        else if (name.starts_with("KP"))
            o.emission = edge("lUpperWavelength") - 20;
        using kyr7vba::IOstraIlluminationChannel;
        using R = kyr7vba::IOstraRecording;
        V found(std::int16_t{0});
        const Object track = platform::call<R::TrackObjectByMultiplexOrder>(
                                 m_shell->state.recording, std::int32_t{0}, V::byRef(found))
                                 .valueOr(nullptr);
        std::int64_t sum = 0;
        int count = 0;
        const std::int32_t lines =
            platform::callByName(track, "IlluminationChannelCount").valueOr(V()).toI4().valueOr(0);
        for (std::int32_t k = 0; k < lines; ++k) {
            V got(std::int16_t{0});
            const Object line =
                platform::callByName(track, "IlluminationObjectByIndex", V(k), V::byRef(got))
                    .valueOr(V())
                    .toDispatch()
                    .valueOr(nullptr);
            if (got.toI4().valueOr(0) != 0 &&
                platform::call<IOstraIlluminationChannel::Acquire>(line).valueOr(false)) {
                sum += platform::call<IOstraIlluminationChannel::Wavelength>(line).valueOr(0);
                ++count;
            }
        }
        // Halves to even, as the panel rounds.
        o.excitation =
            count == 0
                ? 0
                : static_cast<std::int32_t>(std::nearbyint(static_cast<double>(sum) / count));
        return o;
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
        // The drag moves the servo step by step: it has moved once it stands where the thumb
        // was let go, not at its first step.
        EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
            const std::int32_t now = ServoValue(servo);
            return now != before && std::abs(now - slider.value()) <= 1;
        })) << servo
            << " did not move to the thumb at " << slider.value() << "\n"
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
