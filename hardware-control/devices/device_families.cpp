// Registration of every device family of this program in the boot order.
#include <hardware-control/devices/device_families.h>

#include <hardware-control/devices/amplifier/amplifier_ole.h>
#include <hardware-control/devices/dac/dac_ole.h>
#include <hardware-control/devices/dio/dio_ole.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameter_ole.h>
#include <hardware-control/devices/hv_supply/hv_supply_ole.h>
#include <hardware-control/devices/integrator/integrator_ole.h>
#include <hardware-control/devices/photo_detector/photo_detector_ole.h>
#include <hardware-control/devices/status/status_ole.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor_ole.h>

#include <hardware-control/core/boot_order.h>

namespace mavik {

void RegisterDeviceFamilies(CBootOrder& order) {
    // One line per family, in any order: each family knows its own slot.
    (void)order.Register(BootSlot::DACs, CreateDACCollection);
    (void)order.Register(BootSlot::Status, CreateStatusCollection);
    (void)order.Register(BootSlot::TemperatureSensors, CreateTemperatureSensorCollection);
    (void)order.Register(BootSlot::FirmwareParameters, CreateFirmwareParameterCollection);
    (void)order.Register(BootSlot::HighVoltageSupplies, CreateHVSupplyCollection);
    (void)order.Register(BootSlot::PhotoDetectors, CreatePhotoDetectorCollection);
    (void)order.Register(BootSlot::DIOs, CreateDIOCollection);
    (void)order.Register(BootSlot::Amplifiers, CreateAmplifierCollection);
    (void)order.Register(BootSlot::Integrators, CreateIntegratorCollection);
}

} // namespace mavik
