// The automation face of the analogue channels.
#include <hardware-control/devices/dac/dac_ole.h>

#include <hardware-control/devices/dac/adc.h>
#include <hardware-control/devices/dac/dac_unipolar.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/limited_property.h>

namespace mavik {

const platform::DispatchMap& CDACOle::dispatchMap() {
    using C = CDACsColl;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kDACIds>(
        kDACInterface,
        platform::bindProperty<IDAC::lValue>(
            [](C& o) -> std::int32_t { return o.ReadValue(); },
            [](C& o, std::int32_t value) { (void)o.ValueOut(value); }),
        BindLimitedProperty<IDAC::Voltage, C>(
            [](C& o) { return o.ReadVoltage(); },
            [](C& o, double volts) { (void)o.WriteVoltage(volts); }),
        BindLimitedProperty<IDAC::dUpperLimit, C>([](C& o) { return o.GetUpperLimit(); },
                                                  [](C& o, double v) { o.SetUpperLimit(v); }),
        BindLimitedProperty<IDAC::dLowerLimit, C>([](C& o) { return o.GetLowerLimit(); },
                                                  [](C& o, double v) { o.SetLowerLimit(v); }),
        platform::bind<IDAC::lMinValue>([](C& o) -> std::int32_t { return o.ReadMinValue(); }),
        platform::bind<IDAC::lMaxValue>([](C& o) -> std::int32_t { return o.ReadMaxValue(); }),
        platform::bind<IDAC::dMinVoltage>([](C& o) { return o.ReadMinVoltage(); }),
        platform::bind<IDAC::dMaxVoltage>([](C& o) { return o.ReadMaxVoltage(); }),
        platform::bind<IDAC::bIsADC>([](C& o) -> std::int16_t { return o.IsADC() ? 1 : 0; }));
    return map;
}

namespace {
constexpr FamilyItemKind kDacObjectKinds[] = {
    {hwtype::kUnipolar, &MakeFamilyItem<CDACUnipolar>},
    {hwtype::kADC, &MakeFamilyItem<CADC>},
};
} // namespace

const FamilyDescriptor kDACFamily{BootSlot::DACs, "CDacsColl", kDacObjectKinds,
                                  &MakeFamilyCollection<CDACOle>, &kDACInterface};

} // namespace mavik
