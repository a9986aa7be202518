// What the correlation controller asks of the optical, motion and light devices, of the
// temperature sensor and of the signal processor: the operations it calls, each with the
// meaning the device families give it, behind small interfaces so that the controller runs on
// the real tree and on fakes alike.
#pragma once

#include <hardware-control/core/device_roles.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

class CFcsController;

// Every device reports the last error code of its hardware object (0: none).
class IFcsDevice {
public:
    virtual ~IFcsDevice() = default;
    virtual std::int32_t GetLastErrorCode() = 0;
};

// An item of "Mavik Pinholes": diameter in µm, positions in motor steps.
class IFcsPinhole : public virtual IFcsDevice {
public:
    virtual bool SetDiameter(double micrometres) = 0;
    virtual bool SetPositionX(std::int32_t steps) = 0;
    virtual bool SetPositionY(std::int32_t steps) = 0;
    virtual bool SetPositionZ(std::int32_t steps) = 0;
    virtual bool IsBusy() = 0;
    virtual bool IsDiameterBusy() = 0;
};

// An item of "Mavik Filtersets" (filter sets and beam splitters).
class IFcsFilterSet : public virtual IFcsDevice {
public:
    virtual bool IsBusy() = 0;
    // An empty name or " " selects nothing and succeeds.
    virtual bool SelectFilterfromName(const std::string& filter) = 0;
    virtual bool SelectBlockPosition() = 0;
};

// An item of "Mavik Collimators".
class IFcsCollimator : public virtual IFcsDevice {
public:
    virtual bool SetValue(std::int32_t value) = 0;
    virtual bool IsBusy() = 0;
    virtual std::int32_t GetDefaultValue() = 0;
    virtual bool SetDefaultPosition(std::int32_t value) = 0;
};

// Item 0 of "Mavik Stage": positions in µm, modes 1 locked, 0 unlocked.
class IFcsStage : public virtual IFcsDevice {
public:
    virtual bool GetStagePosition(double& x, double& y) = 0;
    virtual bool GetStageMode(std::int16_t& mode, std::int32_t axes) = 0;
    virtual bool SetStageMode(std::int16_t mode, std::int32_t axes) = 0;
    virtual bool MoveToPositionThread(double x, double y) = 0;
    virtual bool SetMotorSpeedIndex(std::int32_t index) = 0;
    virtual std::int32_t GetMotorSpeedIndex() = 0;
    virtual double GetMotorSpeed(std::int32_t index) = 0;
    virtual void AbortFindLimit() = 0;
    // Only the low 16 bits carry the result.
    virtual std::int32_t FindLowerLimitRawCoords(double& x, double& y) = 0;
    virtual bool IsBusy() = 0;
    // +1 or -1 per axis.
    virtual std::int32_t DirectionX() = 0;
    virtual std::int32_t DirectionY() = 0;
};

// Item 0 of "Mavik Focus": positions in µm.
class IFcsFocus : public virtual IFcsDevice {
public:
    virtual bool WorkPosition(bool work) = 0;
    virtual bool MoveToPositionThread(double z) = 0;
    virtual bool IsBusy() = 0;
    // direction 1: the lower end.
    virtual bool FindEndPos(double& position, std::int32_t direction) = 0;
    virtual void FindEndAbort() = 0;
    virtual double ReadPosition(bool fromDrive) = 0;
};

// An item of "Mavik Switches": 1 on, 0 off.
class IFcsSwitch : public virtual IFcsDevice {
public:
    virtual bool SelectPosition(std::int16_t position) = 0;
};

// Item 0 of "Mavik ObjectivRevolvers".
class IFcsObjectiveRevolver : public virtual IFcsDevice {
public:
    // 0 while the revolver stands between positions.
    virtual std::int32_t GetPosition() = 0;
};

// The laser lines of the system; wavelengths in nm, powers in percent.
class IFcsLaserLines {
public:
    virtual ~IFcsLaserLines() = default;
    virtual std::int32_t GetLineCount() = 0;
    virtual bool GetLineInfo(std::int32_t index, std::int32_t& wavelength, double& power,
                             std::int16_t& on, std::string& laserName) = 0;
    virtual void SetLineOn(std::int32_t track, std::int32_t wavelength, std::int16_t on) = 0;
    virtual bool SetLineAttenuation(std::int32_t track, std::int32_t wavelength,
                                    double percent) = 0;
    virtual void SetChannelVoltage(std::int32_t wavelength, double voltage) = 0;
    virtual bool SetConstChannelVoltage(std::int32_t wavelength, double voltage) = 0;
};

// "FCS Temperature Sensor" of "Mavik Temperature Sensors"; degrees Celsius.
class IFcsTemperatureSensor {
public:
    virtual ~IFcsTemperatureSensor() = default;
    virtual bool GetTemperatureLimit(double& limit) = 0;
    virtual bool GetTemperature(double& temperature) = 0;
};

// The signal processor "Dsp1" in correlation mode, with its correlation grab.
class IFcsSignalProcessor {
public:
    virtual ~IFcsSignalProcessor() = default;
    virtual bool IsDummy() = 0;
    // The second status word of the last answer block.
    virtual std::uint32_t SecondStatusWord() = 0;
    virtual bool EnterFcsMode() = 0;
    virtual bool LeaveFcsMode() = 0;
    virtual bool IsFcsMode() = 0;
    virtual bool SetFcsBlockSize(std::int32_t bytes) = 0;
    virtual bool StartFcs() = 0;
    virtual bool StopFcs() = 0;
    // The detector input word: bit 0 input A, bit 1 input B, 0x800 the third flag.
    virtual bool SetFcsInputs(std::int32_t word) = 0;
    virtual bool SetFcsPair(std::int32_t a, std::int32_t b) = 0;
    // Starts the correlation grab thread with `receiver` as the receiver of the stream.
    virtual bool StartFcsGrab(CFcsController& receiver) = 0;
    virtual bool IsFcsGrabRunning() = 0;
    // Ends a grab thread that did not stop when asked (destruction only).
    virtual void TerminateFcsGrab() = 0;
    // The simulated count rates of the two inputs in Hz (a dummy processor's stream).
    virtual double GetSimulationFrequency(std::int32_t input) = 0;
    virtual void SetSimulationFrequency(std::int32_t input, double hz) = 0;
};

// Looks the devices up at the moment of use; nothing is cached. A handle keeps its device
// alive while the caller uses it. Names of fewer than two characters find nothing.
template <class T>
using FcsHandle = std::shared_ptr<T>;

class IFcsDeviceDirectory {
public:
    virtual ~IFcsDeviceDirectory() = default;
    virtual FcsHandle<IFcsPinhole> FindPinhole(const std::string& name) = 0;
    virtual FcsHandle<IFcsFilterSet> FindFilterSet(const std::string& name) = 0;
    virtual FcsHandle<IFcsCollimator> FindCollimator(const std::string& name) = 0;
    virtual FcsHandle<IFcsSwitch> FindSwitch(const std::string& name) = 0;
    virtual FcsHandle<IFcsStage> FindStage() = 0;
    virtual FcsHandle<IFcsFocus> FindFocus() = 0;
    virtual FcsHandle<IFcsObjectiveRevolver> FindObjectiveRevolver() = 0;
    virtual FcsHandle<IFcsLaserLines> FindLaserLines() = 0;
    virtual FcsHandle<IFcsTemperatureSensor> FindTemperatureSensor() = 0;
    virtual FcsHandle<IFcsSignalProcessor> FindSignalProcessor() = 0;
    virtual FcsHandle<IFcsScanActivity> FindScanActivity() = 0;
};

// What the controller asks of the root beyond the devices.
class IFcsSystem {
public:
    virtual ~IFcsSystem() = default;
    virtual bool HasRoot() = 0;
    virtual bool HasSystemInfo() = 0;
    virtual bool HasKyrAndFcs() = 0;
    // enumSystemstate; false when the request failed.
    virtual bool GetSystemState(std::int32_t& state) = 0;
    virtual double GetCalibrationOffset(char axis) = 0;
    // False when the value could not be stored.
    virtual bool SetCalibrationOffset(char axis, double metres) = 0;
};

} // namespace mavik
