// The fine z-drive panel's fields, sliders, sectioning and handlers.
#include <user-interface/hardware-admin/fine_z_panel_model.h>

#include <user-interface/shell/tools.h>

#include <hardware-control/interface/fine_z_interface.h>

#include <platform/base/vb.h>

#include <cmath>
#include <cstdio>

namespace kyr710 {
namespace {

using mavik::IHighResFoc;
using FineZPanelModelCommon = mavik::FamilyCommonRows<mavik::kFineZIds>;

// Shows a fine z-drive's position, step and calibration, and sends it to positions, through
// leveling and through stepwise sections. The sliders change only the display; Goto, SetCaliber
// and StartSection are what carry their values to the drive. m_pending and m_pendingUntil make the
// drive count as busy after a command until an event or the timeout ends that, and m_sectionActive
// decides which groups of controls are enabled. RefreshAll rereads the drive after a choice, an
// event or a reboot.
constexpr const char* kTargetNotMoved = "The fine z-drive was not moved.";
constexpr const char* kCaliberNotSet = "The calibration value was not set.";

// snprintf bounds the output to the buffer, so a very long number is cut short instead of
// overrunning it.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double Numeric(const std::string& text) {
    return platform::vb::Val(text);
}

} // namespace

// Names the smaller bound first whichever order the drive gives them in: 20 and 0 read as from
// 0.00000 to 20.00000.
std::string FineZTargetRefusedText(double minPosition, double maxPosition) {
    return "Give a position from " + Fixed(std::min(minPosition, maxPosition), 5) + " to " +
           Fixed(std::max(minPosition, maxPosition), 5) + ".";
}

// An empty clock is replaced by steady_clock, which does not jump when the system time is changed;
// the pending timeout relies on that.
FineZPanelModel::FineZPanelModel(AdminPanelShared& shared, Clock clock)
    : AdminPanelModel(shared, mavik::kFineZInterface.interfaceName),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {
    // Gives the target and section fields their text before a drive is chosen.
    ShowSliderTexts();
}

void FineZPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_drive = choice.object;
    RefreshAll();
}

void FineZPanelModel::RefreshAll() {
    if (!m_drive)
        return;
    const FlagCleared gate(IdleFlag());
    const ClassCalls& drive = Calls();
    Display& d = m_display;
    d.actualPosition = Fixed(drive.Call<IHighResFoc::dPosition>(m_drive), 5);
    d.step = Fixed(drive.Call<IHighResFoc::dZdrStep>(m_drive, std::int16_t{1}), 5);
    d.actualCaliber = Fixed(drive.Call<IHighResFoc::dCalibrate>(m_drive), 3);
    const double minPosition = drive.Call<IHighResFoc::dMinPosition>(m_drive);
    const double maxPosition = drive.Call<IHighResFoc::dMaxPosition>(m_drive);
    // Written as a negation so that NaN, which fails every comparison, is replaced by the minimum
    // too.
    if (!(d.position.value >= minPosition))
        d.position.value = minPosition;
    if (d.position.value > maxPosition)
        d.position.value = maxPosition;
    d.position.min = minPosition;
    d.position.max = maxPosition;
    ShowSliderTexts();
    // Comes last because it decides whether calibration is possible and then overwrites the
    // calibration target with the drive's current value.
    SetSectioningState();
}

void FineZPanelModel::ShowSliderTexts() {
    Display& d = m_display;
    // The slider holds the position with its sign reversed: at -12.5 the field reads 12.50000.
    // Goto and GetActual reverse it in the same way, so the three must change together.
    d.targetPosition = Fixed(-d.position.value, 5);
    // While calibration is disabled the field holds a fixed text, which must not be overwritten.
    if (d.caliberControlsEnabled)
        d.targetCaliber = Fixed(d.caliber.value, 3);
    // Both section sliders run backwards: with a maximum of 10, a slider at 3 shows 7.
    // StartSection reads these texts, not the slider values.
    d.sectionHeight = platform::vb::CStr(d.height.max - d.height.value);
    d.sectionStep = platform::vb::CStr(d.sectionStepSlider.max - d.sectionStepSlider.value);
}

void FineZPanelModel::SetSectioningState() {
    Display& d = m_display;
    d.idleControlsEnabled = !m_sectionActive;
    d.sectionControlsEnabled = m_sectionActive;
    // Without a drive the first test fails and no call is made, so calibration is simply disabled.
    const bool calibratable =
        m_drive && Calls().Call<IHighResFoc::bIsManuellCalibratable>(m_drive) != 0;
    if (calibratable && !m_sectionActive) {
        d.caliberControlsEnabled = true;
        const ClassCalls& drive = Calls();
        const double low = drive.Call<IHighResFoc::dMinCalibrate>(m_drive);
        const double high = drive.Call<IHighResFoc::dMaxCalibrate>(m_drive);
        d.caliber.min = low;
        d.caliber.max = high;
        d.caliber.value = ClampedTo(drive.Call<IHighResFoc::dCalibrate>(m_drive), low, high);
        d.targetCaliber = Fixed(d.caliber.value, 3);
    } else {
        d.caliberControlsEnabled = false;
        d.targetCaliber = "Stage-Pos";
    }
}

bool FineZPanelModel::CommandPending() const {
    // m_pending may stay true after the deadline; the time test alone then ends the pending state.
    return m_pending && m_clock() < m_pendingUntil;
}

void FineZPanelModel::MarkPending() {
    m_pending = true;
    m_pendingUntil = m_clock() + kPendingTimeout;
}

// Needs a drive, which the callers check first. The pending test covers the time in which a
// commanded drive does not yet report itself busy.
bool FineZPanelModel::DriveBusy() const {
    return CommandPending() || Calls().Call<IHighResFoc::bIsBusy>(m_drive) != 0;
}

// ---- events and the tick ----

void FineZPanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    Display& d = m_display;
    switch (subCode) {
    case 1:
        // A value that cannot be converted becomes NaN and is shown as such, not as a believable
        // position.
        d.actualPosition = Fixed(value.toR8().valueOr(NAN), 5);
        d.levelingDue = false;
        m_pending = false; // the drive got where it was sent
        break;
    case 2:
        d.actualCaliber = Fixed(value.toR8().valueOr(NAN), 3);
        break;
    case 3:
        Shared().tools.ShowInfoMessage(kRangeExceeded, "");
        break;
    case 4:
        // Stays set until an event with sub-code 1 arrives; RefreshAll does not touch it.
        d.levelingDue = true;
        break;
    default:
        break;
    }
    // Runs for unknown sub-codes too. With a drive chosen, it replaces the position and
    // calibration texts set above by freshly read ones.
    RefreshAll();
}

void FineZPanelModel::Timer() {
    if (!Idle() || !m_drive)
        return;
    const Redraw redraw(*this);
    ShowBusy(DriveBusy() ? 1 : 0);
}

// ---- the sliders ----

void FineZPanelModel::MovePositionSlider(double value) {
    const Redraw redraw(*this);
    // Stored without a range check; Goto makes that check against the drive's own limits.
    m_display.position.value = value;
    ShowSliderTexts();
}

void FineZPanelModel::MoveCaliberSlider(double value) {
    const Redraw redraw(*this);
    m_display.caliber.value = value;
    ShowSliderTexts();
}

void FineZPanelModel::MoveHeightSlider(double value) {
    const Redraw redraw(*this);
    // Limited here because StartSection passes the height on without a range check of its own.
    m_display.height.value = ClampedTo(value, m_display.height.min, m_display.height.max);
    ShowSliderTexts();
}

void FineZPanelModel::MoveSectionStepSlider(double value) {
    const Redraw redraw(*this);
    Slider& s = m_display.sectionStepSlider;
    s.value = ClampedTo(value, s.min, s.max);
    ShowSliderTexts();
}

// ---- the buttons ----

void FineZPanelModel::GetActual() {
    Act("Zdr_GetPosition", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        // A drive at 12.5 puts the slider at -12.5, and the target field then reads 12.50000.
        m_display.position.value = -Calls().Call<IHighResFoc::dPosition>(m_drive);
        ShowSliderTexts();
    });
}

void FineZPanelModel::Goto() {
    Act("Zdr_SetPosition", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        // Checked before the target, so a busy drive gives only the beep and no message about the
        // range.
        if (DriveBusy()) {
            Shared().tools.BeepIfEnabled();
            return;
        }
        ShowSliderTexts();
        const double target = -m_display.position.value;
        const double low = Calls().Call<IHighResFoc::dMinPosition>(m_drive);
        const double high = Calls().Call<IHighResFoc::dMaxPosition>(m_drive);
        // The finite test is needed for NaN, which would pass both range comparisons.
        if (!std::isfinite(target) || target < std::min(low, high) ||
            target > std::max(low, high)) {
            Shared().tools.ShowErrorMessage(kTargetNotMoved, FineZTargetRefusedText(low, high));
            return;
        }
        Calls().Put<IHighResFoc::dPosition>(m_drive, target);
        // Marked only after the write, so a write that throws leaves no pending state behind.
        MarkPending();
    });
}

void FineZPanelModel::GotoPriority(std::int32_t index) {
    Act("Zdr_Position", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        Calls().Call<IHighResFoc::SetPriorityPosition>(m_drive, index);
    });
}

void FineZPanelModel::GetCaliber() {
    Act("Zdr_GetCaliber", [&] {
        if (!m_drive)
            return;
        m_display.caliber.value = Calls().Call<IHighResFoc::dCalibrate>(m_drive);
        m_display.targetCaliber = Fixed(m_display.caliber.value, 3);
    });
}

void FineZPanelModel::SetCaliber() {
    Act("Zdr_SetCaliber", [&] {
        if (!m_drive || !m_display.caliberControlsEnabled)
            return;
        const FlagCleared gate(IdleFlag());
        const Slider& c = m_display.caliber;
        // Sorts the bounds, so a drive that gives them in reverse order is still checked
        // correctly.
        if (!std::isfinite(c.value) || c.value < std::min(c.min, c.max) ||
            c.value > std::max(c.min, c.max)) {
            Shared().tools.ShowErrorMessage(kCaliberNotSet, "Give a calibration value from " +
                                                                Fixed(c.min, 3) + " to " +
                                                                Fixed(c.max, 3) + ".");
            return;
        }
        Calls().Put<IHighResFoc::dCalibrate>(m_drive, c.value);
        // Shows what the drive reports after the write, which may differ from the value sent.
        m_display.actualCaliber = Fixed(Calls().Call<IHighResFoc::dCalibrate>(m_drive), 3);
    });
}

void FineZPanelModel::Leveling() {
    Act("Zdr_Leveling", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        Calls().Call<IHighResFoc::Leveling>(m_drive);
    });
}

void FineZPanelModel::Boot() {
    Act("ZDR_Boot", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        (void)Calls().Call<FineZPanelModelCommon::bRebootAll>(m_drive);
        // Both states are dropped before RefreshAll, because SetSectioningState enables the
        // controls according to m_sectionActive.
        m_sectionActive = false;
        m_pending = false;
        RefreshAll();
    });
}

void FineZPanelModel::StartSection() {
    Act("Zdr_ZSectStart", [&] {
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        if (DriveBusy()) {
            Shared().tools.BeepIfEnabled();
            return;
        }
        const double step = Numeric(m_display.sectionStep);
        const double height = Numeric(m_display.sectionHeight);
        const bool started =
            Calls().Call<IHighResFoc::bZSectStart>(m_drive, 0.0, step, height) != 0;
        m_sectionActive = true;
        SetSectioningState();
        // A start the drive declines is closed through EndSection, which sends the finish call and
        // restores the idle controls.
        if (!started)
            EndSection();
    });
}

void FineZPanelModel::StepSection() {
    Act("Zdr_ZSectStep", [&] {
        if (!m_drive || !m_sectionActive)
            return;
        const FlagCleared gate(IdleFlag());
        // Marked before the call because EndSection clears the mark; marking afterwards would
        // leave the drive counted as busy after a section that has just ended.
        MarkPending();
        if (Calls().Call<IHighResFoc::bZSectStep>(m_drive) == 0)
            EndSection();
    });
}

void FineZPanelModel::EndSection() {
    Act("Zdr_ZSectFinish", [&] {
        // Does not ask for an active section, so it also serves StartSection and StepSection when
        // the drive returns 0.
        if (!m_drive)
            return;
        const FlagCleared gate(IdleFlag());
        (void)Calls().Call<IHighResFoc::bZSectFinish>(m_drive);
        m_sectionActive = false;
        // Otherwise a step marked just before would keep the drive counted as busy until the
        // timeout.
        m_pending = false;
        SetSectioningState();
    });
}

} // namespace kyr710
