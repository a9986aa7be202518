// Every device family and link interface that the hardware control program serves, for
// clients and conformance tests that walk them all.
#pragma once

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/aom_driver_interface.h>
#include <hardware-control/interface/dac_interface.h>
#include <hardware-control/interface/dio_interface.h>
#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/firmware_parameter_interface.h>
#include <hardware-control/interface/hv_supply_interface.h>
#include <hardware-control/interface/integrator_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/scanner_interface.h>
#include <hardware-control/interface/servo_interface.h>
#include <hardware-control/interface/shutter_interface.h>
#include <hardware-control/interface/status_interface.h>
#include <hardware-control/interface/switch_interface.h>
#include <hardware-control/interface/temperature_sensor_interface.h>

#include <array>

namespace mavik {

// In boot order of their families; the links first.
inline constexpr std::array<const FamilyInterface*, 17> kFamilyInterfaces{
    &kInterfacesInterface,
    &kStatusInterface,
    &kTemperatureSensorInterface,
    &kFirmwareParameterInterface,
    &kServoInterface,
    &kDspInterface,
    &kDACInterface,
    &kDIOInterface,
    &kHVSupplyInterface,
    &kPhotoDetectorInterface,
    &kShutterInterface,
    &kSwitchInterface,
    &kIntegratorInterface,
    &kScannerInterface,
    &kAmplifierInterface,
    &kLaserInterface,
    &kAOMDriverInterface};

} // namespace mavik
