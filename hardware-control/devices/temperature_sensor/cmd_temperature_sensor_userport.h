// A temperature sensor on an analogue input of the controller (the user port), read through an
// item of "Mavik DACs" and converted with a quadratic calibration.
#pragma once

#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor.h>

#include <platform/automation/unknown.h>

namespace mavik {

class CDACsColl;

// The input item is created after the sensors at boot, so it is looked up on every reading
// until found and then kept (with a reference, since the DACs go before the sensors at
// shut-down). Without it the sensor reads 0 degrees, without an error.
class CCmdTemperatureSensorUserport : public CCmdTemperatureSensor {
public:
    explicit CCmdTemperatureSensorUserport(bool dummy);
    ~CCmdTemperatureSensorUserport() override;

    bool IsHwAccessible() override;
    bool GetTemperature(double& temperature) override;

private:
    platform::ComPtr<CKyrObject> m_input;
};

} // namespace mavik
