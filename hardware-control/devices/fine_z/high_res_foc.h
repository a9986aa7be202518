// One fine z drive: a piezo z drive on the stage moved by the signal processor's 12-bit
// output, scaled by the stage's x position (calibration) and a zoom register, which serves
// fine focusing and z-sections finer than the focus drive can step.
#pragma once

#include <hardware-control/devices/fine_z/cmd_zdr400.h>
#include <hardware-control/devices/fine_z/high_res_foc_ole.h>
#include <hardware-control/devices/stage/stage_neighbours.h>

#include <hardware-control/core/roles/fine_z_role.h>

#include <atomic>
#include <cstdint>

namespace mavik {

class CFocus;

// Quantities (µm unless said otherwise):
//   step per count = (upper - lower) x calibration factor / 4095 / correction geometry
//                    x refraction correction            (one output count at full zoom)
//   read step      = step per count x (register 2 / 4095 with zoom, else 1)
//   position       = read step x counts, counts = 2047 - output value
//   calibration factor = (stage base + calibration - stage null) / (stage null + stage base)
//
// Invariants:
//  1. Events (eEventZdr) report a position, calibration or step only when it differs from
//     the last one reported; they are built under the item lock, and the focus drive's own
//     position event follows outside it (the focus may call back into this drive).
//  2. While a section runs the drive is not polled.
//
// Threads: user-interface thread (automation, Init), the stage's move thread and the update
// thread (calibration), the scan thread (sections). Shared values are atomic.
class CHighResFoc : public CHighResFocOle, public IStageFineZ, public IFineZRole {
public:
    static constexpr const char* kItemName = "ZDR";
    static constexpr double kNotFired = 1e200;

    CHighResFoc();
    ~CHighResFoc() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override { return RebootFromRow(); }

    bool IsZSectActive() override { return m_sectionRunning.load(); }
    bool IsBusy() override { return false; }
    bool ZSectStart(double position, double step, double height) override;
    bool ZSectStep() override;
    bool ZSectFinish() override;
    bool MoveToPosition(double position) override;
    bool PriorityPosition(std::int32_t index) override;
    double ReadPosition() override;
    double ReadStep(bool zoom) override;
    double GetStep() override { return m_step.load(); }
    bool SetStep(double step) override;
    double MinPosition() override { return m_calibrationFactor.load() * m_linearLower; }
    double MaxPosition() override { return m_calibrationFactor.load() * m_linearUpper; }
    double MinCalibrate() override { return m_minCalibration; }
    double MaxCalibrate() override { return m_maxCalibration; }
    bool IsManuellCalibratable() override;
    bool RealizeFocusZdrLeveling() override;
    double GetCalibrate() override { return m_calibration.load(); }
    double MaxRange() override { return m_command ? LinearRange() : 0.0; }
    bool GetZdrBorders(double* lower, double* upper) override;
    bool GetZdrBorders(double& lower, double& upper) override {
        return GetZdrBorders(&lower, &upper);
    }
    bool SetCalibrateFromStage(double millimetres) override;
    void SetStageNull(double millimetres) override { m_stageNull = millimetres; }

    double LinearRange() const {
        return (m_linearUpper - m_linearLower) * m_calibrationFactor.load();
    }
    // Usable: a command set that is accessible, or any command set while simulated.
    bool IsAccessible() const;
    void SetRefractionCorr(double factor);
    // Whether a stack of `slices` planes `step` apart fits the output, with the counts per
    // plane and the zoom register value that make the step.
    bool ComputeSectionStep(double step, std::int32_t slices, std::int32_t& count,
                            std::int32_t& zoom) override;
    // The focus drive introduces itself when it binds (it boots after this drive).
    void AttachFocus(CFocus* focus);

    double StepPerCount() const;
    std::int32_t GetSectionCount() const { return m_sectionCount.load(); }
    double GetCalibrationFactor() const { return m_calibrationFactor.load(); }
    CCmdZdr400* GetCommandSet() const { return m_command.get(); }

protected:
    void ReleaseCommandSet() override;

private:
    void sendZdrEvents(bool outOfRange);
    CFocus* focus();
    std::int32_t currentZoomRegister() const;

    platform::ComPtr<CCmdZdr400> m_command;
    platform::ComPtr<CFocus> m_focus;

    double m_upperLimit = 0.0;
    double m_lowerLimit = 0.0;
    double m_linearUpper = 0.0;
    double m_linearLower = 0.0;
    double m_maxCalibration = 0.0;
    double m_minCalibration = 0.0;
    double m_correctionGeometry = 1.0;
    std::atomic<double> m_stageNull{0.0};
    double m_stageBase = 161.0;
    double m_nullPosition = 61.0;
    double m_leveling = 0.0;
    double m_acceleration = 0.0;
    double m_retardation = 0.0;

    std::atomic<double> m_calibration{0.0};
    std::atomic<double> m_calibrationFactor{1.0};
    std::atomic<double> m_refraction{1.0};
    std::atomic<double> m_position{0.0};
    std::atomic<double> m_step{0.0};
    std::atomic<std::int32_t> m_sectionCount{0};
    std::atomic<bool> m_sectionRunning{false};
    std::atomic<bool> m_sectionEnabled{true};
    std::atomic<bool> m_pollingHeld{false};

    double m_lastPosition = kNotFired;
    double m_lastCalibration = kNotFired;
    double m_lastStep = kNotFired;
};

} // namespace mavik
