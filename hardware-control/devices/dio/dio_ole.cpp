// The automation face of the digital ports.
#include <hardware-control/devices/dio/dio_ole.h>

#include <hardware-control/devices/dio/dio.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Maps the IDIO members onto the port operations and describes the port family to the boot. The
// bindings call virtual functions through CDIOsColl, so one map serves both kinds of object: a
// CDIO answers for its port, the collection object with its misuse report.
const platform::DispatchMap& CDIOOle::dispatchMap() {
    using C = CDIOsColl;
    // Built on the first call and shared by all later ones.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kDIOIds>(
        kDIOInterface,
        platform::bindProperty<IDIO::lValue>(
            [](C& o) {
                // The read result is dropped, so an automation client sees no failure; a port has
                // by then filled in its cached value.
                std::int32_t value = 0;
                (void)o.ReadValue(value);
                return value;
            },
            [](C& o, std::int32_t value) { (void)o.WriteValue(value); }),
        platform::bind<IDIO::lMinValue>([](C& o) -> std::int32_t { return o.ReadMinValue(); }),
        platform::bind<IDIO::lMaxValue>([](C& o) -> std::int32_t { return o.ReadMaxValue(); }));
    return map;
}

namespace {
constexpr FamilyItemKind kDioObjectKinds[] = {
    {hwtype::kDIO, &MakeFamilyItem<CDIO>},
};
} // namespace

const FamilyDescriptor kDIOFamily{BootSlot::DIOs, "CDIOsColl", kDioObjectKinds,
                                  &MakeFamilyCollection<CDIOOle>, &kDIOInterface};

} // namespace mavik
