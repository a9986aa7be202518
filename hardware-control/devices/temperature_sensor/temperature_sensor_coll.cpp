// The collection of temperature sensors.
#include <hardware-control/devices/temperature_sensor/temperature_sensor_coll.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor.h>

namespace mavik {

CTemperatureSensorColl::CTemperatureSensorColl(const char* className)
    : CKyrCollection(className, "CTemperatureSensorColl", kTable) {}

platform::ComPtr<CKyrCollection> CTemperatureSensorColl::CreateItem(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kApdTemperatureSensor:
    case hwtype::kUserportSensor:
    case hwtype::kAlmemoSensor:
        return platform::makeCom<CTemperatureSensor>(hardwareType, *m_clock);
    default:
        return nullptr;
    }
}

bool CTemperatureSensorColl::GetTemperatureLimit(double& limit) {
    limit = 0.0;
    FamilyStub("GetTemperatureLimit()");
    return false;
}

bool CTemperatureSensorColl::GetTemperature(double& temperature) {
    temperature = 0.0;
    FamilyStub("GetTemperature()");
    return false;
}

} // namespace mavik
