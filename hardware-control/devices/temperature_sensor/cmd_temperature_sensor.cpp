// The command-set base of temperature sensors.
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor.h>

namespace mavik {

CCmdTemperatureSensor::CCmdTemperatureSensor(const char* className, bool dummy)
    : CCmdObject(className) {
    m_dummy = dummy;
}

bool CCmdTemperatureSensor::GetTemperature(double& temperature) {
    temperature = 0.0;
    BaseClassCalled("CCmdTemperatureSensor", "GetTemperature()");
    return false;
}

} // namespace mavik
