// An analogue input channel of "Mavik DACs": reads the channel and converts it to volts.
#pragma once

#include <hardware-control/devices/dac/dac_unipolar.h>

namespace mavik {

// One row of kind "ADC". Writes are refused. The conversion to volts maps [minimum input,
// maximum input] linearly onto [minimum voltage, maximum voltage]; a row whose two inputs are
// equal has no such mapping: it is reported at Init, and its readings give the minimum voltage.
class CADC : public CDACUnipolar {
public:
    CADC();

    bool Init() override;
    double ReadVoltage() override;
    bool WriteVoltage(double) override { return false; }
    bool ValueOut(std::int32_t) override { return false; }
    // Reads the channel; the reading becomes the current value.
    std::int32_t ReadValue() override;

    // Whether the row defines a conversion to volts.
    bool HasInputRange() const { return m_maxValue != m_minValue; }
};

} // namespace mavik
