// An analogue output channel for tests of the devices that drive one.
#include <hardware-control/testing/fake_dac_channel.h>

namespace mavik::test_support {

FakeDacChannel::FakeDacChannel(std::string name, std::string status) : CDACsColl("FakeDacChannel") {
    m_name = std::move(name);
    m_statusText = std::move(status);
}

bool FakeDacChannel::WriteVoltage(double volts) {
    written.push_back(volts);
    if (!accept)
        return false;
    m_voltage = volts;
    return true;
}

} // namespace mavik::test_support
