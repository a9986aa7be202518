// The focus drive and the fine z-drive as the focus page shows and moves them.
#include <automation/macro-host/dialogs/focus_page_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/hardware-objects/mavik_focus.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_mode.h>

#include <platform/base/cformat.h>

namespace kyr7vba {

namespace {
using F = mavik::IFocus;
using Z = mavik::IHighResFoc;

constexpr const char* kFocusName = "Focus";
constexpr const char* kZdrName = "ZDR";
constexpr std::int32_t kFocusPosition = 1;
constexpr std::int32_t kZdrStepProperty = 5;
// The focus step slider reaches this many smallest stack steps.
constexpr double kFocusStepsOnSlider = 100.0;
} // namespace

CFocusPageModel::CFocusPageModel(const CDispatchDriver<HardwareFace>* hardware, bool invertedStand)
    : m_zdrDirection(invertedStand ? -1 : 1) {
    (void)m_focus.Attach(hardware);
    (void)m_zdr.Attach(hardware);
    (void)m_scan.Attach(hardware);
    // The slider shows the drive's step from the start, not 0 until the first step event.
    if (HasZdr())
        m_zdrStep = m_zdr.Item<Z::dStep>();
}

FocusControls CFocusPageModel::ReadFocusControls() {
    FocusControls c;
    if (!HasFocus())
        return c;
    const double m = m_focus.Item<F::dMinStackStep>();
    c.enabled = true;
    c.lower = m;
    c.upper = kFocusStepsOnSlider * m;
    c.fineStep = m;
    c.smallStep = 5 * m;
    c.largeStep = 10 * m;
    c.step = m_focus.GetStepSize();
    c.wheelChecked = GetSwitchOnManual(m_focus) != 0;
    m_focusPosition = m_focus.Item<F::dPosition>();
    return c;
}

std::string CFocusPageModel::Readout() const {
    return platform::formatC("%.3f µm", m_focusPosition);
}

void CFocusPageModel::RefreshPosition() {
    if (HasFocus())
        m_focusPosition = m_focus.Item<F::dPosition>();
}

void CFocusPageModel::FocusUp() {
    m_focus.PutItem<F::dPosition>(m_focus.Item<F::dPosition>() + m_focus.GetStepSize());
}

void CFocusPageModel::FocusDown() {
    m_focus.PutItem<F::dPosition>(m_focus.Item<F::dPosition>() - m_focus.GetStepSize());
}

void CFocusPageModel::FocusZero() {
    (void)m_focus.PassToItem<F::Zero>();
}

void CFocusPageModel::GoToWorkPosition(bool work) {
    (void)m_focus.PassToItem<F::GoToWorkPosition>(static_cast<std::int16_t>(work ? 1 : 0));
}

void CFocusPageModel::SetFocusWheel(bool on) {
    SetSwitchOnManual(m_focus, static_cast<std::int16_t>(on ? 1 : 0));
}

void CFocusPageModel::FocusStepChosen(double step) {
    m_focus.SetStepSize(step);
}

bool CFocusPageModel::ZdrGuarded() const {
    return IsScanningOrBleaching(m_scan) &&
           mavik::SpecialScanModeOf(m_scan.Device<mavik::IScanController::GetSpecialScanMode>()) ==
               mavik::SpecialScanMode::ZScanner;
}

void CFocusPageModel::MoveZdr(double sign) {
    m_zdr.PutItem<Z::dPosition>(m_zdr.Item<Z::dPosition>() +
                                sign * m_zdr.Item<Z::dStep>() * m_zdrDirection);
}

bool CFocusPageModel::ZdrUp() {
    if (ZdrGuarded())
        return false;
    MoveZdr(1.0);
    return true;
}

bool CFocusPageModel::ZdrDown() {
    if (ZdrGuarded())
        return false;
    MoveZdr(-1.0);
    return true;
}

bool CFocusPageModel::ZdrLevel() {
    if (ZdrGuarded())
        return false;
    (void)m_zdr.PassToItem<Z::Leveling>();
    return true;
}

void CFocusPageModel::ZdrStepChosen(double step) {
    if (!m_inEvent)
        m_zdr.PutItem<Z::dStep>(step);
}

FocusEventReaction CFocusPageModel::OnPropertyEvent(std::int32_t eventNr,
                                                    std::string_view objectName,
                                                    std::int32_t propertyNr,
                                                    const platform::Variant& value) {
    const bool isDouble = value.type() == platform::VarType::R8;
    if (eventNr == enumPropertyEvent::ePropertyEventFocus && objectName == kFocusName &&
        propertyNr == kFocusPosition) {
        if (isDouble)
            m_focusPosition = value.toR8().valueOr(m_focusPosition);
        return FocusEventReaction::Readout;
    }
    if (eventNr == enumPropertyEvent::ePropertyEventZDR && objectName == kZdrName &&
        propertyNr == kZdrStepProperty) {
        if (isDouble)
            m_zdrStep = value.toR8().valueOr(m_zdrStep);
        return FocusEventReaction::ZdrStep;
    }
    return FocusEventReaction::None;
}

} // namespace kyr7vba
