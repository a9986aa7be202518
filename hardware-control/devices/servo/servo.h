// One servo motor: a calibrated positioner whose moves run on a worker thread of its own.
#pragma once

#include <hardware-control/devices/servo/cmd_servo.h>
#include <hardware-control/devices/servo/servo_ole.h>

#include <hardware-control/core/device_roles.h>

#include <platform/base/clock.h>
#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace mavik {

class CFirmwareParametersColl;

// position = value x a1 + a0; value = (position - a0) / a1 rounded half away from zero (0
// when a1 is 0). Positions are kept inside the limits, values inside "Minimum Input" ..
// "Maximum Input". "Loose" (device values, signed) is the play: a target approached from the
// wrong side is first overshot by it, so that the motor always arrives from one side.
//
// Moves: WritePosition stores its target in a single pending slot and returns; the worker
// takes the slot and moves, so a series of puts faster than the motor collapses into one move
// to the last target. A move waits for the device to be idle before and after its set
// command, at most "Max Positioning Time" each; a time-out leaves the position where the
// device is, not at the target.
//
// States of a move: settled --WritePosition--> pending (m_pendingTarget set, not settled)
// --worker takes it--> moving --event--> settled; moving --time-out--> settled, timed out
// (IsBusy asks the device until it is idle) .
// Invariants:
//  1. m_pendingTarget is -1 or the last target asked for and not yet taken by the worker.
//  2. Every completed move fires two events (eEventServo): value 2 with the position (R8),
//     then value 1 with the device value (I4); a failed move fires none.
//  3. The worker runs only while the servo has a command set; Reboot and the destructor stop
//     it (cooperatively, 5 s at most) before the command set goes.
//
// Threads: automation calls on the user-interface thread store the target and start the
// worker; the worker alone moves the motor; the update thread polls manual servos. Shared
// values are atomic; events are built under the item lock; the worker is started and stopped
// under m_workerMutex.
class CServo : public CServoOle, public IBusyDevice {
public:
    // How long the worker rests between looks at the pending slot, and how often waits ask the
    // device.
    static constexpr std::int64_t kWorkerIdleMs = 50;
    static constexpr std::int64_t kBusyPollBeforeMs = 100;
    static constexpr std::int64_t kBusyPollAfterMs = 50;
    static constexpr std::int64_t kWorkerStopTimeoutMs = 5000;
    // The position of a servo that was never moved or read.
    static constexpr double kUnknownPosition = 1000000.0;

    explicit CServo(platform::Clock& clock);
    ~CServo() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    bool WriteValue(std::int32_t value) override;
    bool ReadValue(std::int32_t& value) override;
    std::int32_t ReadMaxValue() override { return m_maximumInput; }
    std::int32_t ReadMinValue() override { return m_minimumInput; }
    double ReadMaxPosition() override;
    double ReadMinPosition() override;
    std::int32_t ReadStatus() override;
    bool ReadPosition(double& position) override;
    // Refused (error "no Interface") when the servo has no command set.
    bool WritePosition(double position) override;
    bool ReadTargetValue(std::int32_t& value) override;
    bool IsBusy() override;
    double ReadUpperLimit() override { return m_upperLimit.load(); }
    double ReadLowerLimit() override { return m_lowerLimit.load(); }
    // In memory only: the table keeps its limits.
    void WriteUpperLimit(double limit) override { m_upperLimit = limit; }
    void WriteLowerLimit(double limit) override { m_lowerLimit = limit; }
    double ReadMotorIncrement() override;
    std::int32_t lPositionToValue(double position) override;
    bool WriteFirmwareOffset(std::int32_t offset) override;
    bool ReadFirmwareOffset(std::int32_t& offset) override;

    // Waits until the device is idle and reads its position.
    bool ReadPositionWhenIdle(double& position);

    // ---- for the families that drive a servo (collimators, pinholes) ----
    double PositionOfValue(std::int32_t value) const;
    // The move the worker runs, on the caller's thread.
    bool MoveNow(std::int32_t value);
    // The position of the value it stands at follows the new offset.
    void SetCalibrationOffset(double a0) {
        m_a0 = a0;
        m_position = PositionOfValue(m_value.load());
    }

    CCmdServo* GetCommandSet() const { return m_command.get(); }
    bool IsSettled() const { return m_settled.load(); }
    bool IsWorkerRunning();
    // The servo type of "ID Potential" ("ServoF" 1, "ServoKyr" 2, "ServoQuintelo" 3, else 0).
    static std::int32_t ServoTypeOf(const std::string& potential);

protected:
    // Stops the worker before the command set goes, and forgets a pending target.
    void ReleaseCommandSet() override;

private:
    enum class Wait { Idle, TimedOut, Stopped };

    void workerLoop(platform::StopToken& stop);
    bool move(std::int32_t target, platform::StopToken& stop);
    Wait waitWhileBusy(std::int64_t start, std::int64_t stepMs, platform::StopToken& stop);
    // waitWhileBusy after a set command: false when the move ends there (stopped, or timed out
    // and handled by moveTimedOut).
    bool waitForMotion(std::int64_t start, std::int64_t stepMs, platform::StopToken& stop,
                       std::int32_t startValue);
    // A wait that timed out: reported, and the position becomes the device's (or the one the
    // move started from when the device cannot say).
    void moveTimedOut(std::int32_t startValue);
    bool setValueClamped(std::int64_t value);
    double clampToLimits(double position) const;
    void fireEvent();
    void stopWorker();
    void findFirmwareParameter();

    platform::Clock& m_clock;
    platform::ComPtr<CCmdServo> m_command;
    platform::ComPtr<CFirmwareParametersColl> m_firmwareParameter;
    std::string m_firmwareParameterName;
    std::int32_t m_address = 0;
    std::int32_t m_maximumInput = 0;
    std::int32_t m_minimumInput = 0;
    std::int32_t m_defaultValue = 0;
    std::int32_t m_maxPositioningTime = 0;
    std::int32_t m_servoType = CCmdServo::kTypeNone;
    std::int32_t m_loose = 0;
    std::atomic<double> m_a0{0.0};
    std::atomic<double> m_a1{0.0};
    std::atomic<double> m_upperLimit{0.0};
    std::atomic<double> m_lowerLimit{0.0};

    std::atomic<double> m_position{kUnknownPosition};
    std::atomic<std::int32_t> m_value{0};
    std::atomic<std::int32_t> m_pendingTarget{-1};
    std::atomic<std::int32_t> m_lastTarget{0};
    std::atomic<bool> m_settled{true};
    std::atomic<bool> m_timedOut{false};

    std::mutex m_workerMutex;
    platform::WorkerThread m_worker{"servo"};
};

} // namespace mavik
