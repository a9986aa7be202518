// The collection of temperature sensors.
#include <hardware-control/devices/temperature_sensor/temperature_sensor_coll.h>

#include <hardware-control/devices/temperature_sensor/temperature_sensor.h>

namespace mavik {

platform::ComPtr<CKyrCollection> CTemperatureSensorColl::MakeSensor(CKyrCollection& family,
                                                                    std::int32_t hardwareType) {
    auto& sensors = static_cast<CTemperatureSensorColl&>(family);
    return platform::makeCom<CTemperatureSensor>(hardwareType, *sensors.m_clock);
}

} // namespace mavik
