// The correlation controller: its parts made and stopped, the laser-module mirror and the
// system state.
#include <hardware-control/correlation/fcs_controller.h>

#include <hardware-control/core/roles/switch_role.h>
#include <hardware-control/correlation/fcs_controller_parts.h>

namespace mavik {

namespace {
constexpr std::int64_t kGrabEndMs = 5000;
} // namespace

CFcsController::CFcsController(FcsControllerServices services)
    : CKyrObject("CFcsController"),
      m_parts(FcsControllerParts::Create(std::move(services), *this)) {
    m_name = "FcsController";
    (void)UpdateLaserModuleMirrorChecked();
}

CFcsController::~CFcsController() {
    FcsControllerParts& parts = *m_parts;
    StopOperations();
    (void)parts.measurement.IsIdle();
    parts.initialization.StopWorkers();
    parts.temperature.Stop();
    if (parts.acquisition.IsRunning()) {
        parts.acquisition.ForceEnd(kGrabEndMs);
    }
    parts.acquisition.RawFile().CloseRawDataFile();
    parts.acquisition.DataPath().ReleaseMath();
    parts.context.DetachReporter();
}

void CFcsController::Detach() {
    // The devices go away after this: nothing of ours may keep moving them.
    FcsControllerParts& parts = *m_parts;
    StopOperations();
    parts.initialization.AbortStage();
    parts.initialization.AbortFocus();
    parts.temperature.Stop();
    if (parts.acquisition.IsRunning()) {
        parts.acquisition.ForceEnd(kGrabEndMs);
    }
}

void CFcsController::StopOperations() {
    (void)m_parts->measurement.Stop();
    (void)m_parts->pinholeAdjust.Stop();
    (void)m_parts->zScan.Stop();
}

bool CFcsController::GetCurrentAbsolutePosition(double& x, double& y, double& z) {
    // Every scan asks where it lies: before the stage and the focus were initialised the
    // controller has no position, which is no error of the scan's.
    FcsSamplePositioning& positioning = m_parts->positioning;
    if (!positioning.IsStageInitialized() || !positioning.IsFocusInitialized())
        return false;
    return positioning.ReadStagePosition(x, y) && positioning.ReadFocusPosition(z);
}

bool CFcsController::UsesLaserLine(std::int32_t nm) {
    return m_parts->lighting.IsLineAcquired(static_cast<double>(nm));
}

// ---- system state and the laser-module mirror ---------------------------------------------

IFcsSystem* CFcsController::connectedSystem() {
    IFcsSystem* system = m_parts->context.Services().system.get();
    if (!system || !system->HasRoot()) {
        ReportError("No connection to Kyr Main Object");
        return nullptr;
    }
    if (!system->HasSystemInfo()) {
        ReportError("No connection to System Information Object");
        return nullptr;
    }
    return system;
}

std::int32_t CFcsController::GetSystemState() {
    IFcsSystem* system = connectedSystem();
    if (!system) {
        return 0;
    }
    std::int32_t state = 0;
    if (!system->GetSystemState(state)) {
        ReportError("Request for current system state failed");
        return 0;
    }
    return state;
}

bool CFcsController::UpdateLaserModuleMirrorChecked() {
    IFcsSystem* system = connectedSystem();
    if (!system) {
        return false;
    }
    if (!system->HasKyrAndFcs()) {
        return true;
    }
    DeviceHandle<ISwitchRole> mirror =
        m_parts->context.Named<ISwitchRole>(BootSlot::Switches, "FCS_BMIR");
    if (!mirror) {
        ReportError("Laser Module mirror is inaccessible");
        return false;
    }
    switch (GetSystemState()) {
    case 1: // eKYR
        return mirror->SelectPosition(0);
    case 2: // eFCS
        return mirror->SelectPosition(1);
    default:
        return true;
    }
}

} // namespace mavik
