// The automation face of the filter wheels.
#include <hardware-control/devices/filter_set/filtersets_ole.h>

#include <hardware-control/devices/filter_set/filter_revolver.h>
#include <hardware-control/devices/turret_child_rows.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/filter_set_interface.h>

namespace mavik {

using family_detail::asShort;

// Turns automation calls into calls on the wheel objects. The dispatch map pairs members of
// IFiltersets with small adapters that take the target as a CFiltersetsColl&, so the collection
// object and a wheel are served through one table. Adapters pass success flags through asShort,
// and the Child helpers first look a filter up and then return its text, its existence or the
// object itself. The family descriptor at the end hands the boot the same interface together with
// the factories for the collection and its items.
const platform::DispatchMap& CFiltersetsOle::dispatchMap() {
    using C = CFiltersetsColl;
    using I = IFiltersets;
    using platform::bind;
    // Built on the first call and kept for the life of the program; the language makes this
    // initialisation run once even when threads race, so the returned reference stays valid.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kFiltersetsIds>(
        kFiltersetsInterface,
        bind<I::lPositionCount>([](C& o) { return o.ReturnLogicalPositions(); }),
        bind<I::lPhysicalPositionCount>([](C& o) { return o.ReturnPhysicalPositions(); }),
        bind<I::bSetPhysicalPosition>(
            [](C& o, std::int32_t position) { return asShort(o.SetPhysicalPosition(position)); }),
        bind<I::lGetPhysicalPosition>([](C& o) {
            // Starts at 0 because the result of the read is dropped: if the read leaves the
            // variable untouched, the client gets 0 and no error from this call.
            std::int32_t position = 0;
            (void)o.ReadPhysPosition(position);
            return position;
        }),
        bind<I::lGetPosition>([](C& o) {
            // As with the physical position, 0 is what a client sees when the read stores nothing.
            std::int32_t position = 0;
            (void)o.ReadLogPosition(position);
            return position;
        }),
        bind<I::bSetByPosition>(
            [](C& o, std::int32_t position) { return asShort(o.SetLogicalPosition(position)); }),
        bind<I::bSetByTransmission>([](C& o, double transmission) {
            return asShort(o.SelectFilterfromTransmission(transmission));
        }),
        bind<I::bSetByWavelength>([](C& o, std::int32_t wavelength) {
            return asShort(o.SelectFilterfromWavelength(wavelength));
        }),
        bind<I::bSetByFilterID>(
            [](C& o, const std::string& name) { return asShort(o.SelectFilterfromName(name)); }),
        bind<I::strGetCurrentFilterID>(ChildText(&C::ReturnCurrentFilter, &CFilterOle::GetName)),
        bind<I::bExistsFilter>(ChildExists(&C::ReturnFilter)),
        bind<I::pFilterByID>(ChildObject(&C::ReturnFilter)),
        bind<I::pFilterByPosition>(ChildObject(&C::ReturnFilterByPosition)),
        bind<I::pCurrentFilter>(ChildObject(&C::ReturnCurrentFilter)),
        bind<I::lKind>([](C& o) { return o.lMotorization(); }),
        bind<I::bIsManualChangeable>([](C& o) { return asShort(o.IsManualChangeable()); }),
        bind<I::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }));
    return map;
}

namespace {
// Maps a hardware type to the factory for its object; a further kind of wheel needs its own entry
// here.
constexpr FamilyItemKind kFiltersetsObjectKinds[] = {
    {hwtype::kFilterwheel, &MakeFamilyItem<CFilterRevolver>},
};
} // namespace

const FamilyDescriptor kFiltersetsFamily{
    BootSlot::FilterSets, "CFiltersetsColl", kFiltersetsObjectKinds,
    &MakeFamilyCollection<CFiltersetsOle>, &kFiltersetsInterface};

} // namespace mavik
