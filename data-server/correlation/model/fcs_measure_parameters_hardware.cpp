// The hardware operations of the current measurement settings: starts, stops, buffers, stage and
// focus moves and the waits, each a few calls on the correlation controller by DISPID.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_headless_hardware_ui.h>

#include <platform/base/clock.h>

namespace ostra {

namespace {

using FcsMeasureParametersHardwareC = IFcsController;
using platform::Variant;

// The measurement state of a controller that is ready for the next one (enumFcsState).
constexpr std::int32_t kFcsStateReady = 0;
// The system state while the correlation unit is active (enumSystemstate).
constexpr std::int32_t kSystemStateFcs = 2;
constexpr std::int32_t kHardwarePollMs = 100;

bool ReportNoHardware() {
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kNoConnectionToHardware);
}

std::int16_t NoHardware() {
    (void)ReportNoHardware();
    return 0;
}

std::int16_t Flag(bool value) {
    return value ? platform::VARIANT_TRUE : platform::VARIANT_FALSE;
}

} // namespace

IFcsHardwareUi& CFcsMeasureParameters::HardwareUi() const {
    IFcsHardwareUi* ui = m_control ? m_control->GetHardwareUi() : nullptr;
    return ui ? *ui : FcsHeadlessHardwareUi();
}

bool CFcsMeasureParameters::WaitFor(std::int32_t timeoutMs, const std::function<bool()>& done) {
    const std::int64_t end = m_ticks->tickMilliseconds() + (timeoutMs > 0 ? timeoutMs : 0);
    while (m_ticks->tickMilliseconds() < end) {
        if (done())
            return true;
        HardwareUi().PauseForHardware(kHardwarePollMs);
    }
    return done();
}

// ---- pass-through ----------------------------------------------------------------------------

std::int16_t CFcsMeasureParameters::IsMeasureRunning() {
    return GetController().Call<FcsMeasureParametersHardwareC::IsMeasureRunning>().valueOr(0);
}

bool CFcsMeasureParameters::StopMeasure() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    (void)controller.Call<FcsMeasureParametersHardwareC::StopMeasure>();
    return true;
}

std::int32_t CFcsMeasureParameters::GetCorrelationBufferSize() {
    return GetController().Call<FcsMeasureParametersHardwareC::GetCorrelationBufferSize>().valueOr(
        0);
}

std::int16_t CFcsMeasureParameters::SetCountRateBuffer(
    std::int32_t channels, std::int32_t positions, std::int32_t repeatCount, std::int32_t size,
    std::string_view timeFile, std::string_view valueFile, std::string_view usageFile) {
    return GetController()
        .Call<FcsMeasureParametersHardwareC::SetCountRateBuffer>(
            channels, positions, repeatCount, size, std::string(timeFile), std::string(valueFile),
            std::string(usageFile))
        .valueOr(0);
}

std::int16_t CFcsMeasureParameters::SetCountRateHistogramBuffer(
    std::int32_t channels, std::int32_t positions, std::int32_t repeatCount, std::int32_t size,
    std::string_view timeFile, std::string_view valueFile, std::string_view usageFile) {
    return GetController()
        .Call<FcsMeasureParametersHardwareC::SetCountRateHistogramBuffer>(
            channels, positions, repeatCount, size, std::string(timeFile), std::string(valueFile),
            std::string(usageFile))
        .valueOr(0);
}

std::int16_t CFcsMeasureParameters::SetPulseDensityHistogramBuffer(
    std::int32_t channels, std::int32_t positions, std::int32_t repeatCount, std::int32_t size,
    std::string_view timeFile, std::string_view valueFile, std::string_view usageFile) {
    return GetController()
        .Call<FcsMeasureParametersHardwareC::SetPulseDensityHistogramBuffer>(
            channels, positions, repeatCount, size, std::string(timeFile), std::string(valueFile),
            std::string(usageFile))
        .valueOr(0);
}

std::int16_t CFcsMeasureParameters::SetCorrelationBuffer(
    std::int32_t correlations, std::int32_t positions, std::int32_t repeatCount, std::int32_t size,
    std::string_view timeFile, std::string_view valueFile, std::string_view usageFile) {
    return GetController()
        .Call<FcsMeasureParametersHardwareC::SetCorrelationBuffer>(
            correlations, positions, repeatCount, size, std::string(timeFile),
            std::string(valueFile), std::string(usageFile))
        .valueOr(0);
}

bool CFcsMeasureParameters::SetRawDataSaveParams(std::int32_t files, std::string_view baseFileName,
                                                 std::string_view directory) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    (void)controller.Call<FcsMeasureParametersHardwareC::SetRawDataSaveParams>(
        files, std::string(baseFileName), std::string(directory));
    return true;
}

bool CFcsMeasureParameters::MoveDuringMeasure(bool move, std::int32_t speedIndex, double distance,
                                              bool moveInY) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    if (RefuseNonFinite(distance))
        return false;
    (void)controller.Call<FcsMeasureParametersHardwareC::MoveDuringMeasure>(
        Flag(move), speedIndex, distance, Flag(moveInY));
    return true;
}

std::int16_t CFcsMeasureParameters::IsStageOrFocusBusy() {
    return GetController().Call<FcsMeasureParametersHardwareC::IsStageOrFocusBusy>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::IsStageInitialized() {
    return GetController().Call<FcsMeasureParametersHardwareC::IsStageInitialized>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::IsFocusInitialized() {
    return GetController().Call<FcsMeasureParametersHardwareC::IsFocusInitialized>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::StartInitializeStage() {
    return GetController().Call<FcsMeasureParametersHardwareC::StartInitializeStage>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::StartInitializeFocus() {
    return GetController().Call<FcsMeasureParametersHardwareC::StartInitializeFocus>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::GetCurrentStagePosition(double& x, double& y) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    Variant outX(x);
    Variant outY(y);
    const std::int16_t done = controller
                                  .Call<FcsMeasureParametersHardwareC::GetCurrentStagePosition>(
                                      Variant::byRef(outX), Variant::byRef(outY))
                                  .valueOr(0);
    x = outX.toR8().valueOr(x);
    y = outY.toR8().valueOr(y);
    return done;
}

std::int16_t CFcsMeasureParameters::MoveStageToPosition(double x, double y) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    if (RefuseNonFinite(x) || RefuseNonFinite(y))
        return 0;
    return controller.Call<FcsMeasureParametersHardwareC::MoveStageToPosition>(x, y).valueOr(0);
}

std::int16_t CFcsMeasureParameters::UnlockStageDrives(bool unlock) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::UnlockStageDrives>(Flag(unlock))
        .valueOr(0);
}

std::int16_t CFcsMeasureParameters::IsStageBusy() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::IsStageBusy>().valueOr(0);
}

double CFcsMeasureParameters::GetStageSpeed(std::int32_t index) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller) {
        (void)ReportNoHardware();
        return -1.0;
    }
    return controller.Call<FcsMeasureParametersHardwareC::GetStageSpeed>(index).valueOr(-1.0);
}

std::int16_t CFcsMeasureParameters::GetCurrentFocusPosition(double& z) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    Variant outZ(z);
    const std::int16_t done =
        controller
            .Call<FcsMeasureParametersHardwareC::GetCurrentFocusPosition>(Variant::byRef(outZ))
            .valueOr(0);
    z = outZ.toR8().valueOr(z);
    return done;
}

std::int16_t CFcsMeasureParameters::MoveFocusToPosition(double z) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    if (RefuseNonFinite(z))
        return 0;
    return controller.Call<FcsMeasureParametersHardwareC::MoveFocusToPosition>(z).valueOr(0);
}

std::int16_t CFcsMeasureParameters::FocusToWorkPosition() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::FocusToWorkPosition>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::FocusToLoadPosition() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::FocusToLoadPosition>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::IsFocusBusy() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::IsFocusBusy>().valueOr(0);
}

std::int16_t CFcsMeasureParameters::SwitchCameraMirror(std::int16_t cameraPosition) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::SwitchCameraMirror>(cameraPosition)
        .valueOr(0);
}

bool CFcsMeasureParameters::IsCorrelationSystemState() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return ReportNoHardware();
    return controller.Call<FcsMeasureParametersHardwareC::GetSystemState>().valueOr(0) ==
           kSystemStateFcs;
}

// ---- starts and moves ------------------------------------------------------------------------

namespace {

// FALSE, after the box of 32888, when the controller reports a hardware fault.
bool HardwareReady(const CMavikFcsControllerDriver& controller) {
    if (controller.Call<FcsMeasureParametersHardwareC::IsHardwareOk>().valueOr(0) != 0)
        return true;
    (void)ReportError(ErrorCode::kBoxOk | StringId::kHardwareErrorNoMeasurement);
    return false;
}

} // namespace

bool CFcsMeasureParameters::StartMeasure() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller || !HardwareReady(controller) || !EnsureDrivesInitialized())
        return false;
    return controller.Call<FcsMeasureParametersHardwareC::StartMeasure>().valueOr(0) != 0;
}

bool CFcsMeasureParameters::StartMeasureOnePosition(std::int32_t position) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller || !HardwareReady(controller) || !m_sampleCarrier || !EnsureDrivesInitialized())
        return false;
    return controller.Call<FcsMeasureParametersHardwareC::StartMeasureOnePosition>(position)
               .valueOr(0) != 0;
}

bool CFcsMeasureParameters::MoveToMeasurePosition(std::int32_t position) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller || !EnsureDrivesInitialized())
        return false;
    return controller.Call<FcsMeasureParametersHardwareC::MoveToMeasurePosition>(position).valueOr(
               0) != 0;
}

bool CFcsMeasureParameters::EnsureDrivesInitialized() {
    return CheckStageInitialization(
        true, !(m_sampleCarrier && m_sampleCarrier->HeldNumberSamplePositions() < 0));
}

bool CFcsMeasureParameters::CheckStageInitialization(bool stage, bool focus) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return ReportNoHardware();
    if (stage &&
        controller.Call<FcsMeasureParametersHardwareC::IsStageInitialized>().valueOr(0) != 0)
        stage = false;
    if (focus &&
        controller.Call<FcsMeasureParametersHardwareC::IsFocusInitialized>().valueOr(0) != 0)
        focus = false;
    if (!stage && !focus)
        return true;
    const bool continued = HardwareUi().ConfirmDriveInitialisation(*this, stage, focus);
    (void)controller.Call<FcsMeasureParametersHardwareC::AbortInitializeStage>();
    (void)controller.Call<FcsMeasureParametersHardwareC::AbortInitializeFocus>();
    return continued;
}

std::int16_t CFcsMeasureParameters::DisableLighting(bool disable) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return NoHardware();
    const std::int16_t result =
        controller.Call<FcsMeasureParametersHardwareC::DisableLighting>(Flag(disable)).valueOr(0);
    HardwareUi().DiscardPendingMouseInput();
    return result;
}

// ---- waits -----------------------------------------------------------------------------------

bool CFcsMeasureParameters::WaitForPinholeAdjustEnd(std::int32_t timeoutMs) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return ReportNoHardware();
    const auto ended = [&controller] {
        return controller.Call<FcsMeasureParametersHardwareC::IsPinholeAdjustRunning>().valueOr(
                   0) == 0;
    };
    if (ended())
        return true;
    return WaitFor(timeoutMs, ended);
}

bool CFcsMeasureParameters::StopMeasureAndWait(std::int32_t timeoutMs) {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return ReportNoHardware();
    const auto stopped = [&controller] {
        return controller.Call<FcsMeasureParametersHardwareC::IsMeasureRunning>().valueOr(0) == 0 &&
               controller.Call<FcsMeasureParametersHardwareC::GetMeasureState>().valueOr(
                   kFcsStateReady) == kFcsStateReady;
    };
    if (stopped())
        return true;
    (void)controller.Call<FcsMeasureParametersHardwareC::StopMeasure>();
    return WaitFor(timeoutMs, stopped);
}

} // namespace ostra
