// Sample positioning of the correlation controller: stage and focus in the controller's
// coordinates (metres, the stage's Y axis reversed), the sample carrier's wells and their
// visiting order, and the travel-time estimate.
#include <hardware-control/correlation/fcs_controller.h>

#include <cmath>

namespace mavik {

// Converts between the controller's metres and the devices' coordinates, moves and reads stage and
// focus, and turns a sample number into a position. Commands fetch the device through the
// reporting lookups, while the busy polls and the travel estimate use the silent ones. The zero
// offsets and carrier settings are shared state, read under the controller's lock.
// SaveStageForMove and RestoreStageAfterMove form a pair around a move: the first hands out the
// position and speed index that the second needs back.
DeviceHandle<IStageRole> CFcsController::stageOrReport() {
    DeviceHandle<IStageRole> stage = stageDevice();
    if (!stage) {
        CKyrObject::ReportError("Stage is inaccessible");
    }
    return stage;
}

DeviceHandle<IFocusRole> CFcsController::focusOrReport() {
    DeviceHandle<IFocusRole> focus = focusDevice();
    if (!focus) {
        CKyrObject::ReportError("Focus is inaccessible");
    }
    return focus;
}

// controller -> device: x = (X + ref X + zero X) x dir X x 1e6, y = (ref Y + zero Y - Y) x dir Y
// x 1e6; device -> controller the inverse.
void CFcsController::toDevice(double x, double y, double& dx, double& dy, IStageRole& stage) {
    // Keeps both zero offsets from changing between the two lines, so x and y belong to the same
    // zero point.
    platform::CriticalSectionLock guard(m_lock);
    dx = (x + kStageReference + m_stageZeroX) * stage.DirectionX() * 1e6;
    // Here y is subtracted, unlike x above. With reference and zero at 0 and both directions 1,
    // the point (0.001, 0.002) becomes (1000, -2000).
    dy = (kStageReference + m_stageZeroY - y) * stage.DirectionY() * 1e6;
}

void CFcsController::fromDevice(double dx, double dy, double& x, double& y, IStageRole& stage) {
    platform::CriticalSectionLock guard(m_lock);
    x = dx * 1e-6 / stage.DirectionX() - kStageReference - m_stageZeroX;
    // Must stay the exact inverse of toDevice: a changed sign or offset in one of them alone would
    // make a position read back differ from the one commanded.
    y = kStageReference - dy * 1e-6 / stage.DirectionY() + m_stageZeroY;
}

bool CFcsController::ReadStagePosition(double& x, double& y) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return false;
    }
    if (!m_flags.stageInitialized.load()) {
        CKyrObject::ReportError("Stage is not intialized");
        return false;
    }
    double dx = 0.0;
    double dy = 0.0;
    if (!stage->GetStagePosition(dx, dy)) {
        CKyrObject::ReportError("Can not read current stage position");
        return false;
    }
    // The caller's x and y are written only here, so they keep their old values when the method
    // returns false.
    fromDevice(dx, dy, x, y, *stage);
    return true;
}

bool CFcsController::MoveStage(double x, double y) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return false;
    }
    if (!m_flags.stageInitialized.load()) {
        CKyrObject::ReportError("Stage is not intialized");
        return false;
    }
    std::int16_t mode = 0;
    if (!stage->GetStageMode(mode, 2)) {
        CKyrObject::ReportError("Can not read stage state");
        return false;
    }
    // LockStageDrives(false) writes mode 1, so the call is needed only when the stage reports
    // another mode. Its result is not used: the move is sent even if the stage stayed busy
    // throughout that wait.
    if (mode != 1) {
        (void)LockStageDrives(false);
    }
    double dx = 0.0;
    double dy = 0.0;
    toDevice(x, y, dx, dy, *stage);
    if (!stage->MoveToPositionThread(dx, dy)) {
        CKyrObject::ReportError("Can not move the stage");
        return false;
    }
    return true;
}

bool CFcsController::LockStageDrives(bool unlock) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return false;
    }
    // The mode is written only while the stage is not busy. It is tried up to 50 times, 100 ms
    // apart before scaling, so about 5 s at scale 1. True means that the mode was sent; the
    // stage's answer to it is not passed on.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!stage->IsBusy()) {
            (void)stage->SetStageMode(unlock ? 0 : 1, 2);
            return true;
        }
        sleepMs(100);
    }
    return false;
}

bool CFcsController::SetStageSpeedIndex(std::int32_t index) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return false;
    }
    if (!m_flags.stageInitialized.load()) {
        CKyrObject::ReportError("Stage is not intialized");
        return false;
    }
    if (!stage->SetMotorSpeedIndex(index)) {
        CKyrObject::ReportError("Can not set the stage speed index");
        return false;
    }
    return true;
}

// Failure is -1, and SaveStageForMove relies on a negative value to give up before it changes
// anything on the stage.
std::int32_t CFcsController::GetStageSpeedIndex() {
    DeviceHandle<IStageRole> stage = stageOrReport();
    if (!stage) {
        return -1;
    }
    if (!m_flags.stageInitialized.load()) {
        CKyrObject::ReportError("Stage is not intialized");
        return -1;
    }
    return stage->GetMotorSpeedIndex();
}

// Uses the silent lookup because it is polled, so a missing stage does not report an error on
// every round. A missing stage counts as not busy, which also ends WaitStageIdle with true.
bool CFcsController::IsStageBusy() {
    DeviceHandle<IStageRole> stage = stageDevice();
    return stage && stage->IsBusy();
}

bool CFcsController::WaitStageIdle(std::int64_t timeoutMs) {
    // The limit is a number of polls: 3000 gives 30. The wait scale shortens or stretches the
    // sleeps but not the count, and a timeout below 100 gives no poll and returns false.
    const std::int64_t polls = timeoutMs / 100;
    for (std::int64_t i = 0; i < polls; ++i) {
        if (!IsStageBusy()) {
            return true;
        }
        sleepMs(100);
    }
    return false;
}

bool CFcsController::ReadFocusPosition(double& z) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    if (!focus) {
        return false;
    }
    // The device is read before the lock is taken, so other threads do not wait for the hardware;
    // the lock covers only the zero offset.
    const double position = focus->ReadPosition(true);
    platform::CriticalSectionLock guard(m_lock);
    // With a zero of 0.0005, a device position of 1500 gives 0.001, and MoveFocus turns 0.001 back
    // into 1500.
    z = position * 1e-6 - m_focusZero;
    return true;
}

bool CFcsController::MoveFocus(double z) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    if (!focus) {
        return false;
    }
    if (!m_flags.focusInitialized.load()) {
        CKyrObject::ReportError("Focus is not intialized");
        return false;
    }
    double device = 0.0;
    {
        platform::CriticalSectionLock guard(m_lock);
        // The block ends the lock before the move command goes to the device.
        device = (z + m_focusZero) * 1e6;
    }
    return focus->MoveToPositionThread(device);
}

bool CFcsController::MoveFocusToLoadOrWork(bool work) {
    DeviceHandle<IFocusRole> focus = focusOrReport();
    if (!focus) {
        return false;
    }
    (void)focus->WorkPosition(work);
    return true;
}

bool CFcsController::IsFocusBusy() {
    DeviceHandle<IFocusRole> focus = focusDevice();
    return focus && focus->IsBusy();
}

bool CFcsController::SampleIndexToRowColumn(std::int32_t well, std::int32_t& row,
                                            std::int32_t& column, bool working) {
    platform::CriticalSectionLock guard(m_lock);
    const FcsCarrierSettings& carrier = working ? m_workingCarrier : m_carrier;
    // The product is formed in 64 bits so that large row and column counts cannot overflow it. The
    // check below also rules out a column count of 0 before the division.
    const std::int64_t wells = std::int64_t{carrier.CarrierRows} * carrier.CarrierColumns;
    if (well < 0 || carrier.CarrierColumns <= 0 || well >= wells) {
        return false;
    }
    // Wells are numbered row by row from 0: with 12 columns, well 14 is row 1, column 2.
    row = well / carrier.CarrierColumns;
    column = well % carrier.CarrierColumns;
    return true;
}

// Finds the n-th selected well, counted from 0 in visiting order. Directions 0 and 1 go by rows
// and by columns; 2 and 3 do the same but reverse every second line. With 2 rows and 3 columns all
// selected, n = 3 is (row 1, column 0) for direction 0, (1, 1) for 1, (1, 2) for 2 and (0, 1) for
// 3.
bool CFcsController::SelectedWellToRowColumn(std::int32_t n, std::int32_t& row,
                                             std::int32_t& column) {
    platform::CriticalSectionLock guard(m_lock);
    const FcsCarrierSettings& carrier = m_workingCarrier;
    const std::int32_t rows = carrier.CarrierRows;
    const std::int32_t columns = carrier.CarrierColumns;
    const auto selected = [&](std::int32_t r, std::int32_t c) {
        // The distribution is stored row by row whatever the visiting direction, so the index does
        // not depend on the walk.
        const std::int64_t index = std::int64_t{r} * columns + c;
        return index < static_cast<std::int64_t>(carrier.distribution.size()) &&
               carrier.distribution[static_cast<std::size_t>(index)] != 0;
    };
    const std::int32_t direction = m_working.WorkingDirection;
    if (direction < 0 || direction > 3 || rows <= 0 || columns <= 0) {
        return false;
    }
    // Wells beyond the distribution are not selected: the walk ends after the last selected
    // one, however large the carrier claims to be.
    const std::int64_t wells = std::int64_t{rows} * columns;
    std::int64_t selectedWells = 0;
    for (std::size_t i = 0; i < carrier.distribution.size() && std::int64_t(i) < wells; ++i) {
        selectedWells += carrier.distribution[i] != 0;
    }
    // Turns away an n past the last selected well without walking the carrier.
    if (n < 0 || n >= selectedWells) {
        return false;
    }
    const bool byRows = direction == 0 || direction == 2;
    const bool meander = direction >= 2;
    const std::int32_t outer = byRows ? rows : columns;
    const std::int32_t inner = byRows ? columns : rows;
    std::int32_t hits = 0;
    for (std::int32_t o = 0; o < outer; ++o) {
        for (std::int32_t i = 0; i < inner; ++i) {
            // Odd lines run backwards in a meander, so the next line starts at the end where the
            // last one stopped: with 3 columns, row 1 is visited as 2, 1, 0.
            const std::int32_t step = meander && (o % 2 == 1) ? inner - 1 - i : i;
            const std::int32_t r = byRows ? o : step;
            const std::int32_t c = byRows ? step : o;
            // The count rises only for selected wells, since the right side is not evaluated
            // otherwise. If only wells 1 and 4 of a 2 by 3 carrier are selected, direction 0 and n
            // = 1 pass well 1 with count 0 and stop at well 4, row 1, column 1.
            if (selected(r, c) && hits++ == n) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

bool CFcsController::GetSamplePositionXY(std::int32_t n, double& x, double& y) {
    std::int32_t row = 0;
    std::int32_t column = 0;
    {
        platform::CriticalSectionLock guard(m_lock);
        const FcsCarrierSettings& carrier = m_workingCarrier;
        if (carrier.UsePosArrayInsteadOfCarrier) {
            // With a position list, n indexes the list directly and neither selection nor
            // direction matters. An n outside it gives 0, 0 and still true, whereas the carrier
            // path returns false for an n it cannot find.
            const bool inside = n >= 0 && static_cast<std::size_t>(n) < carrier.positions.size();
            x = inside ? carrier.positions[static_cast<std::size_t>(n)].x : 0.0;
            y = inside ? carrier.positions[static_cast<std::size_t>(n)].y : 0.0;
            return true;
        }
    }
    if (!SelectedWellToRowColumn(n, row, column)) {
        return false;
    }
    platform::CriticalSectionLock guard(m_lock);
    x = m_workingCarrier.CarrierReferencePositionX + m_workingCarrier.CarrierColumnGap * column;
    // Rows lead towards smaller y and columns towards larger x. From a reference of 0, 0 with gaps
    // of 0.009, row 1, column 2 lies at x 0.018, y -0.009.
    y = m_workingCarrier.CarrierReferencePositionY - m_workingCarrier.CarrierRowGap * row;
    return true;
}

double CFcsController::TravelTime(std::int32_t n) {
    DeviceHandle<IStageRole> stage = stageDevice();
    if (!stage) {
        return 0.0;
    }
    // The factor brings the motor speed to the scale of the positions: a speed of 10 becomes 0.01,
    // and a distance of 0.009 then takes 0.9.
    const double speed = stage->GetMotorSpeed(stage->GetMotorSpeedIndex()) * 0.001;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // Sample 0 has no predecessor to travel from, and the speed limit keeps the division below
    // from a zero or tiny divisor. These cases return 0, as does a sample without a position.
    if (speed < 1e-10 || n == 0 || !GetSamplePositionXY(n - 1, x0, y0) ||
        !GetSamplePositionXY(n, x1, y1)) {
        return 0.0;
    }
    return std::hypot(x1 - x0, y1 - y0) / speed;
}

bool CFcsController::SaveStageForMove(double& x, double& y, std::int32_t& speedIndex) {
    if (!WaitStageIdle(3000)) {
        return false;
    }
    // The index must be read before the move speed replaces it, or the restore would bring back
    // the move speed. Waiting for idle first means that the position saved is not one the stage is
    // just passing through.
    speedIndex = GetStageSpeedIndex();
    if (speedIndex < 0 || !ReadStagePosition(x, y)) {
        return false;
    }
    std::int32_t moveSpeed = 0;
    {
        platform::CriticalSectionLock guard(m_lock);
        // Copied out under the lock, so that the lock is free again when the stage is addressed.
        moveSpeed = m_moveSpeedIndex;
    }
    return SetStageSpeedIndex(moveSpeed);
}

bool CFcsController::RestoreStageAfterMove(double x, double y, std::int32_t speedIndex) {
    if (!WaitStageIdle(10000)) {
        return false;
    }
    // The speed is set first so that it is in place when the way back is commanded. Both results
    // are taken before they are combined, so a failed speed change does not keep the stage from
    // being sent back.
    const bool speed = SetStageSpeedIndex(speedIndex);
    const bool moved = MoveStage(x, y);
    return speed && moved;
}

} // namespace mavik
