// An analogue output channel for tests of the devices that drive one: records the voltages
// written and reads back what a test chooses.
#pragma once

#include <hardware-control/devices/dac/dacs_coll.h>

#include <optional>
#include <vector>

namespace mavik::test_support {

// Status "connected" unless a test sets another. A write stores the voltage (unless `accept`
// is false); a read answers `readBack` when set, else the stored voltage.
class FakeDacChannel : public CDACsColl {
public:
    explicit FakeDacChannel(std::string name, std::string status = "connected");

    double ReadVoltage() override { return readBack.value_or(m_voltage); }
    bool WriteVoltage(double volts) override;

    void SetStatusText(std::string text) { m_statusText = std::move(text); }

    bool accept = true;
    std::optional<double> readBack;
    std::vector<double> written;

private:
    double m_voltage = 0.0;
};

} // namespace mavik::test_support
