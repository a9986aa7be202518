// A temperature sensor on an analogue input of the controller.
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_userport.h>

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>

namespace mavik {

namespace {
constexpr double kUserportSensorDummyTemperature = 20.0;
}

CCmdTemperatureSensorUserport::CCmdTemperatureSensorUserport(bool dummy)
    : CCmdTemperatureSensor("CCmdTemperatureSensorUserport", dummy) {}

CCmdTemperatureSensorUserport::~CCmdTemperatureSensorUserport() = default;

bool CCmdTemperatureSensorUserport::IsHwAccessible() {
    m_accessible = true;
    return true;
}

bool CCmdTemperatureSensorUserport::GetTemperature(double& temperature) {
    if (IsDummy()) {
        temperature = kUserportSensorDummyTemperature;
        return true;
    }
    if (!m_input)
        m_input = platform::ComPtr<CKyrObject>(FindDevice(device_table::kDACs, m_control));
    auto* input = dynamic_cast<CDACsColl*>(m_input.get());
    if (!input) {
        temperature = 0.0;
        return true;
    }
    const double volts = input->ReadVoltage();
    temperature = m_calibration.a0 + m_calibration.a1 * volts + m_calibration.a2 * volts * volts;
    return true;
}

} // namespace mavik
