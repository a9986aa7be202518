// The dispatch interface IHVSupply of the high-voltage supplies,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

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

inline constexpr auto kIHVSupplyRows =
    FamilyRows<kHVSupplyIds, IHVSupply::dOutputVoltage, IHVSupply::dUpperLimit,
               IHVSupply::dLowerLimit, IHVSupply::dMinOutputVoltage, IHVSupply::dMaxOutputVoltage,
               IHVSupply::dInputVoltage>::kRows;

// IHardware has no member for this family: clients never reach it.
inline constexpr FamilyInterface kHVSupplyInterface{nullptr, "IHVSupply", kIHVSupplyRows};

} // namespace mavik
