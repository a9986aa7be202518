// The focus panel's fields and handlers.
#include <user-interface/hardware-admin/focus_panel_model.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/base/vb.h>

#include <cmath>
#include <optional>

namespace kyr710 {
namespace {

using mavik::IFocus;
using FocusCommon = mavik::FamilyCommonRows<mavik::kFocusIds>;

// The travel the limits must lie in (µm), the set-position slider's design range.
constexpr double kTravelLower = -20000;
constexpr double kTravelUpper = 20000;

constexpr const char* kFocusPanelModelLimitsNotSet = "The focus limits were not set.";
constexpr const char* kFocusPanelModelNotMoved = "The focus was not moved.";
constexpr const char* kNotStarted = "The z-section was not started.";

constexpr std::array<double, 4> kSpeeds{20, -20, 250, -250};

std::int16_t Flag(bool on) {
    return on ? std::int16_t{1} : std::int16_t{0};
}

} // namespace

std::string FocusLimitsRefusedText(double lower, double upper) {
    return "Limits must lie within " + platform::vb::CStr(lower) + " and " +
           platform::vb::CStr(upper) + " \xC2\xB5m";
}

FocusPanelModel::FocusPanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kFocusInterface.interfaceName), m_state(state) {}

void FocusPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_focus = choice.object;
    ReadFocusState();
    RefreshSetPosition();
    EnableControls();
}

void FocusPanelModel::ReadFocusState() {
    if (!m_focus)
        return;
    const FlagCleared busy(IdleFlag());
    const ClassCalls& focus = Calls();
    Display& d = m_display;
    d.singleStep = FieldText(platform::vb::Val(d.singleStep));
    d.useLimits = focus.Call<IFocus::bLimits>(m_focus) != 0;
    d.upperLimit = FieldText(focus.Call<IFocus::dUpperLimit>(m_focus));
    d.lowerLimit = FieldText(focus.Call<IFocus::dLowerLimit>(m_focus));
    d.step = FieldText(focus.Call<IFocus::dFocusStep>(m_focus));
    d.stepMode = FieldText(static_cast<double>(focus.Call<IFocus::lZStepMode>(m_focus)));
    RangeFromLimitTexts();
    d.manual = focus.Call<IFocus::bSwitchOnManual>(m_focus) != 0;
    d.actPos = platform::vb::Format(focus.Call<IFocus::dPosition>(m_focus), "0.000");
    RefreshSectionTexts();
    EnableControls();
    d.connectZdrEnabled = FineZDriveCount(m_state, Shared().names) != 0;
    if (d.connectZdrEnabled)
        d.connectZdr = focus.Call<IFocus::bConnectZdrToFocus>(m_focus) != 0;
}

void FocusPanelModel::RangeFromLimitTexts() {
    m_display.position.min = -platform::vb::Val(m_display.upperLimit);
    m_display.position.max = -platform::vb::Val(m_display.lowerLimit);
}

void FocusPanelModel::EnableControls() {
    m_display.movesEnabled = !m_sectioning;
    m_display.sectionEnabled = m_sectioning;
}

void FocusPanelModel::RefreshSetPosition() {
    m_display.setPosition = platform::vb::Format(-m_display.position.value, "0.00");
}

void FocusPanelModel::RefreshSectionTexts() {
    Display& d = m_display;
    d.zStartText = FieldText(-d.zStart.value);
    d.zStepText = FieldText(d.zStep.max - d.zStep.value);
    d.zHeightText = FieldText(d.zHeight.max - d.zHeight.value);
}

void FocusPanelModel::Update(std::int32_t /*subCode*/, const platform::Variant& value) {
    const Redraw redraw(*this);
    m_display.actPos = value.type() == platform::VarType::Bstr
                           ? FieldText(value)
                           : platform::vb::Format(value.toR8().valueOr(0.0), "0.000");
}

void FocusPanelModel::Timer() {
    if (!Idle() || !m_focus)
        return;
    const Redraw redraw(*this);
    ShowBusy(Calls().Call<IFocus::bIsBusy>(m_focus));
}

void FocusPanelModel::MovePositionSlider(double value) {
    const Redraw redraw(*this);
    m_display.position.value = ClampedTo(value, m_display.position.min, m_display.position.max);
    RefreshSetPosition();
}

void FocusPanelModel::MoveZStartSlider(double value) {
    const Redraw redraw(*this);
    m_display.zStart.value = ClampedTo(value, m_display.zStart.min, m_display.zStart.max);
    RefreshSectionTexts();
}

void FocusPanelModel::MoveZStepSlider(double value) {
    const Redraw redraw(*this);
    m_display.zStep.value = ClampedTo(value, m_display.zStep.min, m_display.zStep.max);
    RefreshSectionTexts();
}

void FocusPanelModel::MoveZHeightSlider(double value) {
    const Redraw redraw(*this);
    m_display.zHeight.value = ClampedTo(value, m_display.zHeight.min, m_display.zHeight.max);
    RefreshSectionTexts();
}

void FocusPanelModel::Guarded(const std::function<void()>& action) {
    const FlagCleared busy(IdleFlag());
    if (Calls().Call<IFocus::bIsBusy>(m_focus) == 0)
        action();
    else
        Shared().tools.BeepIfEnabled();
}

void FocusPanelModel::GoWithSpeed(Speed speed) {
    ActReported("Focus_Slow", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            (void)Calls().Call<IFocus::bGoWithSpeed>(m_focus,
                                                     kSpeeds.at(static_cast<std::size_t>(speed)));
    });
}

void FocusPanelModel::StopMove() {
    ActReported("Focus_Stop", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            (void)Calls().Call<IFocus::bGoWithSpeed>(m_focus, 0.0);
    });
}

void FocusPanelModel::Goto() {
    ActReported("Focus_SetPosition", [&] {
        if (!m_focus)
            return;
        Guarded([&] {
            RefreshSetPosition();
            (void)Calls().Call<IFocus::MoveToPositionCorr>(m_focus, -m_display.position.value,
                                                           std::int16_t{1});
        });
    });
}

void FocusPanelModel::RelativeMove(bool up) {
    ActReported("Focus_RelativPosition", [&] {
        if (!m_focus)
            return;
        const std::optional<double> step = TypedNumber(m_display.singleStep);
        if (!step || *step <= 0) {
            Shared().tools.ShowErrorMessage(kFocusPanelModelNotMoved,
                                            "The step must be a number above 0 \xC2\xB5m");
            return;
        }
        Guarded([&] {
            (void)Calls().Call<IFocus::MoveToPositionCorr>(m_focus, up ? *step : -*step,
                                                           std::int16_t{0});
        });
    });
}

void FocusPanelModel::GoToStandPosition(bool work) {
    ActReported("Focus_WorkPosition", [&] {
        if (m_focus)
            Guarded([&] { Calls().Call<IFocus::GoToWorkPosition>(m_focus, Flag(work)); });
    });
}

void FocusPanelModel::GotoZero() {
    ActReported("Focus_MoveToZero", [&] {
        MovePositionSlider(0);
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            (void)Calls().Call<IFocus::MoveToPositionCorr>(m_focus, 0.0, std::int16_t{1});
    });
}

void FocusPanelModel::GetActual() {
    ActReported("Focus_GetPosition", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            MovePositionSlider(-Calls().Call<IFocus::dPosition>(m_focus));
    });
}

void FocusPanelModel::DefZero() {
    ActReported("Focus_Zero", [&] {
        Slider& s = m_display.position;
        const double v = std::nearbyint(s.value);
        const double mn = std::nearbyint(s.min);
        const double mx = std::nearbyint(s.max);
        s.min = mn - v;
        s.max = mx - v;
        {
            const FlagCleared busy(IdleFlag());
            if (m_focus)
                Calls().Call<IFocus::Zero>(m_focus);
        }
        s.value = 0;
        RefreshSetPosition();
    });
}

void FocusPanelModel::SetLimits() {
    ActReported("Focus_SetLimits", [&] {
        if (!m_focus)
            return;
        const FlagCleared busy(IdleFlag());
        const std::optional<double> upper = TypedNumber(m_display.upperLimit);
        const std::optional<double> lower = TypedNumber(m_display.lowerLimit);
        const auto inTravel = [](double limit) {
            return limit >= kTravelLower && limit <= kTravelUpper;
        };
        if (!upper || !lower || !inTravel(*upper) || !inTravel(*lower) || *lower > *upper) {
            Shared().tools.ShowErrorMessage(kFocusPanelModelLimitsNotSet,
                                            FocusLimitsRefusedText(kTravelLower, kTravelUpper));
            return;
        }
        const ClassCalls& focus = Calls();
        focus.Put<IFocus::dUpperLimit>(m_focus, *upper);
        if (focus.Call<IFocus::dPosition>(m_focus) > *upper) {
            focus.Put<IFocus::dPosition>(m_focus, *upper);
            m_display.position.value = -*upper;
        }
        m_display.upperLimit = FieldText(*upper);
        focus.Put<IFocus::dLowerLimit>(m_focus, *lower);
        if (focus.Call<IFocus::dPosition>(m_focus) < *lower) {
            focus.Put<IFocus::dPosition>(m_focus, *lower);
            m_display.position.value = -*lower;
        }
        m_display.lowerLimit = FieldText(*lower);
        RangeFromLimitTexts();
        RefreshSetPosition();
    });
}

void FocusPanelModel::SetStepMode() {
    ActReported("Focus_SetStepmode", [&] {
        if (!m_focus)
            return;
        const FlagCleared busy(IdleFlag());
        const double typed = platform::vb::Val(m_display.stepMode);
        const ClassCalls& focus = Calls();
        focus.Put<IFocus::lZStepMode>(m_focus, platform::vb::CLng(typed).valueOr(0));
        m_display.stepMode =
            FieldText(static_cast<double>(focus.Call<IFocus::lZStepMode>(m_focus)));
    });
}

void FocusPanelModel::SetUseLimits(bool on) {
    ActReported("Focus_UseLimits", [&] {
        m_display.useLimits = on;
        if (m_focus)
            Calls().Put<IFocus::bLimits>(m_focus, Flag(on));
    });
}

void FocusPanelModel::SetConnectZdr(bool on) {
    ActReported("Focus_Check_ConnectZdr", [&] {
        m_display.connectZdr = on;
        if (m_focus)
            Calls().Put<IFocus::bConnectZdrToFocus>(m_focus, Flag(on));
    });
}

void FocusPanelModel::SetManual(bool on) {
    ActReported("Focus_Manuell", [&] {
        m_display.manual = on;
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            Calls().Put<IFocus::bSwitchOnManual>(m_focus, Flag(on));
    });
}

void FocusPanelModel::StartSection() {
    ActReported("Focus_ZSectStart", [&] {
        if (!m_focus)
            return;
        const std::optional<double> step = TypedNumber(m_display.zStepText);
        const std::optional<double> height = TypedNumber(m_display.zHeightText);
        if (!step || !height || *step <= 0 || *height <= 0) {
            Shared().tools.ShowErrorMessage(kNotStarted,
                                            "The step and the height must be numbers above 0");
            return;
        }
        Guarded([&] {
            // The start as the slider holds it, not as its text shows it.
            (void)Calls().Call<IFocus::bZSectStart>(m_focus, m_display.zStart.value, *step,
                                                    *height);
            m_sectioning = true;
            EnableControls();
        });
    });
}

void FocusPanelModel::StepSection() {
    ActReported("Focus_ZSectStep", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_focus)
            (void)Calls().Call<IFocus::bZSectStep>(m_focus);
    });
}

void FocusPanelModel::EndSection() {
    ActReported("Focus_ZSectFinish", [&] {
        {
            const FlagCleared busy(IdleFlag());
            if (m_focus)
                (void)Calls().Call<IFocus::bZSectFinish>(m_focus);
        }
        m_sectioning = false;
        EnableControls();
    });
}

void FocusPanelModel::Boot() {
    ActReported("Focus_Boot", [&] {
        if (!m_focus)
            return;
        {
            const FlagCleared busy(IdleFlag());
            const ClassCalls& focus = Calls();
            (void)focus.Call<FocusCommon::bReboot>(m_focus);
            Slider& s = m_display.position;
            if (s.min > 0)
                s.min = kTravelLower;
            if (s.max < 0)
                s.max = kTravelUpper;
            s.value = 0;
            s.min = -focus.Call<IFocus::dUpperLimit>(m_focus);
            s.max = -focus.Call<IFocus::dLowerLimit>(m_focus);
            m_sectioning = false;
            ReadFocusState();
        }
        Choose({m_focus, {}});
    });
}

} // namespace kyr710
