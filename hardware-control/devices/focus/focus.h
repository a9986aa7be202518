// One focus drive: the motorised z axis of the stand, with its position model, moves, limits,
// zero, refraction and offset corrections, the coupling of the fine z drive, the worker
// thread of its longer operations, z-sectioning and the lower end search.
#pragma once

#include <hardware-control/devices/focus/cmd_focus.h>
#include <hardware-control/devices/focus/focus_ole.h>
#include <hardware-control/devices/objective/revolver_focus.h>
#include <hardware-control/devices/stage/stage_neighbours.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/roles/focus_role.h>

#include <platform/sync/critical_section.h>
#include <platform/sync/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace mavik {

class CHighResFoc;

// Position model (µm):
//   hardware position = refraction factor x step size x motor steps - correction offset
//   logical position  = hardware position + s x fine z position (coupled drive; s = -1 when
//                       the objectives sit below the specimen, else +1)
//   client position   = logical position + zero offset
//
// Invariants:
//  1. The hardware position changes only by a position read of the stand, a move the stand
//     accepted (it then holds the target) or a simulated move.
//  2. A focus event (eEventFocus, value 1, R8 client position) is fired only when the logical
//     position differs from the last one fired; NotifyPosition builds it under the position
//     lock.
//  3. At most one worker operation runs at a time: m_workerBusy is claimed with one atomic
//     exchange by whoever starts one, and released by the worker when it ends.
//  4. The stop request is set only while a worker operation runs, so a stop with nothing
//     running never holds back later moves.
//
// States of the worker: idle (busy FALSE, ready TRUE) --a *Thread start--> busy --WorkerProc
// runs--> busy, not ready --operation ends--> idle. Z-section: idle --start--> running
// (steps) --finish--> idle. Fine z control: set by ZSectStartZdr / BeginZdrSection, cleared
// by ZSectFinishZdr / EndZdrSection.
//
// Threads: automation and Init on the user-interface thread; Update on the update thread;
// the worker; the scan and correlation controllers' threads (the synchronous variants). Every
// value shared between them is atomic; the motion lock keeps a step move whole, the position
// lock orders position events, the update lock serialises Update.
class CFocus : public CFocusOle,
               public IBusyDevice,
               public IStageFocus,
               public IRevolverFocus,
               public IFocusRole {
public:
    // Worker operations.
    enum Operation : std::int32_t {
        kOpZSectStart = 0,
        kOpZSectStep = 1,
        kOpZSectFinish = 2,
        kOpMove = 3,
        kOpMoveCorr = 4,
        kOpFindLowerEnd = 5,
        kOpFindUpperEnd = 6,
    };
    // Longest waits for the stand: for a running worker to end, for a move to end, for the
    // stand to be idle before a move, for the work or load position, and the longest sleep of
    // an on-the-fly start.
    static constexpr std::int64_t kWorkerStopMs = 5000;
    static constexpr std::int64_t kMoveEndMs = 5000;
    static constexpr std::int64_t kIdleWaitMs = 5000;
    static constexpr std::int64_t kWorkPositionMs = 60000;
    static constexpr std::int64_t kOnTheFlySleepMaxMs = 10000;
    static constexpr double kNoPosition = 1e200;

    explicit CFocus(std::int32_t hardwareType, platform::Clock& clock);
    ~CFocus() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    // Stops the focus, then re-reads the row and runs Init again.
    bool Reboot() override;
    std::int32_t GetHardwareType() const override { return CKyrObject::GetHardwareType(); }
    std::int32_t GetLastErrorCode() const override { return CKyrObject::GetLastErrorCode(); }

    // ---- drive ----
    bool MoveToPosition(double target, bool notify) override;
    bool MoveToPosCorr(double target) override;
    bool GoWithSpeed(double speed) override;
    bool WorkPosition(bool work) override;
    bool ZeroPosition() override;
    bool IsBusy() override;
    bool SetFocusMode(std::int16_t mode, std::int16_t type) override;
    bool GetFocusMode(std::int16_t& mode, std::int16_t type) override;
    double GetUpperLimit() override;
    double GetLowerLimit() override;
    void SetUpperLimit(double limit) override;
    void SetLowerLimit(double limit) override;
    double CalcNearestSpeed(double speed) override;
    double ReadPosition(bool fromHardware) override;
    double ReadStep() override;
    double GetRefractionCorr() override { return m_refraction.load(); }
    void SetRefractionCorr(double factor) override;
    bool GetConnectZdrToFocus() override;
    void SetConnectZdrToFocus(bool connect) override;
    std::int32_t ReadStepPosition() override { return m_stepPosition.load(); }
    double ReadMinStackStep() override { return m_minStackStep; }

    // ---- for the stage ----
    // The clients' zero offset: marks keep the hardware position, clients see it plus this.
    double GetUserOffset() override { return GetZeroOffset(); }
    // The hardware position as last read or moved to, without the fine z part.
    double ReadPositionWithoutFineZ() override { return m_hardwarePosition.load(); }
    // The stand's answer to the work position query (4 in the load position); a simulated
    // focus answers from its position.
    bool GetFocWorkPos(std::int32_t& answer) override;

    // ---- worker and z-sectioning ----
    bool IsZSectEnabled() override { return m_workerReady.load(); }
    bool IsZSectRunning() override;
    bool ZSectStartZdr(double offset, double step, double height) override;
    bool ZSectStepZdr() override;
    bool ZSectFinishZdr() override;
    bool ZSectStartThread(double offset, double step, double height) override;
    bool ZSectStepThread() override;
    bool ZSectFinishThread() override;
    bool MoveToPosCorrThread(double value, bool absolute) override;
    bool MoveToPositionThread(double target) override;
    std::int32_t GetZStepMode() override { return m_zStepMode.load(); }
    void SetZStepMode(std::int32_t mode) override { m_zStepMode = mode; }
    bool ZSectStartCorrSync(double offset, double step, double height, bool first) override;
    // The set-up time of the motion in ms; -1 without an accessible command set.
    std::int32_t ZSectStartOnTheFly(double offset, double step, double height, double speed,
                                    bool first) override;
    bool ZSectStartSync(double offset, double step, double height, bool first) override;
    bool ZSectStepSync() override;
    bool ZSectFinishSync() override;
    bool MoveToPosCorrSync(double value, bool absolute);
    // The fine z drive's own z-section takes over the focus (target: µm) and gives it back.
    bool BeginZdrSection(double target);
    bool EndZdrSection();

    // ---- end search ----
    bool FindEndPos(double& position, bool lower) override;
    bool FindLowerEndStart() override { return findEndStart(true); }
    bool FindUpperEndStart() override { return findEndStart(false); }
    void FindEndAbort() override;
    bool FindEndReady() override;
    bool FindLowerEndPos(double& position) override;
    bool FindUpperEndPos(double& position) override;
    bool FindLowerEndWait(double& position) { return findEndWait(position, true); }
    bool FindUpperEndWait(double& position) { return findEndWait(position, false); }

    // ---- what automation and the neighbours use ----
    // The focus position event; `checkFineZ` drops the fine z offset when the knob moved.
    void NotifyPosition(bool checkFineZ);
    double ReadPositionFromHW();
    bool WaitWhileMoving(std::int64_t ms);
    double GetZeroOffset() const { return m_zeroOffset.load(); }
    void SetZeroOffset(double offset) { m_zeroOffset = offset; }
    bool CorrFocusPosition(double correction, bool init);
    bool GetManualKnobFlag() const { return m_manualKnob.load(); }
    bool GetLimitsFlag() const { return m_limitsOn.load(); }
    double GetHardwarePosition() const { return m_hardwarePosition.load(); }
    double GetCommandedPosition() const { return m_commandedPosition.load(); }
    double GetZCorrection() const { return m_zCorrection.load(); }
    double GetSectionBase() const { return m_sectionBase.load(); }
    bool IsFineZControl() const { return m_fineZControl.load(); }
    bool IsWorkerBusy() const { return m_workerBusy.load(); }
    CCmdFocus* GetCommandSet() const { return m_command.get(); }
    CHighResFoc* GetFineZ() const { return m_fineZ.get(); }

protected:
    void ReleaseCommandSet() override;

private:
    // ---- position model ----
    double hardwareOfSteps(double steps) const;
    double motorTargetOf(double target) const;
    double fineZPart() const;
    double logicalPosition() const;
    // The one way the hardware position changes (invariant 1); the device-state observer is told
    // of the logical position it makes.
    void storeHardwarePosition(double position);
    bool accessible() const { return m_command && m_command->IsAccessible(); }
    // Waits (bounded) until the stand reports no move in progress; false on time-out.
    bool waitUntilIdle();
    bool createCommandSet(ILinkOperations& link);
    bool initStand();

    // ---- worker ----
    // Claims the worker and starts `operation` on it; false when busy or it cannot start.
    bool startWorker(Operation operation);
    void workerProc();
    void runOperation(Operation operation);
    // A section step or finish on the worker, or in the caller's thread.
    bool startSectionWorker(Operation operation);
    bool runSync(Operation operation);
    void stopWorker();
    bool fineZControlWithoutSection() const {
        return m_fineZControl.load() && !m_fineZSection.load();
    }
    bool runZSectStart();
    bool runZSectStep();
    bool runZSectFinish();
    bool stepMove(double target);
    bool correctedStep(double target);
    void establishStart(double offset, bool first);

    // ---- end search ----
    bool findEndStart(bool lower);
    bool findEndWait(double& position, bool lower);
    void fireFocusEvent(std::int32_t value, const platform::Variant& data);

    platform::Clock& m_clock;
    platform::ComPtr<CCmdFocus> m_command;
    platform::ComPtr<CHighResFoc> m_fineZ;
    const FocusSpeedTable* m_speedTable = &FocusSpeedTable::Default();

    // From the row (user-interface thread).
    double m_stepSize = 0.0;
    double m_speed = 0.0;
    std::int32_t m_motorAcceleration = 0;
    std::int32_t m_motorPolarity = 0;
    std::int32_t m_motorGain = 0;
    std::int32_t m_motorZero = 0;
    double m_minSpeed = 0.0;
    std::int32_t m_address = 0;
    double m_minStackStep = 0.1;
    // Set by Init.
    std::uint16_t m_sampleTimer = 0;
    double m_timeUnit = 0.0;
    double m_maxSpeed = 0.0;

    std::atomic<double> m_hardwarePosition{0.0};
    std::atomic<std::int32_t> m_stepPosition{0};
    std::atomic<double> m_commandedPosition{0.0};
    std::atomic<double> m_lastReported{kNoPosition};
    std::atomic<double> m_previousHardware{kNoPosition};
    std::atomic<double> m_upperLimit{0.0};
    std::atomic<double> m_lowerLimit{0.0};
    std::atomic<double> m_refraction{1.0};
    std::atomic<double> m_correctionOffset{0.0};
    std::atomic<double> m_correctionReference{10000.0};
    std::atomic<double> m_zeroOffset{0.0};
    std::atomic<std::int32_t> m_zStepMode{3};
    std::atomic<double> m_zCorrection{0.0};
    std::atomic<bool> m_manualKnob{false};
    std::atomic<bool> m_limitsOn{true};
    std::atomic<bool> m_connectZdr{true};
    // Polling of this item is held off while a move or a section start approaches its target.
    std::atomic<int> m_pollingHeld{0};

    std::atomic<bool> m_zSectRunning{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<double> m_sectionOffset{0.0};
    std::atomic<double> m_sectionStep{0.0};
    std::atomic<double> m_sectionHeight{0.0};
    std::atomic<double> m_referencePosition{0.0};
    std::atomic<double> m_startPosition{0.0};
    std::atomic<double> m_savedReference{0.0};
    std::atomic<double> m_savedStart{0.0};
    std::atomic<double> m_sectionBase{0.0};
    std::atomic<bool> m_workerBusy{false};
    std::atomic<bool> m_workerReady{true};
    std::atomic<std::int32_t> m_workerOperation{0};
    std::atomic<double> m_workerTarget{0.0};
    std::atomic<bool> m_fineZSection{false};
    std::atomic<bool> m_fineZControl{false};
    std::atomic<double> m_savedPosition{0.0};

    platform::CriticalSection m_motionLock;
    platform::CriticalSection m_positionLock;
    platform::CriticalSection m_updateLock;
    std::mutex m_workerMutex;
    platform::WorkerThread m_worker{"focus"};

    friend class PollingHold;
};

// Holds polling of a focus item off for its lifetime (a move that a read of the knob must
// not interrupt).
class PollingHold {
public:
    explicit PollingHold(CFocus& focus) : m_focus(focus) { ++m_focus.m_pollingHeld; }
    ~PollingHold() { --m_focus.m_pollingHeld; }
    PollingHold(const PollingHold&) = delete;
    PollingHold& operator=(const PollingHold&) = delete;

private:
    CFocus& m_focus;
};

} // namespace mavik
