// One focus drive: row, binding, position model, moves, limits, zero and corrections.
#include <hardware-control/devices/focus/focus.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/firmware_parameter/update_suspension.h>
#include <hardware-control/devices/focus/cmd_focus_fs.h>
#include <hardware-control/devices/focus/focus_neighbours.h>
#include <hardware-control/devices/truncate_value.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/simulated_faults.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/base/strings.h>

#include <thread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
constexpr const char* kStepSize = "Step Size";
constexpr const char* kSpeed = "Speed";
constexpr const char* kMotorAcceleration = "Motor Acceleration";
constexpr const char* kMotorPol = "Motor Pol";
constexpr const char* kMotorGain = "Motor Gain";
constexpr const char* kMotorZero = "Motor Zero";
constexpr const char* kMinSpeed = "Min Speed";
constexpr const char* kSubaddress = "Control Subaddress";
constexpr const char* kFocusControlManual = "Control Manual";
constexpr const char* kMinimalStackStep = "Minimal StackStep Size";

constexpr std::uint32_t kCantInitFocusId = 239;
constexpr std::uint32_t kMoveErrorId = 240;

constexpr std::int16_t kFocusModeMotion = 1;
constexpr std::int16_t kModeInit = 2;
constexpr std::int16_t kModeKnob = 4;
constexpr std::int16_t kFocusModeLimits = 5;
constexpr std::int16_t kModeOnDestruction = 8;
constexpr std::int32_t kWorkAnswer = 1;
constexpr std::int32_t kLoadAnswer = 4;
constexpr double kDummyLowerLimit = -10000.0;
constexpr double kDummyUpperLimit = 250.0;
// Equal to the simulated lower limit, so a simulated drive can reach it while the default limits
// are switched on.
constexpr double kLoadPosition = -10000.0;
constexpr double kNoSpeed = 0.001;
constexpr std::int64_t kPollPauseMs = 1;
constexpr std::int64_t kWorkPollMs = 50;
constexpr std::uint16_t kFixedStageSpeed = 32;
constexpr double kSampleTimeUnit = 8e-6;

std::int32_t clampByte(std::int32_t value) {
    return std::clamp(value, 0, 255);
}

std::uint16_t toUnsigned16(double value) {
    // The negated comparison sends NaN to 0 as well, so the cast gets a value from 0 to 65535.
    if (!(value > 0.0))
        return 0;
    return static_cast<std::uint16_t>(std::min(value, 65535.0));
}

} // namespace

CFocus::CFocus(std::int32_t hardwareType, platform::Clock& clock)
    : CFocusOle("CFocus"), m_clock(clock) {
    m_hardwareType = hardwareType;
    // Must run before the speed table is chosen, because the row's kind text can replace the
    // hardware type passed in.
    ReadFieldsData();
    if (m_hardwareType == hwtype::kFocusFs)
        m_speedTable = &FocusSpeedTable::FixedStage();
}

CFocus::~CFocus() {
    // The worker and the polling both use the command set, so they are ended before it gets its
    // last command and is released.
    stopWorker();
    LeaveUpdateList();
    if (m_hardwareType == hwtype::kFocusFs && m_command)
        (void)m_command->SetMode(0, kModeOnDestruction);
    m_command = nullptr;
    m_fineZ = nullptr;
}

void CFocus::ReadFieldsData() {
    ReadCommonFields();
    std::string kind;
    ReadStringField(kind, column::kKind);
    // A kind text that matches none of the three names leaves the hardware type as it was.
    for (std::int32_t type : {hwtype::kFocus, hwtype::kFocusQuintelo, hwtype::kFocusFs})
        if (platform::equalsNoCase(kind, LoadResourceString(static_cast<std::uint32_t>(type))))
            m_hardwareType = type;
    ReadStringField(m_linkName, column::kControl);
    ReadDoubleField(m_stepSize, kStepSize);
    // Later code tests for a step size above 0 and divides by it, so the sign in the row is
    // dropped.
    m_stepSize = std::fabs(m_stepSize);
    ReadDoubleField(m_speed, kSpeed);
    if (m_hardwareType == hwtype::kFocus) {
        ReadLongField(m_motorAcceleration, kMotorAcceleration);
        m_motorAcceleration = clampByte(m_motorAcceleration);
        ReadLongField(m_motorPolarity, kMotorPol);
        m_motorPolarity = clampByte(m_motorPolarity);
        ReadLongField(m_motorGain, kMotorGain);
        m_motorGain = clampByte(m_motorGain);
        ReadLongField(m_motorZero, kMotorZero);
        m_motorZero = clampByte(m_motorZero);
        ReadDoubleField(m_minSpeed, kMinSpeed);
    }
    // Reset first, so that a row reread with another kind keeps no address or delay from before.
    m_address = 0;
    m_subBusDelay = 0.0;
    if (m_hardwareType == hwtype::kFocusQuintelo) {
        m_address = ReadDecimalTextField(kSubaddress);
        ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
    }
    ReadBoolField(m_manual, kFocusControlManual);
    ReadDoubleField(m_minStackStep, kMinimalStackStep);
    // A stack step below one motor step cannot be driven. With a step size of 0.05, a row value of
    // 0.01 becomes 0.1.
    if (m_minStackStep < m_stepSize)
        m_minStackStep = 2.0 * m_stepSize;
}

bool CFocus::Reboot() {
    (void)GoWithSpeed(0.0);
    return RebootFromRow();
}

void CFocus::ReleaseCommandSet() {
    // The worker must have ended before the command set it uses goes away.
    stopWorker();
    m_command = nullptr;
    m_fineZ = nullptr;
}

// ---- binding ----

bool CFocus::createCommandSet(ILinkOperations& link) {
    const std::int32_t linkKind = link.GetHardwareType();
    // For a plain focus the link decides the command set; any other link leaves m_command empty,
    // which is reported below as a missing interface.
    switch (m_hardwareType) {
    case hwtype::kFocus:
        if (linkKind == hwtype::kCanBusMk1)
            m_command = platform::makeCom<CCmdFocusStativF>(m_dummy);
        else if (linkKind == hwtype::kRADedover)
            m_command = platform::makeCom<CCmdFocusFS>(m_dummy);
        break;
    case hwtype::kFocusQuintelo:
        m_command = platform::makeCom<CCmdFocusQuintelo>(m_dummy);
        break;
    case hwtype::kFocusFs:
        m_command = platform::makeCom<CCmdFocusFSCan>(m_dummy);
        break;
    default:
        ReportError("Unknown Focus Type");
        break;
    }
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // The clock has to be in place before the first call that waits or measures time.
    m_command->SetClock(&m_clock);
    // The sink holds a plain pointer to this drive, so the command set must not fire events after
    // the drive is gone.
    if (auto* stativ = dynamic_cast<CCmdFocusStativF*>(m_command.get()))
        stativ->SetEventSink([this](std::int32_t value, const platform::Variant& data) {
            fireFocusEvent(value, data);
        });
    return true;
}

// Sets up the motor, then takes over position and limits from the stand. A plain focus with the
// text protocol enters neither set-up branch and goes straight to the position.
bool CFocus::initStand() {
    bool result = true;
    if (m_hardwareType == hwtype::kFocus && dynamic_cast<CCmdFocusStativF*>(m_command.get())) {
        result = m_command->SetFocMotorParam(m_motorPolarity, m_motorGain, m_motorZero) &&
                 m_command->SetFocAcceleration(static_cast<std::uint16_t>(m_motorAcceleration)) &&
                 m_command->GetFocSampleTimer(m_sampleTimer);
        // One control period in seconds: a timer value of 249 gives 250 * 8 µs = 0.002 s. The top
        // speed is 127 steps per period, so a step size of 0.05 allows 0.05 * 127 / 0.002 = 3175.
        m_timeUnit = (m_sampleTimer + 1) * kSampleTimeUnit;
        m_maxSpeed = m_timeUnit > 0.0 ? m_stepSize * 127.0 / m_timeUnit : 0.0;
        m_speed = std::min(std::max(m_speed, 0.0), m_maxSpeed);
        m_command->SetSpeeds(m_maxSpeed, m_minSpeed);
        m_command->SetTimeUnit(m_timeUnit);
        // The stand takes the speed in steps per control period: 1000 * 0.002 / 0.05 = 40. The
        // test keeps a zero step size out of the division.
        if (result && m_stepSize > 0.0)
            result = m_command->SetFocSpeed(toUnsigned16(m_speed * m_timeUnit / m_stepSize));
        (void)m_command->SetMode(1, kModeInit);
    } else if (m_hardwareType == hwtype::kFocusQuintelo || m_hardwareType == hwtype::kFocusFs) {
        m_maxSpeed = m_speedTable->TopSpeed();
        m_command->SetSpeeds(m_maxSpeed, 0.0);
    }
    if (result && m_hardwareType == hwtype::kFocusFs)
        result =
            m_command->SetFocSpeed(kFixedStageSpeed) && m_command->SetMode(0, kFocusModeLimits);
    double steps = 0.0;
    if (!result || !m_command->GetFoc(steps)) {
        ReportErrorId(kCantInitFocusId);
        return false;
    }
    m_stepPosition = static_cast<std::int32_t>(steps + 0.5);
    storeHardwarePosition(hardwareOfSteps(steps));
    // Starts equal to the real position, so that ReadPosition without a hardware query is right
    // before the first move.
    m_commandedPosition = m_hardwarePosition.load();
    m_upperLimit = GetUpperLimit();
    m_lowerLimit = GetLowerLimit();
    (void)SetFocusMode(1, kModeKnob);
    m_zCorrection = 2.0 * m_stepSize;
    return true;
}

bool CFocus::Init() {
    // Stays in force on each early return below; the connected status is set once the drive can be
    // used.
    SetStatus(ids::kStatusInaccessible);
    ILinkOperations* link = FindLinkOrReport(m_linkName);
    if (!link)
        return false;
    // A worker from an earlier binding must not run on while its command set is replaced and its
    // flags are reset.
    stopWorker();
    m_workerReady = true;
    m_workerBusy = false;
    m_zSectRunning = false;
    m_fineZControl = false;
    m_fineZSection = false;
    m_command = nullptr;
    if (!createCommandSet(*link))
        return false;
    // Link, speed table and step size must be set before IsHwAccessible sends the first query.
    m_command->SetInterface(link, m_address, 0, SubBusDelayMilliseconds());
    m_command->SetSpeedTable(m_speedTable);
    m_command->SetStepSize(m_stepSize);
    if (!m_command->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    if (!IsDummy()) {
        if (!initStand())
            return false;
    } else {
        m_zCorrection = 0.0;
        m_lowerLimit = kDummyLowerLimit;
        m_upperLimit = kDummyUpperLimit;
        m_manualKnob = true;
    }
    // The cast gives null when the device is missing or of another type, and the drive then works
    // without a fine part.
    m_fineZ = platform::ComPtr<CHighResFoc>(
        dynamic_cast<CHighResFoc*>(FindDevice(CHighResFocColl::kTable, CHighResFoc::kItemName)));
    if (m_fineZ && m_name == kItemName)
        m_fineZ->AttachFocus(this);
    // Applies the stored setting again now that the fine drive is known. The setting is cleared if
    // there is no accessible fine drive.
    SetConnectZdrToFocus(m_connectZdr.load());
    // A failed query leaves the stored flag in place. The text protocol answers 0 for this type,
    // so there the flag ends up false and Update leaves the commanded position alone.
    std::int16_t knob = 0;
    (void)GetFocusMode(knob, kModeKnob);
    m_manualKnob = knob != 0;
    SetStatus(ids::kStatusConnected);
    // Polling starts last, when command set, limits and fine drive are ready for Update.
    if (m_manual)
        (void)AddToUpdateList();
    if (m_fineZ)
        (void)m_fineZ->RealizeFocusZdrLeveling();
    return true;
}

// ---- position model ----

double CFocus::hardwareOfSteps(double steps) const {
    // Steps times step size and refraction, less the correction offset. With refraction 1, step
    // size 0.05 and offset 2, 1000 steps are position 48; motorTargetOf turns 48 back into 1000.
    return m_refraction.load() * m_stepSize * steps - m_correctionOffset.load();
}

double CFocus::motorTargetOf(double target) const {
    const double perStep = m_refraction.load() * m_stepSize;
    // A zero step size or refraction gives target 0 instead of a division by zero.
    return perStep != 0.0 ? (target + m_correctionOffset.load()) / perStep : 0.0;
}

double CFocus::fineZPart() const {
    if (!m_connectZdr.load() || !m_fineZ)
        return 0.0;
    return FineZSignOfStand() * m_fineZ->ReadPosition();
}

void CFocus::storeHardwarePosition(double position) {
    // Stored before the notification, because logicalPosition reads the stored value and adds the
    // fine part.
    m_hardwarePosition = position;
    NotifyFocusMoved(m_name, logicalPosition());
}

double CFocus::logicalPosition() const {
    return m_hardwarePosition.load() + fineZPart();
}

// When the stand cannot be read, the last stored position is returned, so the return value alone
// does not tell a fresh reading from an old one.
double CFocus::ReadPositionFromHW() {
    if (accessible()) {
        double steps = 0.0;
        if (m_command->GetFoc(steps)) {
            m_stepPosition = static_cast<std::int32_t>(steps + 0.5);
            storeHardwarePosition(hardwareOfSteps(steps));
        } else {
            ReportError("ReadPositionFromHW");
        }
    }
    return m_hardwarePosition.load();
}

// With fromHardware the result includes the fine part. Without it no query is sent to a stand: the
// commanded position becomes the stored hardware position and is returned without the fine part.
double CFocus::ReadPosition(bool fromHardware) {
    if (!m_command)
        return 0.0;
    const double fine = fromHardware ? fineZPart() : 0.0;
    if (IsDummy())
        return fine + m_hardwarePosition.load();
    if (fromHardware)
        return fine + ReadPositionFromHW();
    storeHardwarePosition(m_commandedPosition.load());
    return m_hardwarePosition.load();
}

void CFocus::NotifyPosition(bool checkFineZ) {
    if (!CurrentRoot())
        return;
    // ZeroPosition calls this method while it holds the same lock, so the lock must let its own
    // thread enter again.
    platform::CriticalSectionLock lock(m_positionLock);
    const double hardware = m_hardwarePosition.load();
    // When the main drive has moved since the last report and the fine drive is off 0, the fine
    // drive is sent back to 0. This comes before the logical position is formed, which would
    // otherwise contain the old fine part.
    if (checkFineZ && m_fineZ && hardware != m_previousHardware.load() &&
        m_fineZ->ReadPosition() != 0.0)
        (void)m_fineZ->PriorityPosition(0);
    const double logical = logicalPosition();
    // An unchanged position fires no event. ZeroPosition gets around this by setting
    // m_lastReported to kNoPosition.
    if (logical == m_lastReported.load())
        return;
    (void)FireItemEvent(eEventFocus, 1, platform::Variant(logical + m_zeroOffset.load()));
    m_lastReported = logical;
    m_previousHardware = hardware;
}

void CFocus::fireFocusEvent(std::int32_t value, const platform::Variant& data) {
    (void)FireItemEvent(eEventFocus, value, data);
}

// ---- moves ----

bool CFocus::waitUntilIdle() {
    // Bit 0 of the motion mode says that the drive moves. A failed query ends the wait with true,
    // just as a cleared bit does; false means timeout.
    const std::int64_t start = m_clock.tickMilliseconds();
    std::int32_t mode = 0;
    while (m_command->GetMode(mode, kFocusModeMotion) && (mode & 1) != 0) {
        if (m_clock.tickMilliseconds() - start > kIdleWaitMs)
            return false;
        m_clock.sleepMilliseconds(kPollPauseMs);
    }
    return true;
}

bool CFocus::WaitWhileMoving(std::int64_t ms) {
    if (!accessible())
        return true;
    // The first pause gives the stand time to raise its flag. A read right after the move command
    // could still find 0 and end the wait too early.
    m_clock.sleepMilliseconds(ms);
    const std::int64_t start = m_clock.tickMilliseconds();
    std::int32_t moving = 0;
    while (m_command->ReadTrapezFlag(moving) && moving != 0) {
        if (m_clock.tickMilliseconds() - start > kMoveEndMs)
            return false;
        m_clock.sleepMilliseconds(kPollPauseMs);
    }
    return true;
}

bool CFocus::MoveToPosition(double target, bool notify) {
    // The fine drive is reset and its part is handed to the main drive. For target 100 and a fine
    // part of 3, the main drive goes to 103. If the reset is refused, the fine part stays where it
    // is and the target is not changed.
    if (m_connectZdr.load() && m_fineZ) {
        const double fine = fineZPart();
        if (m_fineZ->PriorityPosition(0))
            target += fine;
    }
    if (IsDummy()) {
        // A stuck simulated drive takes the move and stays.
        if (CurrentFocusFault() == FocusFault::Stuck) {
            if (notify)
                NotifyPosition(false);
            return true;
        }
        // As a stand's firmware does, the travel limits hold only while they are switched on.
        if (m_limitsOn.load())
            target = std::clamp(target, m_lowerLimit.load(), m_upperLimit.load());
        const double offset = m_correctionOffset.load();
        // Lands on a whole motor step as a real stand would: with step size 0.05 and no offset,
        // 10.03 becomes step 201, position 10.05.
        if (m_stepSize > 0.0)
            storeHardwarePosition(std::floor((target + offset) / m_stepSize + 0.5) * m_stepSize -
                                  offset);
        else
            storeHardwarePosition(target);
        if (notify)
            NotifyPosition(false);
        return true;
    }
    if (!accessible())
        return false;
    // A pending stop drops the move but returns true. A caller that needs to know must test
    // m_stopRequested itself, as MoveToPosCorr does.
    if (m_stopRequested.load())
        return true;
    bool moved = false;
    if (!waitUntilIdle()) {
        ReportErrorId(ids::kTimeOut);
    } else if (m_command->MoveFoc(motorTargetOf(target))) {
        // Holds the target as soon as the stand has accepted the move, not when it arrives. Later
        // readings from the stand replace it.
        storeHardwarePosition(target);
        moved = true;
    }
    if (!moved)
        ReportErrorId(kMoveErrorId);
    // During a running section no position event is fired from here.
    if (!m_zSectRunning.load() && notify)
        NotifyPosition(false);
    return moved;
}

// Reaches the target from below in three moves. With refraction 1 and step size 0.05 the approach
// is 0.05 * 20 + 1 = 2, so target 100 is reached by way of 98 and 99.
bool CFocus::MoveToPosCorr(double target) {
    const double approach = m_refraction.load() * m_stepSize * 20.0 + 1.0;
    const double hardware = ReadPositionFromHW();
    // Update does nothing while m_pollingHeld is above 0, so polling stays out of the three moves
    // until this object goes out of scope.
    PollingHold hold(*this);
    bool first = true;
    if (hardware != target - approach) {
        first = MoveToPosition(target - approach, m_stopRequested.load());
        (void)WaitWhileMoving(50);
    }
    // The stop is tested before the result of the move, so a correction that was stopped counts as
    // success and not as an error.
    if (m_stopRequested.load())
        return true;
    if (!first)
        return false;
    const bool second = MoveToPosition(target - approach / 2.0, false);
    (void)WaitWhileMoving(50);
    if (m_stopRequested.load())
        return true;
    if (!second)
        return false;
    const bool third = stepMove(target);
    (void)WaitWhileMoving(50);
    return third;
}

bool CFocus::GoWithSpeed(double speed) {
    if (IsDummy())
        return true;
    if (!m_command)
        return false;
    bool result = false;
    // Speeds within 0.001 of zero, in either direction, mean stop.
    if (std::fabs(speed) > kNoSpeed) {
        result = m_command->GoFoc(speed);
        const bool indexed =
            m_hardwareType == hwtype::kFocusQuintelo || m_hardwareType == hwtype::kFocusFs;
        if (result && indexed) {
            double steps = 0.0;
            (void)m_command->GetFoc(steps);
            double position = hardwareOfSteps(steps);
            if (m_hardwareType == hwtype::kFocusFs) {
                // The drive needs a moment to get going. Up to 11 more readings are taken while it
                // is still within a tenth of the acceleration distance of m_workerTarget, so that
                // the time below is worked out from a moving drive.
                const double leave = 0.1 * m_command->CalcAccelerationDistance(speed);
                for (int read = 0; read < 11 && std::fabs(position - m_workerTarget.load()) < leave;
                     ++read) {
                    (void)m_command->GetFoc(steps);
                    position = hardwareOfSteps(steps);
                }
            }
            const double margin = m_hardwareType == hwtype::kFocusFs ? 70.0 : 50.0;
            const double start = m_startPosition.load();
            if (position < start) {
                // Sleeps until shortly before the section start. From 90 to 100 at speed 50 takes
                // 200 ms; less the margin of 70 that is a sleep of 130 ms, with an upper bound. If
                // no more than the margin is left, an overrun is reported but the method's result
                // does not change.
                const double ms = (start - position) / speed * 1000.0;
                if (ms > margin)
                    m_clock.sleepMilliseconds(
                        std::min(static_cast<std::int64_t>(ms - margin), kOnTheFlySleepMaxMs));
                else
                    ReportError("Overrun ZSectStart2");
            } else {
                ReportError("Overrun ZSectStart1");
            }
        }
    } else {
        // Only a running worker operation is stopped; a stop with nothing running must not
        // hold back the next move.
        if (m_workerBusy.load())
            m_stopRequested = true;
        // After the stop the position is read and reported once the drive stands still, so that
        // clients get the place where it really ended.
        result = m_command->StopFoc();
        (void)WaitWhileMoving(0);
        (void)ReadPosition(true);
        NotifyPosition(false);
        if (m_hardwareType == hwtype::kFocusFs) {
            (void)m_command->GoFoc(m_maxSpeed);
            (void)m_command->StopFoc();
        }
    }
    if (!result)
        ReportError("GoWithSpeed");
    return result;
}

bool CFocus::WorkPosition(bool work) {
    if (IsDummy()) {
        (void)MoveToPosition(work ? 0.0 : kLoadPosition, true);
        return true;
    }
    if (!m_command)
        return false;
    const std::int64_t start = m_clock.tickMilliseconds();
    for (;;) {
        std::int32_t answer = 0;
        if (!m_command->GetFocWorkPos(answer))
            return false;
        // Other answers mean that neither end position is reached, so the loop asks again every 50
        // ms until the time is up.
        if (answer == kWorkAnswer || answer == kLoadAnswer) {
            // Answer 1 with work true and answer 4 with work false both mean that the drive is
            // there already.
            const bool there = (answer == kWorkAnswer) == work;
            if (there)
                return true;
            if (!m_command->SetFocWorkPos(work)) {
                ReportError("WorkPosition");
                return false;
            }
            // True here means that the stand has accepted the command; the move itself is not
            // waited for.
            return true;
        }
        if (m_clock.tickMilliseconds() - start > kWorkPositionMs) {
            ReportError("WorkPosition");
            return false;
        }
        m_clock.sleepMilliseconds(kWorkPollMs);
    }
}

bool CFocus::GetFocWorkPos(std::int32_t& answer) {
    if (IsDummy()) {
        // The comparison is exact, so any other position, even -9999, counts as work position.
        answer = m_hardwarePosition.load() == kLoadPosition ? kLoadAnswer : kWorkAnswer;
        return true;
    }
    return m_command && m_command->GetFocWorkPos(answer);
}

bool CFocus::ZeroPosition() {
    if (!IsFsStand()) {
        platform::CriticalSectionLock lock(m_positionLock);
        // Forgetting the last report makes NotifyPosition fire even though the position has not
        // changed. The motor's own count is not touched on this kind of stand.
        m_lastReported = kNoPosition;
        NotifyPosition(false);
        return true;
    }
    if (!m_command)
        return false;
    // Done while the old position is still known. With the drive at 20, a mark at 30 is shifted by
    // -20 to 10 and so keeps its distance from the drive.
    if (IFocusStageMarks* stage = FindFocusStageMarks())
        stage->ShiftMarksZ(-m_hardwarePosition.load());
    if (IsDummy()) {
        storeHardwarePosition(0.0);
        m_commandedPosition = 0.0;
        NotifyPosition(false);
        return true;
    }
    platform::CriticalSectionLock lock(m_positionLock);
    bool result = true;
    if (accessible()) {
        if (!waitUntilIdle()) {
            ReportErrorId(ids::kTimeOut);
            result = false;
        } else if (!m_command->SetFoc(0.0)) {
            ReportError("ZeroPosition");
            result = false;
        }
    }
    m_commandedPosition = 0.0;
    (void)ReadPositionFromHW();
    NotifyPosition(false);
    return result;
}

bool CFocus::IsBusy() {
    // A section or move running on the worker is busy on every stand, the offline one included,
    // so that a client waits for it before its next step.
    if (m_workerBusy.load() || CurrentFocusFault() == FocusFault::Busy)
        return true;
    if (!accessible())
        return false;
    if (m_fineZControl.load())
        return true;
    // Both queries are needed, since the trapez flag stays 0 on a text-protocol stand and there
    // the motion mode alone shows a move.
    std::int32_t moving = 0;
    (void)m_command->ReadTrapezFlag(moving);
    std::this_thread::yield();
    std::int32_t mode = 0;
    (void)m_command->GetMode(mode, kFocusModeMotion);
    std::this_thread::yield();
    return moving != 0 || (mode & 1) != 0;
}

// ---- modes and limits ----

bool CFocus::SetFocusMode(std::int16_t mode, std::int16_t type) {
    // The flags are stored before the simulated stand returns, because MoveToPosition and Update
    // work from them. On a real stand they change even if the command then fails.
    if (type == kModeKnob)
        m_manualKnob = mode != 0;
    if (type == kFocusModeLimits)
        m_limitsOn = mode != 0;
    if (IsDummy())
        return true;
    if (!m_command)
        return false;
    ScopedUpdateSuspension holdUpdates;
    return m_command->SetMode(mode, type);
}

bool CFocus::GetFocusMode(std::int16_t& mode, std::int16_t type) {
    // The stored flag is filled in first: it is the answer of a simulated stand, and what the
    // caller is left with when the query fails. A successful query overwrites it.
    if (type == kModeKnob)
        mode = m_manualKnob.load() ? 1 : 0;
    if (type == kFocusModeLimits)
        mode = m_limitsOn.load() ? 1 : 0;
    if (IsDummy())
        return true;
    if (!m_command)
        return false;
    std::int32_t answer = 0;
    if (!m_command->GetMode(answer, type))
        return false;
    mode = static_cast<std::int16_t>(answer);
    return true;
}

// The stand answers in motor steps. If the query fails, the last known limit is returned.
double CFocus::GetUpperLimit() {
    if (IsDummy())
        return m_upperLimit.load();
    if (!m_command)
        return 0.0;
    std::int32_t steps = 0;
    if (m_command->GetUpperLimit(steps))
        m_upperLimit = steps * m_stepSize;
    return m_upperLimit.load();
}

double CFocus::GetLowerLimit() {
    if (IsDummy())
        return m_lowerLimit.load();
    if (!m_command)
        return 0.0;
    std::int32_t steps = 0;
    if (m_command->GetLowerLimit(steps))
        m_lowerLimit = steps * m_stepSize;
    return m_lowerLimit.load();
}

void CFocus::SetUpperLimit(double limit) {
    if (IsDummy()) {
        // Stored first, because the move below clamps to it. Lowering the limit to 150 with the
        // simulated drive at 200 takes the drive to 150.
        m_upperLimit = limit;
        if (ReadPosition(true) + m_zeroOffset.load() > limit)
            (void)MoveToPosition(limit, true);
        return;
    }
    // On a real stand m_upperLimit keeps its old value until GetUpperLimit reads the new one back.
    if (m_command && m_stepSize > 0.0)
        (void)m_command->SetUpperLimit(RoundHalfUpToInt32(limit / m_stepSize));
}

void CFocus::SetLowerLimit(double limit) {
    if (IsDummy()) {
        m_lowerLimit = limit;
        if (ReadPosition(true) + m_zeroOffset.load() < limit)
            (void)MoveToPosition(limit, true);
        return;
    }
    if (m_command && m_stepSize > 0.0)
        (void)m_command->SetLowerLimit(
            RoundHalfUpToInt32((ReadPosition(true) - limit) / m_stepSize));
}

double CFocus::CalcNearestSpeed(double speed) {
    // The direction is dropped, so callers get a speed without sign, and 0 while no command set is
    // bound.
    return m_command ? m_command->CalcNearestSpeed(std::fabs(speed)) : 0.0;
}

double CFocus::ReadStep() {
    return m_command ? m_command->GetStepSize() : 0.0;
}

void CFocus::SetRefractionCorr(double factor) {
    m_refraction = factor;
    // The fine drive gets the same factor, so that its part and the main position can still be
    // added.
    if (m_fineZ)
        m_fineZ->SetRefractionCorr(factor);
}

bool CFocus::GetConnectZdrToFocus() {
    // Asking can change the setting: without an accessible fine drive the connection is switched
    // off and stays off until it is set again.
    if (!m_fineZ || !m_fineZ->IsAccessible())
        m_connectZdr = false;
    return m_connectZdr.load();
}

void CFocus::SetConnectZdrToFocus(bool connect) {
    m_connectZdr = connect;
    (void)GetConnectZdrToFocus();
    (void)ReadPositionFromHW();
    // Connecting or disconnecting adds or removes the fine part, so the logical position can
    // change although no drive has moved.
    NotifyPosition(false);
}

// With init the present position becomes the reference for the new offset and nothing moves. Later
// calls change the offset and drive back to that reference, which shifts the motor while the
// reported position stays the same.
bool CFocus::CorrFocusPosition(double correction, bool init) {
    if (init) {
        m_correctionOffset = correction;
        Update();
        m_correctionReference = ReadPosition(true);
        return true;
    }
    // Read before the offset changes, since hardwareOfSteps subtracts it and the comparison with
    // the reference must use the old one.
    const double position = ReadPosition(true);
    // Changes below one step are skipped and not stored, so small ones add up. With step size 0.05
    // and offset 1.00, a call with 1.03 does nothing, but a later one with 1.06 is carried out.
    if (ReadStep() > std::fabs(m_correctionOffset.load() - correction))
        return true;
    m_correctionOffset = correction;
    if (std::fabs(position - m_correctionReference.load()) > 50.0) {
        ReportError("Focus correction not initialized");
        return false;
    }
    // The same position now needs another motor target. With reference 100, refraction 1 and step
    // size 0.05, raising the offset from 1 to 2 moves the motor from step 2020 to 2040.
    return MoveToPosCorr(m_correctionReference.load());
}

// ---- polling ----

void CFocus::Update() {
    if (!m_command || !IsInUpdateList() || IsDummy() || m_pollingHeld.load() > 0)
        return;
    {
        platform::CriticalSectionLock lock(m_updateLock);
        std::int32_t moving = 0;
        (void)m_command->ReadTrapezFlag(moving);
        // No position is read or reported while the trapez flag is set; the next call after the
        // move catches up.
        if (moving != 0)
            return;
        (void)ReadPositionFromHW();
        // With the knob enabled the user can turn the drive by hand, so the commanded position
        // follows the real one. Otherwise ReadPosition without a query would return a place the
        // drive has left.
        if (m_manualKnob.load())
            m_commandedPosition = m_hardwarePosition.load();
    }
    // Called after m_updateLock is released, so event handlers do not run under it. The argument
    // true lets the fine drive return to 0 when the main drive has been moved.
    NotifyPosition(true);
}

} // namespace mavik
