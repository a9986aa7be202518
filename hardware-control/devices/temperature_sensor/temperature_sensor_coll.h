// The collection of temperature sensors, one per row of "Mavik Temperature Sensors".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

// The sensor operations; on the collection object each reports that it was not overridden.
// The family has no reboot: bRebootAll does nothing and answers FALSE.
class CTemperatureSensorColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Temperature Sensors";

    virtual bool GetTemperatureLimit(double& limit);
    // Degrees Celsius.
    virtual bool GetTemperature(double& temperature);
    bool RebootAll() override { return false; }

    // The clock of the polling intervals; items take the collection's clock when they are made.
    // Not owned; the system clock unless set.
    void SetClock(platform::Clock* clock) { m_clock = clock; }

protected:
    explicit CTemperatureSensorColl(const char* className);

    // Kinds "APD Temperature Sensor", "Userport Sensor" and "ALMEMO Sensor".
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;

    platform::Clock* m_clock = &platform::systemClock();
};

} // namespace mavik
