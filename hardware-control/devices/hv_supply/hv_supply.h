// One high-voltage supply: the output voltage, limited and calibrated, set through its DAC
// channel and read back from it.
#pragma once

#include <hardware-control/devices/hv_supply/hv_supply_ole.h>

#include <string>

namespace mavik {

// Output volts = DAC volts x a1 + a0. A row with a1 = 0 cannot be inverted: it is reported as
// invalid at Init, which fails, and the supply never writes its DAC.
//
// Threads: the caller's (the detectors call from the automation thread and the scan set-up);
// no lock of its own.
class CHVSupply : public CHVSupplyOle {
public:
    static constexpr const char* kWriteFailed =
        "WriteVoltage() failed! Output Voltage of HV-Supply not set!";

    CHVSupply();
    ~CHVSupply() override;

    void ReadFieldsData() override;
    bool Init() override;

    double ReadVoltage() override { return m_voltage; }
    // Limits the voltage, writes it to the DAC and keeps what the DAC reads back.
    bool WriteVoltage(double volts) override;
    double ReadMaxVoltage() override { return m_maxVoltage; }
    double ReadMinVoltage() override { return m_minVoltage; }
    CDACsColl* GetDac() override;
    double InputToOutputVoltage(double dacVolts) override { return dacVolts * m_a1 + m_a0; }
    // The DAC voltage for an output voltage; 0 for a row without a slope.
    double OutputToInputVoltage(double volts) const;

    bool HasValidCalibration() const { return m_a1 != 0.0; }
    const std::string& GetDacName() const { return m_dacName; }

private:
    platform::ComPtr<CKyrObject> m_dac; // kept: the DACs go after the supplies at shut-down
    std::string m_dacName;
    double m_voltage = 0.0;
    double m_maxVoltage = 0.0;
    double m_minVoltage = 0.0;
    double m_a0 = 0.0;
    double m_a1 = 0.0;
};

} // namespace mavik
