// Sample positioning of the correlation controller: the stage and the focus in the controller's
// coordinates (metres, the stage's Y axis reversed, zero at the lower limits the initialisation
// found), the calibration offsets added to every measurement position, the moves to a carrier
// position and the travel-time estimate between positions.
#pragma once

#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/correlation/fcs_controller_context.h>

#include <atomic>
#include <cstdint>

namespace mavik {

class FcsSampleCarrier;

// Invariant: the stage (focus) moves only once its initialisation found the lower limit, which
// sets its zero; reading the focus needs no initialisation.
//
// The offsets and zeros are guarded by the controller's lock; the initialised flags are atomics
// read without it.
//
// Threads: automation calls, the measurement, z-scan and initialisation workers.
class FcsSamplePositioning {
public:
    static constexpr double kStageReference = 0.05; // m

    // Takes the calibration offsets the system information holds (on a system with both the
    // scanning and the correlation unit).
    FcsSamplePositioning(FcsControllerContext& context, FcsSampleCarrier& carrier);

    // ---- stage ----
    bool ReadStagePosition(double& x, double& y);
    // Locks the drives first when they are not locked.
    bool MoveStage(double x, double y);
    // Waits up to 5 s for the stage to be idle; `unlock` frees the drives, else locks them.
    bool LockStageDrives(bool unlock);
    bool SetStageSpeedIndex(std::int32_t index);
    // -1 (reported) without an initialised stage.
    std::int32_t GetStageSpeedIndex();
    // The speed of index `index` in m/s; -1 without a stage.
    double GetStageSpeed(std::int32_t index);
    bool IsStageBusy();
    bool WaitStageIdle(std::int64_t timeoutMs);

    // ---- focus ----
    bool ReadFocusPosition(double& z);
    bool MoveFocus(double z);
    bool MoveFocusToLoadOrWork(bool work);
    bool IsFocusBusy();
    bool IsObjectiveRevolverInImmedPos();

    // ---- initialisation ----
    bool IsStageInitialized() const { return m_stageInitialized.load(); }
    bool IsFocusInitialized() const { return m_focusInitialized.load(); }
    // The lower limits found, in the devices' µm; they become the zeros.
    void SetStageLowerLimit(const IStageRole& stage, double x, double y);
    void SetFocusLowerLimit(double z);

    // ---- calibration offsets (m) ----
    // Stores all three (a zero too) in the system information; false when one was not stored.
    bool SetCalibrationOffset(double x, double y, double z);
    void GetCalibrationOffset(double& x, double& y, double& z);

    // ---- measurement positions ----
    // Position `position` of the carrier's settings plus the offsets.
    bool MoveToMeasurePosition(std::int32_t position);
    // The time from position n - 1 to n of the working carrier at the stage's speed (s).
    double TravelTime(std::int32_t n);
    // For a measurement that moves the stage: waits for it, keeps its position and speed, and
    // sets `moveSpeedIndex`.
    bool SaveStageForMove(double& x, double& y, std::int32_t& speedIndex,
                          std::int32_t moveSpeedIndex);
    bool RestoreStageAfterMove(double x, double y, std::int32_t speedIndex);

private:
    DeviceHandle<IStageRole> stageOrReport();
    DeviceHandle<IFocusRole> focusOrReport();
    // An initialised stage, or null with the failure reported.
    DeviceHandle<IStageRole> initialisedStage();
    void toDevice(double x, double y, double& dx, double& dy, IStageRole& stage);
    void fromDevice(double dx, double dy, double& x, double& y, IStageRole& stage);

    FcsControllerContext& m_context;
    FcsSampleCarrier& m_carrier;
    std::atomic<bool> m_stageInitialized{false};
    std::atomic<bool> m_focusInitialized{false};
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_offsetZ = 0.0;
    double m_stageZeroX = 0.0;
    double m_stageZeroY = 0.0;
    double m_focusZero = 0.0;
};

} // namespace mavik
