// The automation face of the firmware parameters.
#include <hardware-control/devices/firmware_parameter/firmware_parameter_ole.h>

#include <hardware-control/devices/firmware_parameter/firmware_parameter.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>

namespace mavik {

using family_detail::asShort;

const platform::DispatchMap& CFirmwareParameterOle::dispatchMap() {
    using Coll = CFirmwareParametersColl;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kFirmwareParameterIds>(
        kFirmwareParameterInterface,
        platform::bind<IFirmwareParameter::lMaxValue>([](Coll& o) { return o.ReadMaxValue(); }),
        platform::bind<IFirmwareParameter::lMinValue>([](Coll& o) { return o.ReadMinValue(); }),
        platform::bind<IFirmwareParameter::lDefaultValue>(
            [](Coll& o) { return o.ReadDefaultValue(); }),
        platform::bind<IFirmwareParameter::bGetValue>(
            [](Coll& o, std::int32_t& value) { return asShort(o.ReadValue(value)); }),
        platform::bind<IFirmwareParameter::bSetValue>(
            [](Coll& o, std::int32_t value) { return asShort(o.WriteValue(value)); }),
        platform::bind<IFirmwareParameter::bSetDefaultValue>(
            [](Coll& o) { return asShort(o.ResetDefaultValue()); }));
    return map;
}

namespace {
constexpr FamilyItemKind kFirmwareParameterObjectKinds[] = {
    {hwtype::kFirmwareParameterStativ, &MakeFamilyItem<CFirmwareParameter>},
    {hwtype::kFirmwareParameterVeltan, &MakeFamilyItem<CFirmwareParameter>},
};
} // namespace

const FamilyDescriptor kFirmwareParameterFamily{
    BootSlot::FirmwareParameters, "CFirmwareParametersColl", kFirmwareParameterObjectKinds,
    &MakeFamilyCollection<CFirmwareParameterOle>, &kFirmwareParameterInterface};

} // namespace mavik
