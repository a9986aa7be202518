// The automation face of the high-voltage supplies: the interface IHVSupply. Clients never
// reach the supplies through it (the detectors drive them), so every member answers zero or
// nothing, on the collection object and on every supply alike.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/hv_supply/hv_supplies_coll.h>

namespace mavik {

inline constexpr FamilyDispIds kHVSupplyIds{.lCount = 4,
                                            .bExists = 5,
                                            .pItem = 6,
                                            .lGetLastErrorCode = 7,
                                            .HideErrorMessages = 8,
                                            .strName = 9,
                                            .strStatus = 10,
                                            .lStatus = 11,
                                            .strSummary = 12};

// The members beyond the common ones.
struct IHVSupply {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dOutputVoltage{1, "dOutputVoltage", platform::kProperty,
                                                         V::R8};
    static constexpr platform::MemberInfo dUpperLimit{2, "dUpperLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dLowerLimit{3, "dLowerLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dMinOutputVoltage{13, "dMinOutputVoltage",
                                                            platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxOutputVoltage{14, "dMaxOutputVoltage",
                                                            platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dInputVoltage{15, "dInputVoltage", platform::kMethod,
                                                        V::R8};
};

// The class the boot creates as the family's collection.
class CHVSupplyOle : public CHVSuppliesColl {
public:
    CHVSupplyOle() : CHVSuppliesColl("CHVSupplyOle") {}
    static const platform::DispatchMap& dispatchMap();

    // Straight to the table: pItem too answers no object here.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        return dispatchMap().invoke(*this, id, kind, args, result);
    }

protected:
    using CHVSuppliesColl::CHVSuppliesColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateHVSupplyCollection();

} // namespace mavik
