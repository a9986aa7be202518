// What the correlation controller asks of a temperature sensor ("FCS Temperature Sensor" of
// "Mavik Temperature Sensors").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

namespace mavik {

// Degrees Celsius.
class ITemperatureSensorRole : public virtual IHardwareRole {
public:
    virtual bool GetTemperatureLimit(double& limit) = 0;
    virtual bool GetTemperature(double& temperature) = 0;
};

} // namespace mavik
