// The device families of this program and their registration in the boot order.
#include <hardware-control/devices/device_families.h>

#include <hardware-control/devices/amplifier/amplifier_coll.h>
#include <hardware-control/devices/aom_driver/aom_driver_coll.h>
#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/collimator/collim_coll.h>
#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/filter_set/filtersets_coll.h>
#include <hardware-control/devices/fine_z/high_res_foc_coll.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>
#include <hardware-control/devices/focus/focus_coll.h>
#include <hardware-control/devices/hv_supply/hv_supplies_coll.h>
#include <hardware-control/devices/integrator/integrators_coll.h>
#include <hardware-control/devices/lamp/lamp_coll.h>
#include <hardware-control/devices/laser/laser_coll.h>
#include <hardware-control/devices/objective/obj_rev_coll.h>
#include <hardware-control/devices/objective/potential_obj_coll.h>
#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>
#include <hardware-control/devices/pinhole/pinhole_coll.h>
#include <hardware-control/devices/servo/servo_coll.h>
#include <hardware-control/devices/shutter/shutter_coll.h>
#include <hardware-control/devices/stage/stage_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor_coll.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/family_descriptor.h>

#include <array>

namespace mavik {

namespace {
// One line per family; each knows its own slot.
const auto kFamilies = std::to_array<const FamilyDescriptor*>({
    &kStatusFamily,
    &kTemperatureSensorFamily,
    &kFirmwareParameterFamily,
    &kServoFamily,
    &kFineZFamily,
    &kFocusFamily,
    &kFiltersetsFamily,
    &kObjRevFamily,
    &kDACFamily,
    &kDIOFamily,
    &kHVSupplyFamily,
    &kStageFamily,
    &kPhotoDetectorFamily,
    &kShutterFamily,
    &kSwitchFamily,
    &kIntegratorFamily,
    &kAmplifierFamily,
    &kPotentialObjFamily,
    &kLampFamily,
    &kPinholeFamily,
    &kCollimatorFamily,
    &kAttenuatorFamily,
    &kLaserFamily,
    &kAOMDriverFamily,
});
} // namespace

// Keeps one fixed table of descriptor addresses, which DeviceFamilies lends out as a view and
// RegisterDeviceFamilies walks to fill the boot order. The table owns nothing and lives as long as
// the program, so the returned span stays valid. It holds only addresses, so building it does not
// depend on when other source files initialise their descriptors; their contents are first read
// here when registration runs. A family missing from the table is neither listed nor registered by
// this code.
std::span<const FamilyDescriptor* const> DeviceFamilies() {
    return kFamilies;
}

// The slot comes from the descriptor, not from the position in kFamilies, so moving a line in the
// table does not move a family to another slot.
platform::Status RegisterFamily(CBootOrder& order, const FamilyDescriptor& family) {
    return order.Register(family.slot, family.createCollection);
}

platform::Status RegisterDeviceFamilies(CBootOrder& order) {
    // The first refusal ends the loop and its status goes to the caller unchanged. Families ahead
    // of the refused one have already been handed to the boot order and are not taken back here,
    // while those behind it are not attempted.
    for (const FamilyDescriptor* family : kFamilies)
        if (platform::Status registered = RegisterFamily(order, *family); !registered)
            return registered;
    return {};
}

} // namespace mavik
