// The automation face of the acousto-optic modulator drivers.
#include <hardware-control/devices/aom_driver/aom_driver.h>

#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/aom_driver_interface.h>

namespace mavik {

// Maps the members of the automation interface onto the virtual operations of the collection base,
// so one table serves whatever object stands behind it. Calls arrive as lambdas that forward to
// the operation, and a property put drops the value the operation returns. The descriptor at the
// end joins this interface to the hardware type and to the factories that make the items and the
// collection.
const platform::DispatchMap& CAOMDriverOle::dispatchMap() {
    using C = CAOMDriverColl;
    using I = IAOMDriver;
    using family_detail::asShort;
    using platform::bind;
    using platform::bindProperty;
    // Built on the first call and shared afterwards. The lambdas capture nothing and get their
    // object as a parameter, so no instance is tied to the table. For the increments only the
    // number 1 means up; 0, -1 or 2 all step down.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kAOMDriverIds>(
        kAOMDriverInterface,
        bindProperty<I::LaserWavelength>([](C& o) { return o.lReadLaserWavelength(); },
                                         [](C& o, std::int32_t nm) { o.WriteLaserWavelength(nm); }),
        BindLimitedProperty<I::DriverFrequency, C>(
            [](C& o) { return o.dReadFrequency(); },
            [](C& o, double megahertz) { (void)o.dWriteFrequency(megahertz); }),
        bindProperty<I::DriverPower>([](C& o) { return o.lReadPower(); },
                                     [](C& o, std::int32_t power) { (void)o.lWritePower(power); }),
        bindProperty<I::PLLState>([](C& o) { return o.iReadPLLState(); },
                                  [](C& o, std::int16_t state) { (void)o.iWritePLLState(state); }),
        bind<I::bStore>([](C& o) {
            // The laser and the attenuator are written before the driver's own memory, and the
            // result tells only how the driver's store went.
            o.StoreLaserWavelength();
            return asShort(o.bStoreAOMData());
        }),
        bind<I::lIncrementPower>([](C& o, std::int32_t inc) { return o.lIncPower(inc == 1); }),
        bind<I::dIncrementFrequency>(
            [](C& o, std::int32_t inc) { return o.dIncFrequency(inc == 1); }),
        bind<I::lMaxPower>([](C& o) { return o.lReadMaxPower(); }),
        bind<I::lMinPower>([](C& o) { return o.lReadMinPower(); }),
        bind<I::dMinFrequency>([](C& o) { return o.dReadMinFrequency(); }),
        bind<I::dMaxFrequency>([](C& o) { return o.dReadMaxFrequency(); }),
        bind<I::lMinimumLaserWavelength>([](C& o) { return o.lReadMinWavelength(); }),
        bind<I::lMaximumLaserWavelength>([](C& o) { return o.lReadMaxWavelength(); }),
        bind<I::CalculateFrqFromWavelength>(
            [](C& o, double nm) { return o.CalculateFrqFromWavelength(nm); }));
    return map;
}

namespace {
// Pairs a hardware type with the factory of its class; it is the same type the CAOMDriver
// constructor sets on itself.
constexpr FamilyItemKind kAomDriverObjectKinds[] = {
    {hwtype::kAaMod1C, &MakeFamilyItem<CAOMDriver>},
};
} // namespace

// CAOMDriverColl hands this to its base constructor, so the collection object and the drivers in
// it share one description.
const FamilyDescriptor kAOMDriverFamily{BootSlot::AOMDrivers, "CAOMDriverColl",
                                        kAomDriverObjectKinds, &MakeFamilyCollection<CAOMDriverOle>,
                                        &kAOMDriverInterface};

} // namespace mavik
