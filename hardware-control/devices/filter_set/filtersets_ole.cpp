// The automation face of the filter wheels.
#include <hardware-control/devices/filter_set/filtersets_ole.h>

#include <hardware-control/devices/filter_set/filter_revolver.h>
#include <hardware-control/devices/turret_children.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/filter_set_interface.h>

namespace mavik {

using family_detail::asShort;

bool CFiltersetsColl::Init() {
    if (!IsCollectionObject())
        return CKyrCollection::Init();
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            (void)item->CreateObjects();
    return true;
}

const platform::DispatchMap& CFiltersetsOle::dispatchMap() {
    using C = CFiltersetsColl;
    using I = IFiltersets;
    using platform::bind;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kFiltersetsIds>(
        kFiltersetsInterface,
        bind<I::lPositionCount>([](C& o) { return o.ReturnLogicalPositions(); }),
        bind<I::lPhysicalPositionCount>([](C& o) { return o.ReturnPhysicalPositions(); }),
        bind<I::bSetPhysicalPosition>(
            [](C& o, std::int32_t position) { return asShort(o.SetPhysicalPosition(position)); }),
        bind<I::lGetPhysicalPosition>([](C& o) {
            std::int32_t position = 0;
            (void)o.ReadPhysPosition(position);
            return position;
        }),
        bind<I::lGetPosition>([](C& o) {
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
        bind<I::strGetCurrentFilterID>([](C& o) {
            const auto filter = LookUpChild(o, &C::ReturnCurrentFilter);
            return filter ? filter->GetName() : std::string();
        }),
        bind<I::bExistsFilter>([](C& o, const std::string& name) {
            return asShort(LookUpChild(o, &C::ReturnFilter, name) != nullptr);
        }),
        bind<I::pFilterByID>([](C& o, const std::string& name) {
            return ChildDispatch(LookUpChild(o, &C::ReturnFilter, name));
        }),
        bind<I::pFilterByPosition>([](C& o, std::int32_t position) {
            return ChildDispatch(LookUpChild(o, &C::ReturnFilterByPosition, position));
        }),
        bind<I::pCurrentFilter>(
            [](C& o) { return ChildDispatch(LookUpChild(o, &C::ReturnCurrentFilter)); }),
        bind<I::lKind>([](C& o) { return o.lMotorization(); }),
        bind<I::bIsManualChangeable>([](C& o) { return asShort(o.IsManualChangeable()); }),
        bind<I::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }));
    return map;
}

namespace {
constexpr FamilyItemKind kKinds[] = {
    {hwtype::kFilterwheel, &MakeFamilyItem<CFilterRevolver>},
};
} // namespace

const FamilyDescriptor kFiltersetsFamily{BootSlot::FilterSets, "CFiltersetsColl", kKinds,
                                         &MakeFamilyCollection<CFiltersetsOle>,
                                         &kFiltersetsInterface};

} // namespace mavik
