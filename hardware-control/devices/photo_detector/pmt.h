// One point detector: its gain set through the high voltage of its supply with a power law,
// an on/off state, and a model of how long the high voltage takes to settle after a change.
#pragma once

#include <hardware-control/devices/photo_detector/photo_detector_ole.h>

#include <hardware-control/core/roles/point_detector_role.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

class CHVSuppliesColl;

// gain = (volts / calibration factor) ^ exponent. The voltage is kept while the detector is
// off and applied when it is switched on; switching off writes 0 V to the supply.
//
// Settle model (photomultipliers; a "Diode" is never busy): a change from a start to a target
// voltage takes the table's time for their classes, or 100 ms (falling) / 40 ms (rising)
// within one class. A change recorded while the previous ramp still runs starts from the
// voltage reached so far.
//
// Threads: the caller's (automation calls and the scan set-up); no lock of its own.
class CPmt : public CPhotoDetectorOle, public IPointDetectorRole {
public:
    static constexpr const char* kWriteFailed =
        "WriteVoltage() failed! Output Voltage of HV-Supply not set!";
    // The detector that ignores voltage writes.
    static constexpr const char* kIgnoredName = "PmtM";

    CPmt(platform::Clock& clock, std::shared_ptr<const SettleTimeTable> settleTimes);
    // Switches off, which leaves its supply at 0 V.
    ~CPmt() override;

    void ReadFieldsData() override;
    bool Init() override;

    double ReadVoltage() override { return m_voltage; }
    bool WriteVoltage(double volts) override;
    double ReadMaxVoltage() override { return m_upperLimit; }
    double ReadMinVoltage() override { return m_lowerLimit; }
    double ReadGain() override { return m_gain; }
    bool WriteGain(double gain) override;
    bool SwitchOn(bool on) override;
    bool IsOn() override { return m_on; }
    double ReadMinGain() override;
    double ReadMaxGain() override;
    bool IsBusy() override { return GetRemainingSettleTime() > 0; }
    double UpdateGain() override;

    // Sleeps the calling thread until the high voltage has settled.
    void WaitWhileBusy();
    std::uint32_t GetRemainingSettleTime() const;

    double VoltageToGain(double volts) const override;
    double GainToVoltage(double gain) const override;

    bool IsDiode() const;
    const std::string& GetSupplyName() const { return m_supplyName; }

private:
    CHVSuppliesColl* supply() const;
    std::uint32_t now() const;
    std::uint32_t settleTimeOfLastChange() const;
    void recordChange(double volts);
    double gainOfVoltage(double volts) const;
    // Keeps the gain and tells the device-state observer of it.
    void setGain(double gain);

    platform::Clock& m_clock;
    std::shared_ptr<const SettleTimeTable> m_settleTimes;
    platform::ComPtr<CKyrObject> m_supply; // kept: the supplies go after the detectors
    std::string m_supplyName;
    double m_gain = 0.0;
    bool m_on = false;
    double m_maxHighVoltage = 0.0;
    double m_upperLimit = 0.0;
    double m_lowerLimit = 0.0;
    double m_factor = 1.0;
    double m_exponent = 0.0;
    double m_voltage = 0.0;
    double m_rampStart = 0.0;
    double m_rampTarget = 0.0;
    std::uint32_t m_lastChange = 0; // tick milliseconds, 32 bits as the tick count wraps
    bool m_falling = true;
};

} // namespace mavik
