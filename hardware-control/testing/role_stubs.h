// Inert implementations of the device roles (a device that takes every command, is never busy
// and reads 0) and a handle that borrows a fake. Fakes derive from the stubs and override what
// their tests watch.
#pragma once

#include <hardware-control/core/roles/amplifier_role.h>
#include <hardware-control/core/roles/collimator_role.h>
#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/core/roles/dsp_routing_role.h>
#include <hardware-control/core/roles/filter_set_role.h>
#include <hardware-control/core/roles/fine_z_role.h>
#include <hardware-control/core/roles/focus_role.h>
#include <hardware-control/core/roles/integrator_role.h>
#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/core/roles/pinhole_role.h>
#include <hardware-control/core/roles/point_detector_role.h>
#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/core/roles/switch_role.h>
#include <hardware-control/core/roles/temperature_sensor_role.h>

namespace mavik::test_support {

// A handle that does not own its fake: for fakes that live as long as the test.
template <class Fake>
DeviceHandle<IHardwareRole> Borrow(Fake& fake) {
    // The empty shared_ptr owns nothing, so the handle does not keep the fake alive: the fake must
    // outlive the handle and its copies.
    return DeviceHandle<IHardwareRole>(std::shared_ptr<void>(), &fake);
}

// Writes succeed and their values are dropped. A test that wants to see a diameter or a position
// overrides the matching write.
class PinholeStub : public IPinholeRole {
public:
    bool WriteDiameter(double) override { return true; }
    bool WriteXValue(std::int32_t) override { return true; }
    bool WriteYValue(std::int32_t) override { return true; }
    bool WriteZValue(std::int32_t) override { return true; }
    bool MoveToStoredPosition() override { return true; }
    bool IsBusy() override { return false; }
    bool IsDiameterBusy() override { return false; }
    // Answers true whatever the eight names are, so a test of the unadjusted case must override
    // it.
    bool IsPinholeAdjusted(const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) override {
        return true;
    }
    // Stays 0 even when a derived fake makes another method fail; override both if the test looks
    // at the code.
    std::int32_t GetLastErrorCode() const override { return 0; }
};

// Selecting succeeds for any name although FindFilter knows none, so code that selects a filter
// and then looks it up needs a fake with filters.
class FilterSetStub : public IFilterSetRole {
public:
    bool IsBusy() override { return false; }
    bool SelectFilterfromName(const std::string&) override { return true; }
    bool SelectBlockPosition() override { return true; }
    // The output is set before success is reported, so the caller does not read an uninitialised
    // position.
    bool ReadLogPosition(std::int32_t& position) override {
        position = 0;
        return true;
    }
    bool FindFilter(const std::string&, FilterOptics&) override { return false; }
    bool CurrentFilter(FilterOptics&) override { return false; }
    std::int32_t GetLastErrorCode() const override { return 0; }
};

// Holds no state: after SetDefaultPosition succeeds, _lValueDef still answers 0.
class CollimatorStub : public ICollimatorRole {
public:
    std::int32_t _lValue() override { return 0; }
    bool _GetbValue(std::int32_t) override { return true; }
    bool _bIsBusy() override { return false; }
    std::int32_t _lValueDef() override { return 0; }
    bool SetDefaultPosition(std::int32_t) override { return true; }
    std::int32_t GetLastErrorCode() const override { return 0; }
};

// A move is accepted and the stage is idle at once, so a loop that waits on IsBusy ends
// immediately. The position stays at 0, 0 all the same; a test that checks arrival must override
// both the move and GetStagePosition.
class StageStub : public IStageRole {
public:
    bool GetStagePosition(double& x, double& y) override {
        x = y = 0.0;
        return true;
    }
    bool GetStageMode(std::int16_t& mode, std::int32_t) override {
        mode = 0;
        return true;
    }
    bool SetStageMode(std::int32_t, std::int32_t) override { return true; }
    bool MoveToPositionThread(double, double) override { return true; }
    bool SetMotorSpeedIndex(std::int32_t) override { return true; }
    std::int32_t GetMotorSpeedIndex() override { return 0; }
    double GetMotorSpeed(std::int32_t) override { return 0.0; }
    void AbortFindLimit() override {}
    // Writes through both pointers unchecked, so neither may be null.
    bool bFindLowerLimitRawCoords(double* x, double* y) override {
        *x = *y = 0.0;
        return true;
    }
    bool IsBusy() override { return false; }
    // As a factor, 1 leaves a coordinate unchanged, where 0 would wipe it out.
    std::int32_t DirectionX() const override { return 1; }
    std::int32_t DirectionY() const override { return 1; }
    std::int32_t GetLastErrorCode() const override { return 0; }
};

// Section scans and moves are accepted without effect, and ReadPosition answers 0.0 after any of
// them.
class FocusStub : public IFocusRole {
public:
    std::int32_t GetHardwareType() const override { return 0; }
    bool GoWithSpeed(double) override { return true; }
    // Hands the requested speed back unrounded, as if the drive had no speed steps: 3.7 stays 3.7.
    double CalcNearestSpeed(double speed) override { return speed; }
    bool ZSectStartSync(double, double, double, bool) override { return true; }
    bool ZSectStartCorrSync(double, double, double, bool) override { return true; }
    std::int32_t ZSectStartOnTheFly(double, double, double, double, bool) override { return 0; }
    bool ZSectStepSync() override { return true; }
    bool ZSectFinishSync() override { return true; }
    bool WorkPosition(bool) override { return true; }
    bool MoveToPositionThread(double) override { return true; }
    bool IsBusy() override { return false; }
    // Reports the end as found at 0.0, so a search completes in the call itself and FindEndAbort
    // has nothing to stop.
    bool FindEndPos(double& position, bool) override {
        position = 0.0;
        return true;
    }
    void FindEndAbort() override {}
    double ReadPosition(bool) override { return 0.0; }
    std::int32_t GetLastErrorCode() const override { return 0; }
};

class FineZStub : public IFineZRole {
public:
    bool ZSectStart(double, double, double) override { return true; }
    bool ZSectStep() override { return true; }
    bool ZSectFinish() override { return true; }
    // Succeeds with count and zoom both 0. Code that divides by either needs a fake that overrides
    // this.
    bool ComputeSectionStep(double, std::int32_t, std::int32_t& count,
                            std::int32_t& zoom) override {
        count = zoom = 0;
        return true;
    }
};

// Takes any position, negative ones included, since no range is checked.
class SwitchStub : public ISwitchRole {
public:
    bool SelectPosition(std::int16_t) override { return true; }
};

// Stands at position 1 with no objective known there: CurrentObjective fails and the list is
// empty. Code that needs optics must get them from a derived fake.
class ObjectiveRevolverStub : public IObjectiveRevolverRole {
public:
    bool SelectObjectivefromName(const std::string&) override { return true; }
    std::int32_t ReadPosition() override { return 1; }
    bool CurrentObjective(ObjectiveOptics&) override { return false; }
    std::vector<std::optional<ObjectiveOptics>> Objectives() override { return {}; }
};

// Behaves as a device without lines: the count is 0, so a loop over the lines does not run, and a
// direct GetLineInfo fails. SetLineOn is ignored, so IsLineOn still answers false afterwards.
class LaserLinesStub : public ILaserLinesRole {
public:
    std::int32_t GetLineCount() override { return 0; }
    // The two overloads differ in the type of the on flag and in the extra name. A fake that
    // overrides just one hides the other unless it adds a using-declaration.
    bool GetLineInfo(std::int32_t, std::int32_t&, double&, std::int16_t&, std::string&) override {
        return false;
    }
    bool GetLineInfo(std::int32_t, std::int32_t&, double&, bool&) override { return false; }
    void SetLineOn(std::int32_t, std::int32_t, std::int16_t) override {}
    bool IsLineOn(std::int32_t) override { return false; }
    bool IsLaserOn(std::int32_t) override { return false; }
    bool SetLineAttenuation(std::int32_t, std::int32_t, double) override { return true; }
    double GetLineAttenuation(std::int32_t) override { return 0.0; }
    // Negative for any argument, so check the kind before using it as an index.
    std::int32_t GetAttenuatorKind(std::int32_t) override { return -1; }
    bool OpenMainShutter(std::int32_t, double) override { return true; }
    bool CloseMainShutter(std::int32_t, double) override { return true; }
    bool IsVisibleLineOn() override { return false; }
    bool IsInvisibleLineOn() override { return false; }
    void SetScanFlag(bool) override {}
};

// Limit and temperature are both 0.0, so a test for "above the limit" is false, while "at or above
// the limit" is true.
class TemperatureSensorStub : public ITemperatureSensorRole {
public:
    bool GetTemperatureLimit(double& limit) override {
        limit = 0.0;
        return true;
    }
    bool GetTemperature(double& temperature) override {
        temperature = 0.0;
        return true;
    }
};

class PointDetectorStub : public IPointDetectorRole {
public:
    bool WriteVoltage(double) override { return true; }
    bool SwitchOn(bool) override { return true; }
    bool IsBusy() override { return false; }
    // Volts and gain map one to one in both directions, so a round trip returns the exact start
    // value: 400 volts give gain 400 and back 400 volts.
    double VoltageToGain(double volts) const override { return volts; }
    double GainToVoltage(double gain) const override { return gain; }
};

// There is no read-back in these overrides; a test that checks the gain or offset written must
// record it in its own override.
class AmplifierStub : public IAmplifierRole {
public:
    bool WriteGain(std::int32_t, double) override { return true; }
    bool WriteOffset(std::int32_t, double) override { return true; }
    bool WriteGainCorrection(double) override { return true; }
};

class IntegratorStub : public IIntegratorRole {
public:
    bool WriteIntegrationTime(double) override { return true; }
    bool ReadGainCorrection(double& correction) override {
        // The neutral factor: multiplying by 1.0 changes nothing, where 0.0 would cancel the
        // signal.
        correction = 1.0;
        return true;
    }
};

// Takes routing settings at any time, as it never reports a grab in progress. A test of behaviour
// during a grab overrides IsGrabbing.
class DspRoutingStub : public IDspRoutingRole {
public:
    bool IsGrabbing() const override { return false; }
    bool SetTriggerSwitch(std::int32_t) override { return true; }
    bool SetTriggerValue(std::int32_t, std::int32_t, std::int32_t, bool) override { return true; }
    bool SetTriggerAssignment(std::int32_t, const std::array<std::int32_t, 4>&) override {
        return true;
    }
    bool SetAveraging(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool SetBleachCount(std::int32_t) override { return true; }
    bool SetBiDirectional(bool) override { return true; }
};

// Reports itself as a dummy and keeps no mode: EnterFcsMode succeeds, yet IsFcsMode still answers
// false.
class CorrelationProcessorStub : public ICorrelationProcessorRole {
public:
    bool IsDummy() const override { return true; }
    std::int32_t GetSecondStatus() const override { return 0; }
    bool EnterFcsMode() override { return true; }
    bool LeaveFcsMode() override { return true; }
    bool IsFcsMode() const override { return false; }
    bool SetFcsBlockSize(std::int32_t) override { return true; }
    bool StartFcs() override { return true; }
    bool StopFcs() override { return true; }
    bool SetFcsInputs(bool, bool, bool) override { return true; }
    bool SetFcsPair(std::int32_t, std::int32_t) override { return true; }
    // Refuses the grab and never calls the receiver, which agrees with IsFcsGrabRunning. A test
    // that expects correlation data must override this and feed the receiver itself.
    bool StartFcsGrab(ICorrelationReceiver&) override { return false; }
    bool IsFcsGrabRunning() const override { return false; }
    void TerminateFcsGrab() override {}
    double GetSimulationFrequency(std::int32_t) const override { return 0.0; }
    // The frequency is dropped, so GetSimulationFrequency goes on answering 0.0 for each channel.
    void SetSimulationFrequency(std::int32_t, double) override {}
};

} // namespace mavik::test_support
