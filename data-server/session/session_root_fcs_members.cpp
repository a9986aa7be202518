// The session root's correlation members: each hands its call to the session's correlation
// control, made on first use; the starts run the root's side of a measurement.
#include <data-server/session/session_root.h>

#include <data-server/session/scan_field_units.h>

namespace ostra {

namespace {

// The same -1 and 0 as Automation's VARIANT_TRUE and VARIANT_FALSE; incoming shorts are tested
// against zero, so a client that passes 1 for TRUE is understood too.
constexpr std::int16_t kSessionRootFcsMembersTrue = -1; // IOstra's short Booleans
constexpr std::int16_t kSessionRootFcsMembersFalse = 0;
// The client event of a position selection that the image views ended.
constexpr std::int32_t kFcsMouseCursorModeChanged = 401;
// A measurement over every sample position.
constexpr std::int32_t kAllPositions = -1;

// Turns the control's bool into the client's short: a plain cast would give 1 for true, not the -1
// that clients expect.
std::int16_t SessionRootFcsMembersAsShort(bool value) {
    return value ? kSessionRootFcsMembersTrue : kSessionRootFcsMembersFalse;
}

} // namespace

// ---- made on first use ---------------------------------------------------------------------

std::int16_t COstraSessionRoot::GetFcsSelectKyrImagePositions() {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->IsSelectingKyrImagePositions())
               : kSessionRootFcsMembersFalse;
}

// A setter without an answer: if the control can't be made, the call has no effect and the client
// isn't told by a return value.
void COstraSessionRoot::SetFcsSelectKyrImagePositions(std::int16_t select) {
    if (EnsureFcsControl())
        m_fcsControl->SelectKyrImagePositions(select != 0);
}

// EnsureFcsControl must come first in these expressions, since m_fcsControl may be null until it
// has answered true. The client gets null when it answers false.
platform::ComPtr<platform::IDispatch> COstraSessionRoot::FcsMeasureParameters() {
    return EnsureFcsControl() ? m_fcsControl->GetMeasureParametersDispatch() : nullptr;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::FcsMethodDatabase() {
    return EnsureFcsControl() ? m_fcsControl->GetMethodDatabase() : nullptr;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::FcsDevice() {
    return EnsureFcsControl() ? m_fcsControl->GetDevice() : nullptr;
}

// ---- the measurement -----------------------------------------------------------------------

platform::ComPtr<platform::IDispatch> COstraSessionRoot::FcsStartMeasure() {
    return FcsStartMeasureOnePosition(kAllPositions);
}

// Shared by both starts. The steps run in a fixed order: control, session commands, laser scan
// stopped, tube slider confirmed, parameters read, command started. A failure at one of the
// checked steps returns null and the later ones don't run.
platform::ComPtr<platform::IDispatch>
COstraSessionRoot::FcsStartMeasureOnePosition(std::int32_t position) {
    if (!EnsureFcsControl())
        return nullptr;
    ISessionCommands* commands = fcsCommands();
    // The commands are looked up before the scan is stopped, so a session without commands leaves
    // a running scan alone.
    if (!commands || !StopLaserScan(kCorrelationStopWaitMs))
        return nullptr;
    (void)m_fcsControl->ConfirmTubeSlider();
    // The parameters as they stand; a start never makes them.
    CFcsMeasureParameters* parameters = m_fcsControl->CurrentMeasureParameters();
    // By now the laser scan is already stopped; missing parameters end the start without bringing
    // it back.
    if (!parameters)
        return nullptr;
    // Only a start at one position passes the current document on. Position -1 gives the command a
    // null document, position 3 gives it the current document, which can itself be null when none
    // is current.
    CFcsDocument* current = position == kAllPositions ? nullptr : GetCurrentFcsDocument();
    return commands->FcsStartMeasure(*parameters, position, current);
}

std::int16_t COstraSessionRoot::FcsIsMeasureRunning() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->IsMeasureRunning())
                              : kSessionRootFcsMembersFalse;
}

// Asks for the stop and returns without waiting; FcsStopMeasureAndWait is the member that waits
// for the end.
void COstraSessionRoot::FcsStopMeasure() {
    if (EnsureFcsControl())
        m_fcsControl->StopMeasure();
}

std::int16_t COstraSessionRoot::FcsStopMeasureAndWait() {
    // No control means that no measurement can be running, so the stop counts as done. The control
    // is deliberately not made just to be stopped, unlike in FcsStopMeasure.
    if (!m_fcsControl)
        return kSessionRootFcsMembersTrue;
    // FALSE means that the control did not confirm the stop within the wait time, so the caller
    // must not assume that the measurement has ended.
    return SessionRootFcsMembersAsShort(m_fcsControl->StopMeasureAndWait(kCorrelationStopWaitMs));
}

std::int16_t COstraSessionRoot::FcsSaveMeasureParamsToMethodDb() {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->SaveMeasureParamsToMethodDb())
               : kSessionRootFcsMembersFalse;
}

// The position is passed on as it is, and the control decides whether it exists; FALSE also covers
// a missing control.
std::int16_t COstraSessionRoot::FcsMoveToMeasurePosition(std::int32_t position) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->MoveToMeasurePosition(position))
               : kSessionRootFcsMembersFalse;
}

// ---- the count-rate display and the pinhole adjustment --------------------------------------

std::int16_t COstraSessionRoot::FcsCountRateDisplay(std::int32_t channel, std::int16_t show,
                                                    std::int16_t activate) {
    if (!EnsureFcsControl())
        return kSessionRootFcsMembersFalse;
    // Only an activation needs the laser scan stopped. With activate 0 the second test is skipped,
    // so showing or hiding the display leaves a running scan alone.
    if (activate != 0 && !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    return SessionRootFcsMembersAsShort(
        m_fcsControl->CountRateDisplay(channel, show != 0, activate != 0));
}

std::int16_t COstraSessionRoot::FcsIsCountRateDisplayChannel(std::int32_t channel) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->IsCountRateDisplayChannel(channel))
               : kSessionRootFcsMembersFalse;
}

// Adjusts along all three axes in one call and has no coarse choice: it passes false, where the
// single-axis members below pass the client's flag.
std::int16_t COstraSessionRoot::FcsStartAutomaticPinholeAdjustXYZ(std::int32_t index) {
    // The control is ensured before the scan is stopped, so a session without correlation hardware
    // control keeps its scan running. A scan that doesn't stop ends the call with FALSE, before
    // the adjustment is started.
    if (!EnsureFcsControl() || !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    return SessionRootFcsMembersAsShort(
        m_fcsControl->StartAutomaticPinholeAdjust(index, "XYZ", false));
}

// The X, Y and Z members differ only in the axis text they pass. A nonzero coarse selects the
// coarse adjustment, so both 1 and -1 do.
std::int16_t COstraSessionRoot::FcsStartAutomaticPinholeAdjustX(std::int32_t index,
                                                                std::int16_t coarse) {
    if (!EnsureFcsControl() || !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    return SessionRootFcsMembersAsShort(
        m_fcsControl->StartAutomaticPinholeAdjust(index, "X", coarse != 0));
}

std::int16_t COstraSessionRoot::FcsStartAutomaticPinholeAdjustY(std::int32_t index,
                                                                std::int16_t coarse) {
    if (!EnsureFcsControl() || !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    return SessionRootFcsMembersAsShort(
        m_fcsControl->StartAutomaticPinholeAdjust(index, "Y", coarse != 0));
}

std::int16_t COstraSessionRoot::FcsStartAutomaticPinholeAdjustZ(std::int32_t index,
                                                                std::int16_t coarse) {
    if (!EnsureFcsControl() || !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    return SessionRootFcsMembersAsShort(
        m_fcsControl->StartAutomaticPinholeAdjust(index, "Z", coarse != 0));
}

// ---- members kept for their clients: they answer FALSE and do nothing -------------------------

std::int16_t COstraSessionRoot::FcsIsStageOrFocusBusy() {
    // A constant answer that doesn't reflect the hardware; FcsIsStageBusy and FcsIsFocusBusy ask
    // the control for the real state.
    return kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsIsValidKyrImagePositionSelected() {
    return kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsAddCurrentKyrImagePosToList() {
    return kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsDeleteKyrImagePos(std::int32_t /*index*/) {
    return kSessionRootFcsMembersFalse;
}

// ---- stage, focus and camera mirror ---------------------------------------------------------

std::int16_t COstraSessionRoot::FcsGetCurrentStagePosition(double& x, double& y) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->GetCurrentStagePosition(x, y))
               : kSessionRootFcsMembersFalse;
}

// The answer is the control's own. To learn whether the stage is still moving, a client asks
// FcsIsStageBusy.
std::int16_t COstraSessionRoot::FcsMoveStageToPosition(double x, double y) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->MoveStageToPosition(x, y))
               : kSessionRootFcsMembersFalse;
}

// Nonzero unlocks the drives and 0 takes the unlocking back; both go through the same control
// call.
std::int16_t COstraSessionRoot::FcsUnlockStageDrives(std::int16_t unlock) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->UnlockStageDrives(unlock != 0))
               : kSessionRootFcsMembersFalse;
}

// FALSE can also mean that there is no control, so it alone doesn't prove that a stage is present
// and idle.
std::int16_t COstraSessionRoot::FcsIsStageBusy() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->IsStageBusy())
                              : kSessionRootFcsMembersFalse;
}

// As with the stage position, z is left untouched when there is no control.
std::int16_t COstraSessionRoot::FcsGetCurrentFocusPosition(double& z) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->GetCurrentFocusPosition(z))
               : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsMoveFocusToPosition(double z) {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->MoveFocusToPosition(z))
                              : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsIsFocusBusy() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->IsFocusBusy())
                              : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsFocusToWorkPosition() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->FocusToWorkPosition())
                              : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsFocusToLoadPosition() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->FocusToLoadPosition())
                              : kSessionRootFcsMembersFalse;
}

// Unlike the other short arguments here, cameraPosition is handed on as a number and not reduced
// to true or false.
std::int16_t COstraSessionRoot::FcsSwitchCameraMirror(std::int16_t cameraPosition) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->SwitchCameraMirror(cameraPosition))
               : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsCheckStageInitialization() {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->CheckStageInitialization(true, true))
               : kSessionRootFcsMembersFalse;
}

// The sense is inverted against a usual switch: nonzero turns the light off, 0 allows it again.
std::int16_t COstraSessionRoot::FcsDisableLight(std::int16_t disable) {
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->DisableLight(disable != 0))
               : kSessionRootFcsMembersFalse;
}

// ---- dialogs ---------------------------------------------------------------------------------

std::int16_t COstraSessionRoot::FcsZScanDialog() {
    if (!EnsureFcsControl() || !StopLaserScan(kCorrelationStopWaitMs))
        return kSessionRootFcsMembersFalse;
    // Reached only once the laser scan has stopped; the hardware setting dialog below opens
    // without stopping it.
    return SessionRootFcsMembersAsShort(m_fcsControl->ZScanDialog());
}

std::int16_t COstraSessionRoot::FcsHardwareSettingDialog() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->HardwareSettingDialog())
                              : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::SetFcsWriteToMethodAllowed(std::int16_t set) {
    if (!EnsureFcsControl())
        return kSessionRootFcsMembersFalse;
    // The permission is held in two places, the control and the session. The control is set first,
    // because the session's setter also notifies the open documents, which should find both
    // already changed.
    m_fcsControl->SetWriteToMethodAllowed(set != 0);
    SetWriteToMethodAllowed(set != 0);
    return kSessionRootFcsMembersTrue;
}

std::int16_t COstraSessionRoot::IsFcsKyr() {
    // Looks at the control without making it, so the answer can be FALSE until some other member
    // has made it, even with a scanning head present.
    return SessionRootFcsMembersAsShort(m_fcsControl && m_scanningHead);
}

// ---- measurement positions in image windows ---------------------------------------------------

std::int16_t COstraSessionRoot::FcsCanAddKyrPositions() {
    return EnsureFcsControl() ? SessionRootFcsMembersAsShort(m_fcsControl->CanAddKyrPositions())
                              : kSessionRootFcsMembersFalse;
}

std::int16_t COstraSessionRoot::FcsGetKyrCoordinates(double& x, double& y, double& z) {
    // Cleared first so that the client reads 0, 0, 0 and no leftover values when no control can be
    // made.
    x = y = z = 0.0;
    return EnsureFcsControl()
               ? SessionRootFcsMembersAsShort(m_fcsControl->GetKyrCoordinates(x, y, z))
               : kSessionRootFcsMembersFalse;
}

// Has no answer for the client; without a control the overlay stays as it is.
void COstraSessionRoot::FcsBurnKyrCoordinatesToOverlay() {
    if (EnsureFcsControl())
        m_fcsControl->BurnKyrCoordinatesToOverlay();
}

void COstraSessionRoot::FcsUpdateKyrCoordinatesToOverlay() {
    if (EnsureFcsControl())
        m_fcsControl->UpdateKyrCoordinatesToOverlay();
}

// Ends a position selection made in the image views. The event goes out only after the control
// side accepted the end, so clients don't hear of a cursor mode change that failed.
bool COstraSessionRoot::EndPositionSelection() {
    if (!EnsureFcsControl())
        return false;
    CFcsPositionPipe* control = m_fcsControl->PositionPipe();
    // A control with a position pipe is told through the pipe; one without it has its selection
    // switched off directly. Either path must answer true.
    if (!(control ? control->OnPositionsChanged() : m_fcsControl->SelectKyrImagePositions(false)))
        return false;
    (void)FireEventLong(kFcsMouseCursorModeChanged, 0);
    return true;
}

// Doesn't make the control: the root's position pipe asks for this as its second target, and null
// there means that the chain has no control end yet.
CFcsPositionPipe* COstraSessionRoot::FcsControlPositionPipe() {
    return m_fcsControl ? m_fcsControl->PositionPipe() : nullptr;
}

} // namespace ostra
