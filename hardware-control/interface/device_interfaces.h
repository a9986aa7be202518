// Every device family and link interface that the hardware control program serves, for
// clients and conformance tests that walk them all.
#pragma once

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/aom_driver_interface.h>
#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/dac_interface.h>
#include <hardware-control/interface/dio_interface.h>
#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/firmware_parameter_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hv_supply_interface.h>
#include <hardware-control/interface/integrator_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/lamp_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>
#include <hardware-control/interface/scanner_interface.h>
#include <hardware-control/interface/servo_interface.h>
#include <hardware-control/interface/shutter_interface.h>
#include <hardware-control/interface/stage_interface.h>
#include <hardware-control/interface/status_interface.h>
#include <hardware-control/interface/switch_interface.h>
#include <hardware-control/interface/temperature_sensor_interface.h>

#include <array>

namespace mavik {

// In boot order of their families; the links first.
inline constexpr auto kFamilyInterfaces = std::to_array<const FamilyInterface*>({
    &kInterfacesInterface,
    &kStatusInterface,
    &kTemperatureSensorInterface,
    &kFirmwareParameterInterface,
    &kServoInterface,
    &kFiltersetsInterface,
    &kObjRevInterface,
    &kDspInterface,
    &kFineZInterface,
    &kFocusInterface,
    &kDACInterface,
    &kDIOInterface,
    &kHVSupplyInterface,
    &kStageInterface,
    &kPhotoDetectorInterface,
    &kShutterInterface,
    &kSwitchInterface,
    &kIntegratorInterface,
    &kScannerInterface,
    &kAmplifierInterface,
    &kPotentialObjInterface,
    &kLampInterface,
    &kPinholeInterface,
    &kCollimatorInterface,
    &kLaserInterface,
    &kAOMDriverInterface,
});

} // namespace mavik
