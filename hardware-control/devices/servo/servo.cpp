// One servo motor.
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>
#include <hardware-control/devices/firmware_parameter/update_suspension.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
constexpr const char* kServoSubaddress = "Control Subaddress";
constexpr const char* kServoMaximumInput = "Maximum Input";
constexpr const char* kServoMinimumInput = "Minimum Input";
constexpr const char* kDefaultValue = "Default Value";
constexpr const char* kMaxPositioningTime = "Max Positioning Time";
constexpr const char* kServoControlManual = "Control Manual";
constexpr const char* kPotential = "ID Potential";
constexpr const char* kServoUpperLimit = "UpperLimit";
constexpr const char* kServoLowerLimit = "LowerLimit";
constexpr const char* kServoA0 = "a0";
constexpr const char* kServoA1 = "a1";
constexpr const char* kLoose = "Loose";
constexpr const char* kFirmwareOffset = "Control FirmwareOffset";

constexpr std::uint32_t kUpdateErrorId = 232;
constexpr std::uint32_t kServoMoveErrorId = 240;
constexpr std::int32_t kNoTarget = -1;
// A put this close to where a settled servo stands moves nothing.
constexpr double kSamePosition = 1e-6;

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
} // namespace

CServo::CServo(platform::Clock& clock) : CServoOle("CServo"), m_clock(clock) {
    m_hardwareType = hwtype::kServo;
    ReadFieldsData();
}

CServo::~CServo() {
    LeaveUpdateList();
    stopWorker();
}

std::int32_t CServo::ServoTypeOf(const std::string& potential) {
    if (potential == "ServoF")
        return CCmdServo::kTypeF;
    if (potential == "ServoKyr")
        return CCmdServo::kTypeKyr;
    if (potential == "ServoQuintelo")
        return CCmdServo::kTypeQuintelo;
    return CCmdServo::kTypeNone;
}

void CServo::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    m_address = ReadDecimalTextField(kServoSubaddress);
    ReadLongField(m_maximumInput, kServoMaximumInput);
    ReadLongField(m_minimumInput, kServoMinimumInput);
    ReadLongField(m_defaultValue, kDefaultValue);
    m_value = m_defaultValue;
    ReadLongField(m_maxPositioningTime, kMaxPositioningTime);
    ReadBoolField(m_manual, kServoControlManual);
    std::string potential;
    ReadStringField(potential, kPotential);
    m_servoType = ServoTypeOf(potential);
    double number = 0.0;
    ReadDoubleField(number, kServoUpperLimit);
    m_upperLimit = number;
    ReadDoubleField(number, kServoLowerLimit);
    m_lowerLimit = number;
    ReadDoubleField(number, kServoA0);
    m_a0 = number;
    ReadDoubleField(number, kServoA1);
    m_a1 = number;
    if (number == 0.0)
        ReportError("A1 == 0");
    ReadLongField(m_loose, kLoose);
    ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
    m_firmwareParameterName.clear();
    if (IsVeltanLaserModule())
        ReadStringField(m_firmwareParameterName, kFirmwareOffset);
}

void CServo::findFirmwareParameter() {
    m_firmwareParameter = nullptr;
    if (m_firmwareParameterName.empty())
        return;
    m_firmwareParameter = dynamic_cast<CFirmwareParametersColl*>(
        FindDevice(CFirmwareParametersColl::kTable, m_firmwareParameterName));
}

bool CServo::Init() {
    const CanBinding binding = BindCanCommandSet<CCmdServoCan>(
        m_command, m_address, SubBusDelayMilliseconds(), [this](CCmdServoCan& command) {
            command.SetServoType(m_servoType);
            findFirmwareParameter();
        });
    if (binding != CanBinding::Connected)
        return false;
    bool result = true;
    if (!IsDummy()) {
        std::int32_t positions = 0;
        (void)m_command->ReadServo(CCmdServo::kPositions, positions);
        if (positions != m_maximumInput) {
            m_statusText = platform::formatC(
                "Has %lu Positions, should be %lu",
                static_cast<unsigned long>(static_cast<std::uint32_t>(positions)),
                static_cast<unsigned long>(static_cast<std::uint32_t>(m_maximumInput)));
            m_statusCode = eStatusCodeWrongPositions;
            ReportError(m_statusText);
            SetLastErrorCode(eErrorCodeWrongPositions);
            result = false;
        }
    }
    (void)WriteValue(m_defaultValue);
    if (m_manual)
        (void)AddToUpdateList();
    return result;
}

void CServo::ReleaseCommandSet() {
    stopWorker();
    m_command = nullptr;
    m_pendingTarget = kNoTarget;
    m_timedOut = false;
}

void CServo::stopWorker() {
    std::lock_guard lock(m_workerMutex);
    // A worker that does not end in time is reported by the worker thread itself.
    (void)m_worker.stopAndJoin(kWorkerStopTimeoutMs);
}

bool CServo::IsWorkerRunning() {
    std::lock_guard lock(m_workerMutex);
    return m_worker.isRunning();
}

// ---- calibration ----

double CServo::PositionOfValue(std::int32_t value) const {
    return value * m_a1.load() + m_a0.load();
}

std::int32_t CServo::lPositionToValue(double position) {
    const double a1 = m_a1.load();
    if (a1 == 0.0)
        return 0;
    const double value = std::round((position - m_a0.load()) / a1);
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp<double>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double CServo::clampToLimits(double position) const {
    position = std::max(position, m_lowerLimit.load());
    return std::min(position, m_upperLimit.load());
}

double CServo::ReadMaxPosition() {
    return PositionOfValue(m_a1.load() > 0.0 ? m_maximumInput : m_minimumInput);
}

double CServo::ReadMinPosition() {
    return PositionOfValue(m_a1.load() > 0.0 ? m_minimumInput : m_maximumInput);
}

double CServo::ReadMotorIncrement() {
    return std::fabs(m_a1.load());
}

// ---- reads ----

bool CServo::ReadValue(std::int32_t& value) {
    bool read = false;
    if (m_command) {
        std::int32_t device = m_value.load();
        read = m_command->ReadServo(CCmdServo::kValue, device);
        if (read)
            m_value = device;
    }
    value = m_value.load();
    return read;
}

std::int32_t CServo::ReadStatus() {
    std::int32_t status = 0;
    if (!m_command || !m_command->ReadServo(CCmdServo::kStatus, status))
        return -1;
    return status;
}

bool CServo::ReadPosition(double& position) {
    position = m_position.load();
    return true;
}

bool CServo::ReadTargetValue(std::int32_t& value) {
    value = m_lastTarget.load();
    return true;
}

bool CServo::IsBusy() {
    if (IsDummy())
        return false;
    if (!m_command) {
        PostErrorId(ids::kNoInterface);
        return false;
    }
    if (m_timedOut.load()) {
        if (m_command->IsBusy())
            return true;
        m_timedOut = false;
    }
    return m_pendingTarget.load() != kNoTarget || !m_settled.load();
}

bool CServo::ReadPositionWhenIdle(double& position) {
    position = m_position.load();
    if (!m_command)
        return false;
    const std::int64_t start = m_clock.tickMilliseconds();
    while (m_command->IsBusy()) {
        m_clock.sleepMilliseconds(kBusyPollAfterMs);
        if (m_clock.tickMilliseconds() - start > m_maxPositioningTime) {
            ReportErrorId(ids::kTimeOut);
            m_timedOut = true;
            position = m_position.load();
            return false;
        }
    }
    m_timedOut = false;
    std::int32_t value = 0;
    if (!ReadValue(value))
        return false;
    m_position = PositionOfValue(value);
    position = m_position.load();
    return true;
}

// ---- moves ----

bool CServo::WriteValue(std::int32_t value) {
    return WritePosition(PositionOfValue(value));
}

bool CServo::WritePosition(double position) {
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    position = clampToLimits(position);
    if (m_settled.load() && std::fabs(m_position.load() - position) < kSamePosition)
        return true;
    const std::int32_t target = lPositionToValue(position);
    m_settled = false;
    m_pendingTarget.exchange(target);
    m_lastTarget = target;
    {
        std::lock_guard lock(m_workerMutex);
        if (!m_worker.isRunning()) {
            if (platform::Status started =
                    m_worker.start([this](platform::StopToken& stop) { workerLoop(stop); });
                !started) {
                ReportError(started.message());
                return false;
            }
        }
    }
    // A polled servo learns its position from the device.
    if (!IsInUpdateList())
        m_position = position;
    // A dummy stands at its target at once (it is never busy); a real servo is told of where its
    // move ends.
    if (IsDummy())
        NotifyServoMoved(GetName(), target, position);
    return true;
}

bool CServo::MoveNow(std::int32_t value) {
    platform::StopToken unstoppable;
    return move(value, unstoppable);
}

void CServo::workerLoop(platform::StopToken& stop) {
    while (!stop.stopRequested()) {
        // Unsettled before the target leaves the pending slot: IsBusy never sees neither a
        // pending target nor a move between the two. Only this loop empties the slot.
        if (m_pendingTarget.load() != kNoTarget) {
            m_settled = false;
            const std::int32_t target = m_pendingTarget.exchange(kNoTarget);
            if (target != kNoTarget)
                (void)move(target, stop);
        }
        if (stop.waitForStop(kWorkerIdleMs))
            break;
    }
}

CServo::Wait CServo::waitWhileBusy(std::int64_t start, std::int64_t stepMs,
                                   platform::StopToken& stop) {
    while (m_command->IsBusy()) {
        if (stop.stopRequested())
            return Wait::Stopped;
        m_clock.sleepMilliseconds(stepMs);
        if (m_clock.tickMilliseconds() - start > m_maxPositioningTime)
            return Wait::TimedOut;
    }
    return Wait::Idle;
}

void CServo::moveTimedOut(std::int32_t startValue) {
    PostErrorId(ids::kTimeOut);
    m_timedOut = true;
    std::int32_t value = startValue;
    if (!ReadValue(value))
        value = startValue;
    m_position = PositionOfValue(value);
    // The move is over; IsBusy now asks the device until it is idle.
    m_settled = true;
}

bool CServo::setValueClamped(std::int64_t value) {
    const double position = clampToLimits(PositionOfValue(clampToInt32(value)));
    std::int32_t device = lPositionToValue(position);
    if (!m_command)
        return true;
    device = std::max(device, 0);
    device = std::min(device, m_maximumInput);
    device = std::max(device, m_minimumInput);
    const bool set = m_command->SetServo(device);
    if (set)
        m_value = device;
    m_position = PositionOfValue(m_value.load());
    return set;
}

bool CServo::move(std::int32_t target, platform::StopToken& stop) {
    std::int32_t start = m_value.load();
    (void)ReadValue(start);
    if (start == target) {
        fireEvent();
        return true;
    }
    m_settled = false;
    if (!m_command)
        return false;

    std::int64_t clock = m_clock.tickMilliseconds();
    switch (waitWhileBusy(clock, kBusyPollBeforeMs, stop)) {
    case Wait::Idle:
        break;
    case Wait::Stopped:
        return false;
    case Wait::TimedOut: {
        std::string errorByte;
        (void)m_command->ReadErrorByte(&errorByte, true);
        moveTimedOut(start);
        return false;
    }
    }
    m_timedOut = false;

    // Approached from the wrong side (or standing still on it): overshoot by the play first.
    const bool wrongSide =
        m_loose != 0 && (m_loose > 0 ? 1 : -1) * (static_cast<std::int64_t>(start) - target) <= 0;
    if (wrongSide) {
        if (!setValueClamped(static_cast<std::int64_t>(target) + m_loose))
            PostErrorId(kServoMoveErrorId);
        clock = m_clock.tickMilliseconds();
        if (!waitForMotion(clock, kBusyPollBeforeMs, stop, start))
            return false;
    }
    if (!setValueClamped(target))
        PostErrorId(kServoMoveErrorId);
    if (!waitForMotion(clock, kBusyPollAfterMs, stop, start))
        return false;
    fireEvent();
    return true;
}

bool CServo::waitForMotion(std::int64_t start, std::int64_t stepMs, platform::StopToken& stop,
                           std::int32_t startValue) {
    switch (waitWhileBusy(start, stepMs, stop)) {
    case Wait::Idle:
        m_timedOut = false;
        return true;
    case Wait::Stopped:
        return false;
    case Wait::TimedOut:
        moveTimedOut(startValue);
        return false;
    }
    return false;
}

// ---- polling, events, firmware offset ----

void CServo::Update() {
    if (!m_command || !IsInUpdateList() || !m_command->IsChanged())
        return;
    double position = 0.0;
    if (!ReadPositionWhenIdle(position))
        PostErrorId(kUpdateErrorId);
    fireEvent();
}

void CServo::fireEvent() {
    platform::CriticalSectionLock lock(m_itemLock);
    (void)FireItemEvent(eEventServo, 2, platform::Variant(m_position.load()));
    (void)FireItemEvent(eEventServo, 1, platform::Variant(m_value.load()));
    // A dummy's worker may still be on an older target: its puts tell where it stands.
    if (!IsDummy())
        NotifyServoMoved(GetName(), m_value.load(), m_position.load());
    // Settled only once the events are filed and the move told of, so whoever sees it settled
    // finds them.
    m_settled = true;
}

bool CServo::WriteFirmwareOffset(std::int32_t offset) {
    if (!m_firmwareParameter || !CurrentRoot() || !m_command)
        return false;
    ScopedUpdateSuspension holdUpdates;
    const bool written = m_firmwareParameter->WriteValue(offset);
    (void)m_command->Reset();
    return written;
}

bool CServo::ReadFirmwareOffset(std::int32_t& offset) {
    offset = 0;
    if (!m_firmwareParameter || !CurrentRoot())
        return false;
    ScopedUpdateSuspension holdUpdates;
    return m_firmwareParameter->ReadValue(offset);
}

} // namespace mavik
