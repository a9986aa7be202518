// The automation face of the filter wheels.
#include <hardware-control/devices/filter_set/filtersets_ole.h>

#include <hardware-control/devices/filter_set/filter_revolver.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/filter_set_interface.h>

namespace mavik {

using family_detail::asShort;

namespace {
platform::ComPtr<platform::IDispatch> dispatchOf(const platform::ComPtr<CFilterOle>& filter) {
    return platform::ComPtr<platform::IDispatch>(filter.get());
}
} // namespace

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
    using Filter = platform::ComPtr<CFilterOle>;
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
            Filter filter;
            (void)o.ReturnCurrentFilter(filter);
            return filter ? filter->GetName() : std::string();
        }),
        bind<I::bExistsFilter>([](C& o, const std::string& name) {
            Filter filter;
            return asShort(o.ReturnFilter(filter, name));
        }),
        bind<I::pFilterByID>([](C& o, const std::string& name) {
            Filter filter;
            (void)o.ReturnFilter(filter, name);
            return dispatchOf(filter);
        }),
        bind<I::pFilterByPosition>([](C& o, std::int32_t position) {
            Filter filter;
            (void)o.ReturnFilterByPosition(filter, position);
            return dispatchOf(filter);
        }),
        bind<I::pCurrentFilter>([](C& o) {
            Filter filter;
            (void)o.ReturnCurrentFilter(filter);
            return dispatchOf(filter);
        }),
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
