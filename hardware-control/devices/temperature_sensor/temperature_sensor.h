// One temperature sensor: read on request, or polled by the update list at its interval.
#pragma once

#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor_ole.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

// Kind "APD Temperature Sensor" on a CAN link, "ALMEMO Sensor" on a serial link, "Userport
// Sensor" through an analogue input item named by "Control".
//
// A sensor with "Control Manual" is polled: Update reads it once its interval has passed and
// keeps the reading in the history (0.0 for a failed reading, which leaves the current
// temperature as it was); GetTemperature then answers the last good reading without reading.
//
// Threads: Init and the automation calls on the user-interface thread; Update on the update
// thread. The current temperature and the history are guarded by the item lock.
class CTemperatureSensor : public CTemperatureSensorOle {
public:
    static constexpr std::int32_t kDefaultIntervalSeconds = 300;

    CTemperatureSensor(std::int32_t hardwareType, platform::Clock& clock);
    ~CTemperatureSensor() override;

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override;

    bool GetTemperatureLimit(double& limit) override;
    bool GetTemperature(double& temperature) override;

    std::int32_t GetIntervalSeconds() const { return m_intervalSeconds; }
    const SensorCalibration& GetCalibration() const { return m_calibration; }
    bool IsControlManual() const { return m_controlManual; }
    CCmdTemperatureSensor* GetCommandSet() const { return m_command.get(); }

    // Seconds of the time of day stored as an OLE time ("00:05:00" gives 300).
    static std::int32_t SecondsOfTime(double oleTime);

protected:
    void ReleaseCommandSet() override { m_command.reset(); }

private:
    platform::ComPtr<CCmdTemperatureSensor> makeCommandSet(bool& linkFound);
    double currentTemperature();

    platform::Clock& m_clock;
    platform::ComPtr<CCmdTemperatureSensor> m_command;
    double m_temperature = 20.0;
    std::int32_t m_limit = 0;
    std::int32_t m_intervalSeconds = kDefaultIntervalSeconds;
    SensorCalibration m_calibration;
    std::uint32_t m_lastPoll = 0; // tick milliseconds, 32 bits as the tick count wraps
    bool m_controlManual = false;
};

} // namespace mavik
