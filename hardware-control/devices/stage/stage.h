// One motorised xy stage: positions in micrometres turned into controller steps, moves run by a
// thread of its own with one correction pass, speeds, limits, modes and position events.
#pragma once

#include <hardware-control/devices/stage/cmd_stage.h>
#include <hardware-control/devices/stage/stage_ole.h>

#include <hardware-control/core/roles/stage_role.h>

#include <platform/base/clock.h>
#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

namespace mavik {

class IStageFineZ;
class IStageFocus;

// Coordinates: raw position = direction x step size x step count; user position = raw + user
// offset. The controller is chosen by the link's kind: CAN (CCmdStagePvx28) or serial
// (CCmdStagePvx26).
//
// Moves: MoveToPositionThread turns the raw targets into steps and leaves each one that differs
// from the last target sent in the pending slot of its axis (a newer target replaces one not yet
// taken; a target equal to the last one sent empties the slot); the move thread takes the slots,
// sends the targets, waits for the stage to stop, and corrects each axis once: x by once its
// error, y by twice its error. A controller without a busy query (serial) is taken to be moving
// for the travel time that the distance and the selected speed give, bounded by the speed's
// stop time-out.
//
// States of the move thread: absent --first move--> idle (10 ms cycles) --pending target-->
// moving (m_moving) --slots empty and corrected--> idle; Init, Reboot and the destructor stop it
// (cooperatively, at most the current speed's time-out) before the command set goes.
// Invariants:
//  1. A pending slot is kNoTarget or a step target not yet taken by the thread.
//  2. The cached raw position and the counts it came from change together, under the item lock.
//  3. Position events carry user coordinates; an axis fires only when its raw position changed
//     since its last event, unless forced.
//
// Threads: automation calls on the user-interface thread; Update on the update thread; the move
// thread. Shared values are atomic or under the item lock.
class CStage : public CStageOle, public IStageRole {
public:
    static constexpr std::int32_t kNoTarget = std::numeric_limits<std::int32_t>::max();
    // The travel in steps: both controllers carry a target in 24 bits of two's complement, so
    // a count beyond would arrive as another position.
    static constexpr std::int32_t kNearestStep = -0x800000;
    static constexpr std::int32_t kFarthestStep = 0x7FFFFF;
    static constexpr double kDefaultLimit = 50000.0;
    static constexpr double kUnfired = 1e200;
    static constexpr std::int64_t kMoveCycleMs = 10;
    static constexpr std::int64_t kStopPollMs = 50;
    // Stop time-outs of speed 0, 1 and 2.
    static constexpr std::int64_t kStopTimeoutMs[3] = {300000, 30000, 10000};
    // Added to the computed travel time of a controller without a busy query.
    static constexpr std::int64_t kSettleMs = 200;

    explicit CStage(platform::Clock& clock);
    ~CStage() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    bool GetStagePosition(double& x, double& y) override;
    bool GetStagePositionfromMemory(double& x, double& y) override;
    bool MoveToPosXY(std::int32_t steps, bool xAxis) override;
    bool WaitForStop() override;
    bool ZeroPosition() override;
    bool GetStageMode(std::int16_t& mode, std::int32_t code) override;
    bool SetStageMode(std::int32_t mode, std::int32_t code) override;
    bool IsBusy() override;
    // Refuses (FALSE, nothing stored) targets that are no number or lie beyond the travel.
    bool MoveToPositionThread(double x, double y) override;
    // The step counts of a raw target; false when either is no number or beyond the travel.
    bool TargetSteps(double x, double y, std::int32_t& xSteps, std::int32_t& ySteps) const;
    bool SetMotorSpeedIndex(std::int32_t index) override;
    std::int32_t GetMotorSpeedIndex() override { return m_speedIndex.load(); }
    double GetMotorSpeed(std::int32_t index) override;
    bool GetUpperLimit(std::int32_t axis, double& value) override;
    bool GetLowerLimit(std::int32_t axis, double& value) override;
    bool SetUpperLimit(std::int32_t axis, double value) override;
    bool SetLowerLimit(std::int32_t axis, double value) override;
    void SetZdrNull() override;
    bool FindLowerLimit(std::int32_t& x, std::int32_t& y) override;
    void AbortFindLimit() override;
    bool bFindLowerLimitRawCoords(double* x, double* y) override;
    void SendMarkEvent() override;
    virtual bool IsMoving();

    // Caps the three speed words at the smaller of the two axis words, and at 127.
    void LimitMotorSpeeds(std::uint16_t xWord, std::uint16_t yWord);
    std::uint16_t GetSpeedWord(std::int32_t index) const { return m_speedWords[index]; }
    std::int32_t DirectionX() const override { return m_xDirection; }
    std::int32_t DirectionY() const override { return m_yDirection; }
    std::int32_t GetLastErrorCode() const override { return CKyrObject::GetLastErrorCode(); }
    CCmdStage* GetCommandSet() const { return m_command.get(); }
    bool IsMoveThreadRunning();

protected:
    void ReleaseCommandSet() override;
    IStageFocus* FocusDrive() override { return m_focus; }

private:
    std::int64_t stopTimeoutMs() const;
    bool accessible() const { return m_command && m_command->IsAccessible(); }
    void moveLoop(platform::StopToken& stop);
    // WaitForStop that ends early (false) when the move thread is asked to stop.
    bool waitForStop(platform::StopToken* stop);
    bool readCounts(std::int32_t& x, std::int32_t& y);
    void storeRawPosition(double x, double y);
    void rawPosition(double& x, double& y);
    // The travel of a controller that cannot say when it stopped.
    void noteTravel(std::int32_t steps, bool xAxis);
    bool travelling() const;
    void sendPositionEvents(bool force, bool nullEvent);
    void checkFineZWindow(double rawX);
    void sendModeEvent();
    void stopMoveThread();
    void findNeighbours();

    platform::Clock& m_clock;
    platform::ComPtr<CCmdStage> m_command;
    platform::ComPtr<CKyrObject> m_fineZObject;
    IStageFineZ* m_fineZ = nullptr;
    platform::ComPtr<CKyrObject> m_focusObject;
    IStageFocus* m_focus = nullptr;

    // From the row.
    double m_xStepSize = 0.0;
    double m_yStepSize = 0.0;
    std::int32_t m_xDirection = 1;
    std::int32_t m_yDirection = 1;
    double m_xSpeed = 0.0;
    double m_ySpeed = 0.0;
    double m_minXSpeed = 0.0;
    double m_minYSpeed = 0.0;
    double m_maxXSpeed = 0.0;
    double m_maxYSpeed = 0.0;
    double m_speeds[3] = {};
    std::int32_t m_xAcceleration = 0;
    std::int32_t m_yAcceleration = 0;
    std::int32_t m_xGain = 0;
    std::int32_t m_yGain = 0;
    std::int32_t m_xZero = 0;
    std::int32_t m_yZero = 0;
    std::int32_t m_xPole = 0;
    std::int32_t m_yPole = 0;
    double m_frequency = 0.0;
    bool m_manual = false;

    double m_xTick = 0.0;
    double m_yTick = 0.0;
    std::uint16_t m_speedWords[3] = {};
    std::atomic<std::int32_t> m_speedIndex{1};

    // Under the item lock.
    double m_rawX = 0.0;
    double m_rawY = 0.0;
    double m_lastFiredX = kUnfired;
    double m_lastFiredY = kUnfired;

    double m_lowerLimitX = -kDefaultLimit;
    double m_lowerLimitY = -kDefaultLimit;
    double m_upperLimitX = kDefaultLimit;
    double m_upperLimitY = kDefaultLimit;
    std::atomic<double> m_fineZNullX{0.0};
    std::atomic<std::int16_t> m_offlineMode{1};

    std::atomic<std::int32_t> m_pendingX{kNoTarget};
    std::atomic<std::int32_t> m_pendingY{kNoTarget};
    std::atomic<bool> m_moving{false};
    std::atomic<bool> m_searching{false};
    std::atomic<std::int64_t> m_travelEnd{0};

    std::mutex m_workerMutex;
    platform::WorkerThread m_worker{"stage"};
};

} // namespace mavik
