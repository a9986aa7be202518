// The automation face of the high-voltage supplies.
#include <hardware-control/devices/hv_supply/hv_supply_ole.h>

#include <hardware-control/devices/hv_supply/hv_supply.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Builds the dispatch map that automation clients use for the supplies, and the descriptor from
// which the family's objects are made. The map's handlers receive the target object but ignore it,
// so the collection and a single supply, which inherits AutomationMap, answer alike. Reads give
// zero, an empty string or a null object; writes are accepted and dropped. The map is a
// function-local static, built on the first call and shared by all objects afterwards.
const platform::DispatchMap& CHVSupplyOle::dispatchMap() {
    using C = CHVSuppliesColl;
    using Common = FamilyCommonRows<kHVSupplyIds>;
    auto zero = [](C&) { return 0.0; };
    auto ignore = [](C&, double) {};
    static const platform::DispatchMap map(
        "IHVSupply", kIHVSupplyRows,
        {
            platform::bindProperty<IHVSupply::dOutputVoltage>(zero, ignore),
            platform::bindProperty<IHVSupply::dUpperLimit>(zero, ignore),
            platform::bindProperty<IHVSupply::dLowerLimit>(zero, ignore),
            platform::bind<Common::lCount>([](C&) { return std::int32_t{0}; }),
            platform::bind<Common::bExists>([](C&, const std::string&) { return std::int16_t{0}; }),
            platform::bind<Common::pItem>([](C&, const platform::Variant&) {
                return platform::ComPtr<platform::IDispatch>();
            }),
            platform::bind<Common::lGetLastErrorCode>([](C&) { return std::int32_t{0}; }),
            platform::bind<Common::HideErrorMessages>([](C&, std::int16_t) {}),
            platform::bind<Common::strName>([](C&) { return std::string(); }),
            platform::bind<Common::strStatus>([](C&) { return std::string(); }),
            platform::bind<Common::lStatus>([](C&) { return std::int32_t{0}; }),
            platform::bind<Common::strSummary>([](C&) { return std::string(); }),
            platform::bind<IHVSupply::dMinOutputVoltage>(zero),
            platform::bind<IHVSupply::dMaxOutputVoltage>(zero),
            platform::bind<IHVSupply::dInputVoltage>(zero),
        });
    return map;
}

namespace {
// Pairs a hardware type with the function that makes its object; CHVSuppliesColl::CreateItem names
// the same type, so a new kind of supply concerns both places.
constexpr FamilyItemKind kHvSupplyObjectKinds[] = {
    {hwtype::kHVModule1, &MakeFamilyItem<CHVSupply>},
};
} // namespace

// The extern declaration in the collection's header gives this constant external linkage; a
// namespace-scope const would otherwise be private to its source file.
const FamilyDescriptor kHVSupplyFamily{BootSlot::HighVoltageSupplies, "CHVSuppliesColl",
                                       kHvSupplyObjectKinds, &MakeFamilyCollection<CHVSupplyOle>,
                                       &kHVSupplyInterface};

} // namespace mavik
