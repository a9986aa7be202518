// An analogue input channel of "Mavik DACs".
#include <hardware-control/devices/dac/adc.h>

#include <hardware-control/devices/dac/cmd_dac.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Reads an analogue input through the command set and converts the reading linearly to volts.
// ReadVoltage first calls ReadValue for a fresh reading, then takes m_itemLock again to convert
// its own copy of that value.
CADC::CADC() : CDACUnipolar("CADC") {
    m_hardwareType = hwtype::kADC;
}

bool CADC::Init() {
    const bool connected = CDACUnipolar::Init();
    if (HasInputRange())
        return connected;
    ReportError(m_name + ": Minimum Input equals Maximum Input, the input cannot be read in volts");
    return false;
}

std::int32_t CADC::ReadValue() {
    platform::CriticalSectionLock lock(m_itemLock);
    if (!m_commandSet)
        return m_currentValue;
    std::int32_t value = 0;
    // GetVoltage clears the value before it asks, so after a failed read the current value becomes
    // 0.
    if (!m_commandSet->GetVoltage(value))
        SetLastErrorCode(m_commandSet->GetLastErrorCode()); // clients ask the channel
    m_currentValue = value;
    return m_currentValue;
}

double CADC::ReadVoltage() {
    const std::int32_t value = ReadValue();
    platform::CriticalSectionLock lock(m_itemLock);
    if (!HasInputRange()) {
        m_voltage = m_minVoltage;
        return m_voltage;
    }
    // Converting to double before subtracting keeps a wide input range from overflowing. With
    // inputs 0 .. 4000 and -10 .. 10 V, a reading of 1000 gives -10 + 20 x 1000 / 4000 = -5 V.
    const double span = static_cast<double>(m_maxValue) - m_minValue;
    m_voltage = m_minVoltage +
                (m_maxVoltage - m_minVoltage) * (static_cast<double>(value) - m_minValue) / span;
    return m_voltage;
}

} // namespace mavik
