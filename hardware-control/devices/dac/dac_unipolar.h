// An analogue output channel of "Mavik DACs": volts to channel values and back, with clamping.
#pragma once

#include <hardware-control/devices/dac/dac_ole.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>

namespace mavik {

class CCmdDAC;

// One row of "Mavik DACs" of kind "unipolar".
//
// Invariants:
//  1. The current value lies in [minimum input, maximum input] and the stored voltage is its
//     conversion (outputs; an input keeps the last reading).
//  2. The last value written is what was last handed to the command set, whether or not the
//     send succeeded; 10000000 before the first write, so that the first write always goes
//     out.
//
// Threads: the write state is guarded by the item lock; Init and Reboot run on the
// user-interface thread.
class CDACUnipolar : public CDACOle {
public:
    CDACUnipolar();
    ~CDACUnipolar() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }

    double ReadVoltage() override;
    bool WriteVoltage(double volts) override;
    double ReadMaxVoltage() override { return m_maxVoltage; }
    double ReadMinVoltage() override { return m_minVoltage; }
    std::int32_t ReadMaxValue() override { return m_maxValue; }
    std::int32_t ReadMinValue() override { return m_minValue; }
    bool ValueOut(std::int32_t value) override;
    std::int32_t ReadValue() override;
    std::int32_t CalcValueFromVoltage(double volts) override;
    double CalcVoltageFromValue(std::int32_t value) override;
    CCmdDAC* GetCommandSet() override { return m_commandSet.get(); }

    double GetUpperLimit() override { return m_upperLimit; }
    void SetUpperLimit(double volts) override { m_upperLimit = volts; }
    double GetLowerLimit() override { return m_lowerLimit; }
    void SetLowerLimit(double volts) override { m_lowerLimit = volts; }

    std::int32_t GetGroupAddress() const { return m_groupAddress; }
    std::int32_t GetDeviceAddress() const { return m_deviceAddress; }
    double GetStep() const { return m_step; }

    static constexpr std::int32_t kNothingWritten = 10000000;

protected:
    explicit CDACUnipolar(const char* className);
    void ReleaseCommandSet() override;

    std::int32_t ClampValue(std::int32_t value) const;

    std::int32_t m_groupAddress = 0;
    std::int32_t m_deviceAddress = 0;
    double m_reference = 0.0;
    std::int32_t m_bits = 0;
    double m_voltage = 0.0;
    std::int32_t m_maxValue = 0;
    std::int32_t m_minValue = 0;
    double m_maxVoltage = 0.0;
    double m_minVoltage = 0.0;
    double m_a0 = 0.0;
    double m_a1 = 0.0;
    std::int32_t m_commandCode = 0;
    std::int32_t m_channel = 0;
    double m_lowerLimit = 0.0;
    double m_upperLimit = 0.0;

    double m_step = 0.0;
    std::int32_t m_fullScale = 0;
    std::int32_t m_lastWritten = kNothingWritten;
    std::int32_t m_currentValue = 0;

    platform::ComPtr<CCmdDAC> m_commandSet;
};

} // namespace mavik
