// The command-set base of temperature sensors: the "Control" text, the calibration and the
// reading every transport provides.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <string>

namespace mavik {

struct SensorCalibration {
    double a0 = 25.0;
    double a1 = 4.0;
    double a2 = 0.0;
};

class CCmdTemperatureSensor : public CCmdObject {
public:
    // The temperature in degrees Celsius. The base reports that it was not overridden.
    virtual bool GetTemperature(double& temperature);

    void SetControl(std::string control) { m_control = std::move(control); }
    void SetCalibration(const SensorCalibration& calibration) { m_calibration = calibration; }
    bool IsAccessible() const { return m_accessible; }

protected:
    // Shares the dummy flag of the sensor it serves.
    CCmdTemperatureSensor(const char* className, bool dummy);

    std::string m_control;
    SensorCalibration m_calibration;
    bool m_accessible = false;
};

} // namespace mavik
