// Sample positioning: stage and focus in the controller's coordinates, the calibration offsets,
// the moves to measurement positions and the travel-time estimate.
#include <hardware-control/correlation/fcs_sample_positioning.h>

#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/correlation/fcs_sample_carrier.h>

#include <cmath>

namespace mavik {

// Turns controller coordinates in metres into stage and focus moves in the devices' µm and back,
// and estimates the travel between positions. Initialisation hands in the lower limits, which
// become the zeros and raise the flags that MoveStage and MoveFocus check. The calibration offsets
// are added in MoveToMeasurePosition, not in MoveStage or MoveFocus, so direct moves take plain
// coordinates. Device handles are fetched anew by each operation, and the lock protects the zeros
// and offsets but is not held while a move is issued.
FcsSamplePositioning::FcsSamplePositioning(FcsControllerContext& context, FcsSampleCarrier& carrier)
    : m_context(context), m_carrier(carrier) {
    IFcsSystem* system = m_context.Services().system.get();
    // Without both units the offsets stay 0. They are read once here; later changes come in
    // through SetCalibrationOffset.
    if (system && system->HasKyrAndFcs()) {
        m_offsetX = system->GetCalibrationOffset('x');
        m_offsetY = system->GetCalibrationOffset('y');
        m_offsetZ = system->GetCalibrationOffset('z');
    }
}

// Reports the missing device itself, so callers just return their failure value and do not report
// again.
DeviceHandle<IStageRole> FcsSamplePositioning::stageOrReport() {
    DeviceHandle<IStageRole> stage = m_context.Stage();
    if (!stage) {
        m_context.ReportError("Stage is inaccessible");
    }
    return stage;
}

DeviceHandle<IFocusRole> FcsSamplePositioning::focusOrReport() {
    DeviceHandle<IFocusRole> focus = m_context.Focus();
    if (!focus) {
        m_context.ReportError("Focus is inaccessible");
    }
    return focus;
}

DeviceHandle<IStageRole> FcsSamplePositioning::initialisedStage() {
    DeviceHandle<IStageRole> stage = stageOrReport();
    // The device is checked before the flag, so a missing stage is reported as inaccessible and
    // not as uninitialised.
    if (stage && !m_stageInitialized.load()) {
        m_context.ReportError("Stage is not intialized");
        return nullptr;
    }
    return stage;
}

// controller -> device: x = (X + ref X + zero X) x dir X x 1e6, y = (ref Y + zero Y - Y) x dir Y
// x 1e6; device -> controller the inverse.
void FcsSamplePositioning::toDevice(double x, double y, double& dx, double& dy, IStageRole& stage) {
    platform::CriticalSectionLock guard(m_context.Lock());
    // With both zeros at 0 and both directions 1, x = 0.01 becomes (0.01 + 0.05) x 1e6 = 60000 and
    // y = 0.01 becomes (0.05 - 0.01) x 1e6 = 40000. A change here needs the matching change in
    // fromDevice, or positions that were read no longer lead back to the same place.
    dx = (x + kStageReference + m_stageZeroX) * stage.DirectionX() * 1e6;
    dy = (kStageReference + m_stageZeroY - y) * stage.DirectionY() * 1e6;
}

void FcsSamplePositioning::fromDevice(double dx, double dy, double& x, double& y,
                                      IStageRole& stage) {
    platform::CriticalSectionLock guard(m_context.Lock());
    // Undoes toDevice step by step: 60000 gives 0.06 - 0.05 = 0.01 for x, and 40000 gives 0.05 -
    // 0.04 = 0.01 for y, again with zeros at 0 and directions of 1.
    x = dx * 1e-6 / stage.DirectionX() - kStageReference - m_stageZeroX;
    y = kStageReference - dy * 1e-6 / stage.DirectionY() + m_stageZeroY;
}

// ---- stage ------------------------------------------------------------------------------------

bool FcsSamplePositioning::ReadStagePosition(double& x, double& y) {
    DeviceHandle<IStageRole> stage = initialisedStage();
    if (!stage) {
        return false;
    }
    double dx = 0.0;
    double dy = 0.0;
    if (!stage->GetStagePosition(dx, dy)) {
        m_context.ReportError("Can not read current stage position");
        return false;
    }
    fromDevice(dx, dy, x, y, *stage);
    return true;
}

bool FcsSamplePositioning::MoveStage(double x, double y) {
    DeviceHandle<IStageRole> stage = initialisedStage();
    if (!stage) {
        return false;
    }
    std::int16_t mode = 0;
    if (!stage->GetStageMode(mode, 2)) {
        m_context.ReportError("Can not read stage state");
        return false;
    }
    // Mode 1 is the one LockStageDrives(false) sets. Drives already in it go straight to the move;
    // otherwise this call may block for about 5 s while the stage is busy.
    if (mode != 1) {
        (void)LockStageDrives(false);
    }
    double dx = 0.0;
    double dy = 0.0;
    toDevice(x, y, dx, dy, *stage);
    if (!stage->MoveToPositionThread(dx, dy)) {
        m_context.ReportError("Can not move the stage");
        return false;
    }
    return true;
}

bool FcsSamplePositioning::LockStageDrives(bool unlock) {
    // Does not ask for an initialised stage, so the drives can be locked or freed before the lower
    // limits are known.
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return false;
    }
    // 50 polls 100 ms apart make the 5 s. The mode is set only once the stage is idle; a stage
    // that stays busy keeps its mode, and false is returned without a report.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!stage->IsBusy()) {
            (void)stage->SetStageMode(unlock ? 0 : 1, 2);
            return true;
        }
        m_context.SleepMs(100);
    }
    return false;
}

bool FcsSamplePositioning::SetStageSpeedIndex(std::int32_t index) {
    DeviceHandle<IStageRole> stage = initialisedStage();
    if (!stage) {
        return false;
    }
    if (!stage->SetMotorSpeedIndex(index)) {
        m_context.ReportError("Can not set the stage speed index");
        return false;
    }
    return true;
}

std::int32_t FcsSamplePositioning::GetStageSpeedIndex() {
    DeviceHandle<IStageRole> stage = initialisedStage();
    return stage ? stage->GetMotorSpeedIndex() : -1;
}

double FcsSamplePositioning::GetStageSpeed(std::int32_t index) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    // The device's speed is per second in µm, hence 1e-6. The -1.0 stands outside the scaling, so
    // callers can compare with it directly.
    return stage ? stage->GetMotorSpeed(index) * 1e-6 : -1.0;
}

bool FcsSamplePositioning::IsStageBusy() {
    // Asks for the stage without reporting, as this is polled. No stage counts as not busy, which
    // lets WaitStageIdle succeed at once without one.
    DeviceHandle<IStageRole> stage = m_context.Stage();
    return stage && stage->IsBusy();
}

bool FcsSamplePositioning::WaitStageIdle(std::int64_t timeoutMs) {
    // Whole polls of 100 ms: 3000 gives 30 and 250 gives 2. A timeout below 100 gives none and
    // returns false without looking at the stage.
    const std::int64_t polls = timeoutMs / 100;
    for (std::int64_t i = 0; i < polls; ++i) {
        if (!IsStageBusy()) {
            return true;
        }
        m_context.SleepMs(100);
    }
    return false;
}

// ---- focus ------------------------------------------------------------------------------------

bool FcsSamplePositioning::ReadFocusPosition(double& z) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    if (!focus) {
        return false;
    }
    // The device is read before the lock is taken, so a slow answer does not hold up other users
    // of the controller's lock.
    const double position = focus->ReadPosition(true);
    platform::CriticalSectionLock guard(m_context.Lock());
    // Before initialisation the zero is 0, and the result is then the device's own position in
    // metres.
    z = position * 1e-6 - m_focusZero;
    return true;
}

bool FcsSamplePositioning::MoveFocus(double z) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    if (!focus) {
        return false;
    }
    if (!m_focusInitialized.load()) {
        m_context.ReportError("Focus is not intialized");
        return false;
    }
    double device = 0.0;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        // With a zero of 0.002, z = 0.001 goes out as 3000 µm. The result is kept in a local so
        // that the move runs outside the lock.
        device = (z + m_focusZero) * 1e6;
    }
    return focus->MoveToPositionThread(device);
}

bool FcsSamplePositioning::MoveFocusToLoadOrWork(bool work) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    // Needs a focus but no initialisation, since no controller coordinate is involved. True says
    // that the request was passed on, not that the focus has arrived.
    if (!focus) {
        return false;
    }
    (void)focus->WorkPosition(work);
    return true;
}

bool FcsSamplePositioning::IsFocusBusy() {
    DeviceHandle<IFocusRole> focus = m_context.Focus();
    return focus && focus->IsBusy();
}

bool FcsSamplePositioning::IsObjectiveRevolverInImmedPos() {
    auto revolver =
        m_context.Devices().FindFirst<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers);
    // No revolver gives false, the same answer as a revolver at another position.
    return revolver && revolver->ReadPosition() == 0;
}

// ---- initialisation ---------------------------------------------------------------------------

void FcsSamplePositioning::SetStageLowerLimit(const IStageRole& stage, double x, double y) {
    platform::CriticalSectionLock guard(m_context.Lock());
    // The flag goes up before the zeros are written, but both happen under the lock. A thread that
    // already sees the flag waits for the lock in toDevice or fromDevice and so finds both zeros
    // set.
    m_stageInitialized.store(true);
    // The direction is applied here as in the conversions. With direction -1 a limit of -20000 µm
    // gives a zero of 0.02, and the limit itself then reads back as x = -0.05; on the Y axis it
    // reads as 0.05.
    m_stageZeroX = stage.DirectionX() * x * 1e-6;
    m_stageZeroY = stage.DirectionY() * y * 1e-6;
}

void FcsSamplePositioning::SetFocusLowerLimit(double z) {
    platform::CriticalSectionLock guard(m_context.Lock());
    m_focusInitialized.store(true);
    // The focus has neither direction nor reference, so its lower limit reads back as z = 0.
    m_focusZero = z * 1e-6;
}

// ---- calibration offsets ----------------------------------------------------------------------

bool FcsSamplePositioning::SetCalibrationOffset(double x, double y, double z) {
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        // The new offsets apply to the next measurement move even if storing them below fails.
        m_offsetX = x;
        m_offsetY = y;
        m_offsetZ = z;
    }
    IFcsSystem* system = m_context.Services().system.get();
    if (!system || !system->HasSystemInfo()) {
        return false;
    }
    bool stored = system->SetCalibrationOffset('x', x);
    // The call stands before `&& stored` so that it runs even after an earlier axis failed; the
    // other way round, one failure would skip the remaining axes.
    stored = system->SetCalibrationOffset('y', y) && stored;
    stored = system->SetCalibrationOffset('z', z) && stored;
    return stored;
}

void FcsSamplePositioning::GetCalibrationOffset(double& x, double& y, double& z) {
    platform::CriticalSectionLock guard(m_context.Lock());
    x = m_offsetX;
    y = m_offsetY;
    z = m_offsetZ;
}

// ---- measurement positions --------------------------------------------------------------------

bool FcsSamplePositioning::MoveToMeasurePosition(std::int32_t position) {
    if (position < 0) {
        m_context.ReportError("Invalid sample Position specified");
        return false;
    }
    // Uses the present settings, not the working copy, so a direct move follows what automation
    // set last. `position` therefore counts all wells row by row, not just the selected ones.
    const FcsCarrierSettings carrier = m_carrier.Settings().Copy();
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    GetCalibrationOffset(offsetX, offsetY, offsetZ);
    if (carrier.UsePosArrayInsteadOfCarrier) {
        if (static_cast<std::size_t>(position) >= carrier.positions.size()) {
            m_context.ReportError("Invalid sample Position specified");
            return false;
        }
        const FcsSamplePosition& p = carrier.positions[static_cast<std::size_t>(position)];
        // The focus goes first, and if its move is refused the stage is not moved at all.
        if (!MoveFocus(p.z + offsetZ)) {
            return false;
        }
        return MoveStage(p.x + offsetX, p.y + offsetY);
    }
    std::int32_t row = 0;
    std::int32_t column = 0;
    // The false selects the settings, to match the copy taken above; the default would look the
    // well up in the working copy.
    if (!m_carrier.SampleIndexToRowColumn(position, row, column, false)) {
        m_context.ReportError("Invalid sample Position specified");
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    FcsSampleCarrier::WellPosition(carrier, row, column, x, y);
    // A carrier well has no z, so the focus stays where it is and the z offset is not used here.
    return MoveStage(x + offsetX, y + offsetY);
}

double FcsSamplePositioning::TravelTime(std::int32_t n) {
    DeviceHandle<IStageRole> stage = m_context.Stage();
    if (!stage) {
        return 0.0;
    }
    const double speed = stage->GetMotorSpeed(stage->GetMotorSpeedIndex()) * 0.001;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // The first position has no predecessor and a speed of nearly 0 cannot be divided by; both
    // give 0.0. Errors are not reported, as this is an estimate and not a move.
    if (speed < 1e-10 || n == 0 || !m_carrier.GetSamplePositionXY(n - 1, x0, y0) ||
        !m_carrier.GetSamplePositionXY(n, x1, y1)) {
        return 0.0;
    }
    // Straight-line distance. The calibration offsets can be left out because they shift both ends
    // equally.
    return std::hypot(x1 - x0, y1 - y0) / speed;
}

bool FcsSamplePositioning::SaveStageForMove(double& x, double& y, std::int32_t& speedIndex,
                                            std::int32_t moveSpeedIndex) {
    // The stage must stand still before its position is read, or a point on the way would be saved
    // as the place to return to.
    if (!WaitStageIdle(3000)) {
        return false;
    }
    // The speed is read before moveSpeedIndex replaces it; RestoreStageAfterMove needs this value.
    // A negative index means that it could not be read, and the stage is then left unchanged.
    speedIndex = GetStageSpeedIndex();
    if (speedIndex < 0 || !ReadStagePosition(x, y)) {
        return false;
    }
    return SetStageSpeedIndex(moveSpeedIndex);
}

bool FcsSamplePositioning::RestoreStageAfterMove(double x, double y, std::int32_t speedIndex) {
    if (!WaitStageIdle(10000)) {
        return false;
    }
    // Speed comes before the move, so the way back already runs at the saved speed. Both steps are
    // tried even if one fails, and true needs both.
    const bool speed = SetStageSpeedIndex(speedIndex);
    const bool moved = MoveStage(x, y);
    return speed && moved;
}

} // namespace mavik
