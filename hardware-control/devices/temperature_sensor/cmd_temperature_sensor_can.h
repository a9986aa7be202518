// A temperature sensor on a CAN module: "Ct8" answers the raw reading.
#pragma once

#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor.h>

#include <cstdint>

namespace mavik {

// Accessible when its link is connected; no command is sent to find out. Dummy mode reads
// 20 degrees.
class CCmdTemperatureSensorCan : public CCmdTemperatureSensor {
public:
    explicit CCmdTemperatureSensorCan(bool dummy)
        : CCmdTemperatureSensor("CCmdTemperatureSensorCan", dummy) {}

    bool IsHwAccessible() override;
    bool GetTemperature(double& temperature) override;

    // Degrees Celsius of a raw reading (an unsigned 16-bit value).
    static double CelsiusOfRaw(std::uint16_t raw);
};

} // namespace mavik
