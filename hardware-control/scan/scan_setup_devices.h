// What the scan set-up objects need of the hardware: the devices they find by name and the
// signal processor's routing and averaging commands. The program implements it over the
// hardware tree; tests implement it with fakes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace mavik {

class ScanPointDetector {
public:
    virtual ~ScanPointDetector() = default;
    virtual bool WriteVoltage(double volts) = 0;
    virtual bool SwitchOn(bool on) = 0;
    virtual bool IsBusy() = 0;
    virtual double VoltageToGain(double volts) = 0;
    virtual double GainToVoltage(double gain) = 0;
};

class ScanAmplifier {
public:
    virtual ~ScanAmplifier() = default;
    virtual bool WriteGain(std::int32_t trackNumber, double gain) = 0;
    virtual bool WriteOffset(std::int32_t trackNumber, double offset) = 0;
    virtual bool WriteGainCorrection(double correction) = 0;
};

class ScanPinhole {
public:
    virtual ~ScanPinhole() = default;
    virtual bool SetDiameter(double micrometres) = 0;
    virtual bool MoveToStoredPosition() = 0;
    virtual bool IsBusy() = 0;
    // Whether the stored positions hold this beam path: filter set and filter names of the
    // first four beam splitters, in order.
    virtual bool IsAdjusted(const std::array<std::pair<std::string, std::string>, 4>& path) = 0;
};

class ScanFilterSet {
public:
    virtual ~ScanFilterSet() = default;
    virtual bool SelectFilterfromName(const std::string& filter) = 0;
    virtual bool IsBusy() = 0;
};

class ScanIntegrator {
public:
    virtual ~ScanIntegrator() = default;
    virtual bool WriteIntegrationTime(double seconds) = 0;
    virtual bool ReadGainCorrection(double& correction) = 0;
};

class ScanCollimator {
public:
    virtual ~ScanCollimator() = default;
    virtual std::int32_t GetValue() = 0;
    virtual bool SetValue(std::int32_t position) = 0;
    virtual bool IsBusy() = 0;
};

class ScanLaserLines {
public:
    virtual ~ScanLaserLines() = default;
    virtual void SetLineOn(std::int32_t trackNumber, std::int32_t wavelength, bool on) = 0;
    virtual bool SetLineAttenuation(std::int32_t trackNumber, std::int32_t wavelength,
                                    double power) = 0;
    // 0 AOTF, 1 filter wheel, 2 servo, -1 other or no such line.
    virtual std::int32_t GetAttenuatorKind(std::int32_t wavelength) = 0;
    virtual bool IsLineOn(std::int32_t wavelength) = 0;
    virtual double GetLineAttenuation(std::int32_t wavelength) = 0;
};

// The signal processor "Dsp1" as the set-up objects use it.
class ScanDspRouting {
public:
    virtual ~ScanDspRouting() = default;
    virtual bool IsScanRunning() = 0;
    virtual bool SetTriggerSwitch(bool on) = 0;
    // The amplifier channel's entry of the track becomes input - 1 and the track's
    // assignment is sent again.
    virtual bool SetTriggerValue(std::int32_t track, std::int32_t input,
                                 std::int32_t amplifierChannel, bool enabled) = 0;
    virtual bool ClearTriggerAssignment(std::int32_t track) = 0;
    virtual bool SetAveraging(std::int32_t lineAverages, std::int32_t count,
                              std::int32_t method) = 0;
    virtual bool SetBleachCount(std::int32_t count) = 0;
    virtual bool SetBiDirectional(bool on) = 0;
};

class ScanObjectiveRevolver {
public:
    virtual ~ScanObjectiveRevolver() = default;
    virtual bool SelectObjectivefromName(const std::string& name) = 0;
    virtual std::string CurrentObjectiveName() = 0;
};

// Lookups answer null when the collection or the item does not exist; the set-up objects
// report a missing item themselves. Every pointer stays valid for the lifetime of the
// devices object.
class ScanSetupDevices {
public:
    virtual ~ScanSetupDevices() = default;
    virtual ScanPointDetector* FindDetector(const std::string& name) = 0;
    virtual ScanAmplifier* FindAmplifier(const std::string& name) = 0;
    virtual ScanPinhole* FindPinhole(const std::string& name) = 0;
    virtual ScanFilterSet* FindFilterSet(const std::string& name) = 0;
    virtual ScanIntegrator* FindIntegrator(const std::string& name) = 0;
    virtual ScanCollimator* FindCollimator(const std::string& name) = 0;
    virtual ScanLaserLines* LaserLines() = 0;
    virtual ScanDspRouting* Dsp() = 0;
    virtual ScanObjectiveRevolver* ObjectiveRevolver() = 0;
    virtual bool IsVeltanSystem() = 0;
    virtual bool IsVeltanLaserModule() = 0;
    // Offline: every device is simulated.
    virtual bool IsDummy() = 0;
    // Whether the collection of that kind exists at all (a missing collection is silent).
    virtual bool HasCollection(const std::string& table) = 0;
    virtual void ReportError(const std::string& text) = 0;
};

} // namespace mavik
