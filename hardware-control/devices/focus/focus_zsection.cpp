// The focus worker thread and z-sectioning: background and synchronous variants of the
// z-section steps, plain and backlash-corrected moves, and the hand-over to the fine z drive.
#include <hardware-control/devices/focus/focus.h>

#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus_neighbours.h>

#include <hardware-control/core/hardware_types.h>

#include <platform/base/cformat.h>

#include <cmath>

namespace mavik {

namespace {
// Runs focus moves and z-sections either on one worker thread or on the caller's thread, with
// runOperation as the common path for both. A section stores its offset, step and height, fixes a
// reference and a start position, approaches the start in small steps, advances plane by plane
// from m_sectionBase and finally returns to the reference. m_workerBusy admits one background
// operation at a time, while m_fineZControl bars focus motion as long as the fine z drive is in
// charge. The atomic fields carry parameters between threads, so they are set before a worker is
// started.
constexpr std::int16_t kFocusZsectionModeKnob = 4;
constexpr double kCorrectionLimit = 1.0;
// Slack for comparing a position error with one step unit, as the two rarely match exactly in
// floating point.
constexpr double kStepTolerance = 0.01;
constexpr std::int64_t kSettleMs = 100;
} // namespace

// ---- the worker ----

bool CFocus::startWorker(Operation operation) {
    bool idle = false;
    // The exchange claims the worker: of two simultaneous callers one gets false here, before it
    // can overwrite the operation of the other.
    if (!m_workerBusy.compare_exchange_strong(idle, true))
        return false;
    m_workerOperation = operation;
    // Shared with stopWorker, so that joining and starting the thread never overlap with a stop.
    std::lock_guard lock(m_workerMutex);
    // The previous run has cleared busy; let its thread end before the next one starts.
    (void)m_worker.join(kWorkerStopMs);
    if (platform::Status started = m_worker.start([this](platform::StopToken&) { workerProc(); });
        !started) {
        // The claim must be given back when no thread came up, or every later start would be
        // refused.
        m_workerBusy = false;
        ReportError(started.message());
        return false;
    }
    return true;
}

void CFocus::workerProc() {
    // When the fine z drive has control outside a section, the operation is dropped and only the
    // claim is released.
    if (fineZControlWithoutSection()) {
        m_workerBusy = false;
        return;
    }
    m_workerBusy = true;
    m_workerReady = false;
    m_stopRequested = false;
    runOperation(static_cast<Operation>(m_workerOperation.load()));
    m_stopRequested = false;
    m_workerReady = true;
    // The position event leaves before busy clears: whoever sees the worker idle finds it.
    NotifyPosition(false);
    m_workerBusy = false;
}

// Executes on whichever thread calls it and reports no result: the background starts only tell
// that a worker began, and the synchronous variants only that the operation was run.
void CFocus::runOperation(Operation operation) {
    switch (operation) {
    // The manual knob is switched off before the section moves and on again only after the
    // finishing move, so that it stays off for the whole stack.
    case kOpZSectStart:
        (void)SetFocusMode(0, kFocusZsectionModeKnob);
        (void)runZSectStart();
        return;
    case kOpZSectStep:
        (void)runZSectStep();
        return;
    case kOpZSectFinish:
        (void)runZSectFinish();
        (void)SetFocusMode(1, kFocusZsectionModeKnob);
        return;
    case kOpMove:
        (void)MoveToPosition(m_workerTarget.load(), true);
        return;
    case kOpMoveCorr:
        (void)MoveToPosCorr(m_workerTarget.load());
        return;
    // Both searches share one branch; the comparison below picks the direction.
    case kOpFindLowerEnd:
    case kOpFindUpperEnd:
        if (m_command) {
            double end = 0.0;
            (void)m_command->FindEndPos(end, operation == kOpFindLowerEnd);
        }
        return;
    }
}

void CFocus::stopWorker() {
    std::lock_guard lock(m_workerMutex);
    if (m_workerBusy.load()) {
        // Two signals are needed: the approach loop in runZSectStart polls m_stopRequested, while
        // the abort flag is meant for the command set, which may be in the middle of an operation.
        m_stopRequested = true;
        if (m_command)
            m_command->SetAbort(true);
    }
    // A worker that does not end in time is reported by the worker thread itself.
    (void)m_worker.stopAndJoin(kWorkerStopMs);
    m_workerBusy = false;
    m_workerReady = true;
}

// ---- starts in the background ----

bool CFocus::ZSectStartThread(double offset, double step, double height) {
    if (!m_command || m_workerBusy.load() || m_fineZControl.load())
        return false;
    m_sectionOffset = offset;
    m_sectionStep = step;
    m_sectionHeight = height;
    // A stack started by a client returns to where it started: the reference is the current
    // position (the saved reference of the scan controller's stacks stays as it was).
    const double reference = ReadPositionFromHW();
    m_referencePosition = reference;
    // The offset is the distance from the reference down to the first plane: reference 100 and
    // offset 20 start the section at 80.
    m_startPosition = reference - offset;
    return startWorker(kOpZSectStart);
}

bool CFocus::startSectionWorker(Operation operation) {
    // A fine z section is let through, since runZSectStep and runZSectFinish pass the work on to
    // that drive.
    if (!m_command || m_workerBusy.load() || fineZControlWithoutSection())
        return false;
    return startWorker(operation);
}

bool CFocus::ZSectStepThread() {
    return startSectionWorker(kOpZSectStep);
}

bool CFocus::ZSectFinishThread() {
    return startSectionWorker(kOpZSectFinish);
}

bool CFocus::MoveToPositionThread(double target) {
    if (!m_command)
        return false;
    m_commandedPosition = target;
    // A dummy drive has no motion to wait for, so the move is done at once on the calling thread.
    if (IsDummy())
        return MoveToPosition(target, true);
    if (m_workerBusy.load())
        return false;
    m_workerTarget = target;
    return startWorker(kOpMove);
}

bool CFocus::MoveToPosCorrThread(double value, bool absolute) {
    if (!m_command || m_workerBusy.load())
        return false;
    // A relative move adds to the last commanded position and not to the measured one, so small
    // positioning errors do not add up over repeated moves.
    m_commandedPosition = absolute ? value : m_commandedPosition.load() + value;
    if (IsDummy())
        return MoveToPosition(m_commandedPosition.load(), true);
    m_workerTarget = m_commandedPosition.load();
    return startWorker(kOpMoveCorr);
}

// ---- synchronous variants ----

void CFocus::establishStart(double offset, bool first) {
    // The first stack of a series measures the reference and saves it; later ones reuse the saved
    // pair and ignore their offset. If the first began at 100 with offset 10 and the drive now
    // stands at 100.4, the next stack still starts at 90 and returns to 100.
    if (first) {
        const double reference = ReadPositionFromHW();
        m_referencePosition = reference;
        m_startPosition = reference - offset;
        m_savedReference = reference;
        m_savedStart = reference - offset;
    } else {
        m_referencePosition = m_savedReference.load();
        m_startPosition = m_savedStart.load();
    }
}

bool CFocus::ZSectStartSync(double offset, double step, double height, bool first) {
    // Refuses while a worker is active, because runOperation below drives the same hardware from
    // this thread.
    if (m_workerBusy.load() || m_fineZControl.load())
        return false;
    m_sectionOffset = offset;
    m_sectionStep = step;
    m_sectionHeight = height;
    establishStart(offset, first);
    runOperation(kOpZSectStart);
    (void)WaitWhileMoving(0);
    return true;
}

bool CFocus::ZSectStartCorrSync(double offset, double step, double height, bool first) {
    m_sectionOffset = offset;
    m_sectionStep = step;
    m_sectionHeight = height;
    // The section is marked as running here because this variant goes straight to the start with a
    // corrected move and skips runZSectStart, which would otherwise set the flag.
    m_zSectRunning = true;
    establishStart(offset, first);
    m_workerTarget = m_startPosition.load();
    runOperation(kOpMoveCorr);
    (void)WaitWhileMoving(0);
    return true;
}

// Prepares a section that is scanned in continuous motion: the drive is placed ahead of the start
// by its acceleration distance. Returns the acceleration time of the chosen speed, -1 when the
// drive is not accessible, and 0 when the run-up would not fit.
std::int32_t CFocus::ZSectStartOnTheFly(double offset, double step, double height, double speed,
                                        bool first) {
    if (!accessible())
        return -1;
    m_sectionOffset = offset;
    m_sectionStep = step;
    m_sectionHeight = height;
    m_zSectRunning = true;
    establishStart(offset, first);
    // Distance and time must belong to a speed the drive can really run at, hence the rounding
    // before both are calculated.
    const double nearest = CalcNearestSpeed(speed);
    double acceleration = m_command->CalcAccelerationDistance(nearest);
    std::int32_t result = m_command->CalcTimeForAcceleration(nearest);
    if (m_hardwareType == hwtype::kFocusFs) {
        double freeWorkingDistance = 0.0;
        IFocusObjectiveRevolver* revolver = FindFocusObjectiveRevolver();
        if (!revolver || !revolver->CurrentFreeWorkingDistance(freeWorkingDistance))
            freeWorkingDistance = 0.0;
        // The working distance is in millimetres and the run-up in µm: 0.1 mm gives 100, too
        // little for a run-up of 111.44. An unknown distance counts as 0 and so rules out any
        // run-up.
        if (freeWorkingDistance * 1000.0 < acceleration) {
            ReportError("FreeWorkingDistance too small");
            result = 0;
            acceleration = 0.0;
        }
    }
    // With a start of 80 and a run-up of 6.96 the drive waits at 73.04. After a refused run-up it
    // goes to the start itself.
    m_workerTarget = m_startPosition.load() - acceleration;
    runOperation(kOpMoveCorr);
    (void)WaitWhileMoving(0);
    return result;
}

bool CFocus::runSync(Operation operation) {
    // Also refuses during a fine z section, so the synchronous step and finish act on the focus
    // drive alone.
    if (m_workerBusy.load() || m_fineZControl.load())
        return false;
    runOperation(operation);
    (void)WaitWhileMoving(0);
    return true;
}

bool CFocus::ZSectStepSync() {
    return runSync(kOpZSectStep);
}

bool CFocus::ZSectFinishSync() {
    return runSync(kOpZSectFinish);
}

bool CFocus::MoveToPosCorrSync(double value, bool absolute) {
    if (m_workerBusy.load() || m_fineZControl.load())
        return false;
    // With the manual knob on, the drive may have been turned away from its last command, so the
    // measured position is the base for a relative move.
    const double base = m_manualKnob.load() ? ReadPosition(false) : m_commandedPosition.load();
    const double target = absolute ? value : base + value;
    // Nothing to do counts as success, and no position event is sent.
    if (target == base)
        return true;
    m_commandedPosition = target;
    (void)MoveToPosCorr(target);
    (void)WaitWhileMoving(0);
    NotifyPosition(false);
    return true;
}

// ---- the z-section steps ----

bool CFocus::runZSectStart() {
    if (m_zSectRunning.load() || !m_command || m_fineZControl.load())
        return false;
    m_fineZSection = false;
    // Set before the first motion, so that IsZSectRunning already holds back client moves during
    // the approach.
    m_zSectRunning = true;
    bool result = false;
    {
        // The hold lasts to the end of this block, covering the approach steps and the settling
        // time.
        PollingHold hold(*this);
        // A first guess of two motor steps; the approach steps below refine it through
        // correctedStep before the first real plane.
        m_zCorrection = IsDummy() ? 0.0 : 2.0 * m_stepSize;
        const double step = m_sectionStep.load();
        // Fine sections get more approach steps: a step of 0.3 gives 14 steps over 4.2, a step of
        // 2 gives 3 over 6.
        int n = step < 0.5 ? 14 : 3;
        double s = step;
        if (IsQuinteloWithoutFs() && m_stepSize > 0.0) {
            n = step > 3.3 ? 3 : 6;
            // The approach covers at most 10 here, in whole motor steps: with n = 6 and a step
            // size of 0.05, 33 motor steps fit, so s is 1.65 and the distance 9.9.
            s = std::floor(10.0 / n / m_stepSize) * m_stepSize;
        }
        // Starts below the first plane, so that the approach runs in the direction of the section
        // and ends near the start: for a start of 80, 14 steps of 0.3 begin at 75.8.
        result = MoveToPosition(m_startPosition.load() - n * s, false);
        (void)WaitWhileMoving(0);
        m_sectionBase = m_hardwarePosition.load();
        // Each correctedStep moves m_sectionBase on to its own target, so the loop climbs by s
        // every time. A stop request ends it between two steps.
        for (int i = 0; i < n && !m_stopRequested.load(); ++i)
            (void)correctedStep(m_sectionBase.load() + s);
        m_clock.sleepMilliseconds(kSettleMs);
        // The approach counted from a measured position; the base is put back to the nominal start
        // so that this deviation does not shift the planes.
        m_sectionBase = m_referencePosition.load() - m_sectionOffset.load();
    }
    return result;
}

bool CFocus::runZSectStep() {
    if (!m_zSectRunning.load() || !m_command || fineZControlWithoutSection())
        return false;
    if (m_fineZSection.load())
        return ZSectStepZdr();
    const double step = m_sectionStep.load();
    // The step mode chooses between a measured and corrected step, a split step and a plain one.
    switch (m_zStepMode.load()) {
    case 0:
        return correctedStep(m_sectionBase.load() + step);
    case 1: {
        // The smallest distance one motor step makes after the refraction correction; zero or less
        // would make the divisions below meaningless.
        const double unit = m_stepSize * m_refraction.load();
        if (unit <= 0.0)
            return false;
        // Splits the step into two moves of whole units, the larger part first. With unit 0.1 and
        // step 0.5, k is 5 and k1 is 3, so the drive goes 3 units and then 2.
        const double k1 = std::floor((step / unit + 1.0) * 0.5);
        const double k = std::floor(step / unit + 0.5);
        if (!stepMove(m_sectionBase.load() + k1 * unit))
            return false;
        // The first stepMove has already advanced m_sectionBase, so only the remaining units are
        // added.
        return stepMove(m_sectionBase.load() + (k - k1) * unit);
    }
    case 2:
    // Modes 2 and 3 look alike here; stepMove adds the stored correction in mode 3 only.
    case 3:
        return stepMove(m_sectionBase.load() + step);
    default:
        return false;
    }
}

bool CFocus::runZSectFinish() {
    if (!m_zSectRunning.load() || !m_command || fineZControlWithoutSection())
        return false;
    m_zSectRunning = false;
    // A section of the fine z drive is ended by that drive, and the focus is not moved back to the
    // reference.
    if (m_fineZSection.load()) {
        const bool finished = ZSectFinishZdr();
        m_fineZSection = false;
        return finished;
    }
    return MoveToPosCorr(m_referencePosition.load());
}

bool CFocus::stepMove(double target) {
    if (!m_command || m_fineZControl.load())
        return false;
    // The base records the wanted plane without the correction, so that corrections do not
    // accumulate from plane to plane.
    m_sectionBase = target;
    if (IsDummy())
        return MoveToPosition(target, false);
    // Held over the move, the wait and the reading, so that another holder of this lock cannot
    // move the drive in between.
    platform::CriticalSectionLock lock(m_motionLock);
    const double correction = m_zStepMode.load() == 3 ? m_zCorrection.load() : 0.0;
    const bool moved = MoveToPosition(target + correction, false);
    (void)WaitWhileMoving(50);
    (void)ReadPositionFromHW();
    return moved;
}

// Moves to a plane, measures where the drive came to rest and adapts m_zCorrection for this and
// later steps. The correction enters only the commanded position; m_sectionBase keeps the
// uncorrected target.
bool CFocus::correctedStep(double target) {
    if (!m_command || m_fineZControl.load())
        return false;
    m_sectionBase = target;
    if (IsDummy())
        return MoveToPosition(target, false);
    platform::CriticalSectionLock lock(m_motionLock);
    bool moved = MoveToPosition(target + m_zCorrection.load(), false);
    (void)WaitWhileMoving(50);
    double hardware = ReadPositionFromHW();
    const double unit = m_refraction.load() * m_stepSize;
    // More than one unit off earns a single second attempt with the same correction and a longer
    // wait, provided the first move was accepted.
    if (std::fabs(target - hardware) > unit) {
        if (moved)
            moved = MoveToPosition(target + m_zCorrection.load(), false);
        (void)WaitWhileMoving(100);
        hardware = ReadPositionFromHW();
    }
    const double error = target - hardware;
    // Errors clearly below one unit are left alone, as the drive cannot resolve them. With unit
    // 0.05, target 10 and a reading of 9.94, the error of 0.06 raises a correction of 0.10 to
    // 0.16.
    if (std::fabs(error) > unit || std::fabs(std::fabs(error) - unit) < kStepTolerance)
        m_zCorrection = m_zCorrection.load() + error;
    // A correction that has grown this large is reported and dropped, so the next step begins
    // again from zero; the result of the present move is unaffected.
    if (std::fabs(m_zCorrection.load()) >= kCorrectionLimit) {
        ReportError(platform::formatC("PosCorr exceed: %.2lf %.2lf %.2lf", m_zCorrection.load(),
                                      target, hardware));
        m_zCorrection = 0.0;
    }
    return moved;
}

// ---- the fine z drive ----

bool CFocus::IsZSectRunning() {
    if (m_zSectRunning.load())
        return true;
    // A section driven by the fine z drive counts as well, even when the focus itself has not
    // started one.
    return m_fineZ && m_fineZ->IsZSectActive();
}

bool CFocus::ZSectStartZdr(double offset, double step, double height) {
    if (m_fineZControl.load() || m_fineZSection.load() || !m_fineZ)
        return false;
    const bool started = m_fineZ->ZSectStart(offset, step, height);
    // Control passes over only after the drive has accepted the section; a refused start leaves
    // the focus usable.
    if (started) {
        m_fineZControl = true;
        m_fineZSection = true;
    }
    return started;
}

bool CFocus::ZSectStepZdr() {
    if (!m_fineZControl.load() || !m_fineZSection.load() || !m_fineZ)
        return false;
    return m_fineZ->ZSectStep();
}

bool CFocus::ZSectFinishZdr() {
    if (!m_fineZControl.load() || !m_fineZSection.load() || !m_fineZ)
        return false;
    // Both flags are cleared before the drive is asked to finish, so the focus regains control
    // even if that call answers false.
    m_fineZControl = false;
    m_fineZSection = false;
    return m_fineZ->ZSectFinish();
}

bool CFocus::BeginZdrSection(double target) {
    if (m_fineZControl.load())
        return false;
    (void)SetFocusMode(0, kFocusZsectionModeKnob);
    // Kept for EndZdrSection, which sends the focus back here.
    m_savedPosition = ReadPosition(true);
    m_fineZControl = true;
    // Refused while the fine z drive has control: the focus stays where it is.
    return MoveToPosCorrSync(target, true);
}

bool CFocus::EndZdrSection() {
    bool control = true;
    // The exchange lets just one caller end the section. It also has to come before the return
    // move, because MoveToPosCorrSync refuses while m_fineZControl is set.
    if (!m_fineZControl.compare_exchange_strong(control, false))
        return false;
    (void)SetFocusMode(1, kFocusZsectionModeKnob);
    return MoveToPosCorrSync(m_savedPosition.load(), true);
}

} // namespace mavik
