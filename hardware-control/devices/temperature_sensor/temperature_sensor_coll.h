// The collection of temperature sensors, one per row of "Mavik Temperature Sensors".
#pragma once

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/temperature_sensor_role.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kTemperatureSensorFamily;

// The sensor operations; on the collection object each reports that it was not overridden.
// The family has no reboot: bRebootAll does nothing and answers FALSE.
class CTemperatureSensorColl : public CKyrCollection, public ITemperatureSensorRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::TemperatureSensors);

    MAVIK_FAMILY_ROLE_OPERATION(bool, GetTemperatureLimit, (double& limit), limit)
    // Degrees Celsius.
    MAVIK_FAMILY_ROLE_OPERATION(bool, GetTemperature, (double& temperature), temperature)
    bool RebootAll() override { return false; }

protected:
    explicit CTemperatureSensorColl(const char* className)
        : CKyrCollection(className, kTemperatureSensorFamily) {}
};

} // namespace mavik
