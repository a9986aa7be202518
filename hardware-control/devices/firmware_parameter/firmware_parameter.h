// One firmware parameter: a numbered setting in a controller's firmware, read and written over
// its CAN link within the limits of its record.
#pragma once

#include <hardware-control/devices/firmware_parameter/cmd_parameter.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameter_ole.h>

#include <cstdint>
#include <memory>

namespace mavik {

// Kind "Firmware Parameter Stativ" (stand controller) keeps the value it read at start and
// answers reads from memory; kind "Firmware Parameter Veltan" (scan unit) reads the device on
// every read and writes its value as two halves.
//
// A parameter that found its link but whose device did not answer at start stays
// "inaccessible": outside dummy mode its writes and resets then fail and change nothing (its
// command set would send nothing). A parameter without a command set outside dummy mode
// likewise fails them.
//
// Threads: the automation thread only.
class CFirmwareParameter : public CFirmwareParameterOle {
public:
    explicit CFirmwareParameter(std::int32_t hardwareType);
    ~CFirmwareParameter() override;

    void ReadFieldsData() override;
    bool Init() override;

    bool WriteValue(std::int32_t value) override;
    bool ReadValue(std::int32_t& value) override;
    bool ResetDefaultValue() override;
    std::int32_t ReadMaxValue() override { return m_maximum; }
    std::int32_t ReadMinValue() override { return m_minimum; }
    std::int32_t ReadDefaultValue() override { return m_default; }

    // Null until Init found a CAN link.
    CCmdParameter* GetCommandSet() const { return m_command.get(); }
    std::int32_t GetSubBusAddress() const { return m_subBusAddress; }

protected:
    void ReleaseCommandSet() override { m_command.reset(); }

private:
    bool isVeltan() const;
    // Whether a write may go to the command set; false (with `result` set) when it is decided
    // without one.
    bool mayWrite(bool& result) const;

    platform::ComPtr<CCmdParameter> m_command;
    std::int32_t m_value = 0;
    std::int32_t m_block = 0;
    std::int32_t m_numberBase = 0;
    std::int32_t m_default = 0;
    std::int32_t m_maximum = 0;
    std::int32_t m_minimum = 0;
    std::int32_t m_parameterNumber = 0;
    std::int32_t m_digits = 0;
    std::int32_t m_subBusAddress = 0;
};

} // namespace mavik
