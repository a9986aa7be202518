// A temperature sensor read from an ALMEMO measuring instrument on a serial line.
#pragma once

#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor.h>

#include <optional>
#include <string_view>

namespace mavik {

// The instrument answers up to the character 3. "P15" identifies it (its answer contains
// "ALMEMO"); "p" answers a line whose second blank-separated field is the temperature.
class CCmdTemperatureSensorALMEMO : public CCmdTemperatureSensor {
public:
    explicit CCmdTemperatureSensorALMEMO(bool dummy)
        : CCmdTemperatureSensor("CCmdTemperatureSensorALMEMO", dummy) {}

    bool IsHwAccessible() override;
    bool GetTemperature(double& temperature) override;

    // The number after the first blank, up to the next blank.
    static double TemperatureOfAnswer(std::string_view answer);

private:
    // Sends the command as it stands and reads the answer up to the character 3.
    bool query(std::string_view command, std::string& answer);
};

} // namespace mavik
