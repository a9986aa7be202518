// The dispatch interface IDIO of the digital channels,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kDIOIds{.lCount = 2,
                                       .bExists = 3,
                                       .pItem = 4,
                                       .bRebootAll = 5,
                                       .lGetLastErrorCode = 6,
                                       .HideErrorMessages = 7,
                                       .strName = 8,
                                       .strStatus = 9,
                                       .lStatus = 10,
                                       .strSummary = 11,
                                       .bReboot = 12};

// The members of IDIO beyond the common ones.
struct IDIO {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo lMinValue{13, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMaxValue{14, "lMaxValue", platform::kMethod, V::I4};
};

inline constexpr auto kIDIORows =
    FamilyRows<kDIOIds, IDIO::lValue, IDIO::lMinValue, IDIO::lMaxValue>::kRows;

inline constexpr FamilyInterface kDIOInterface{"pDIOs", "IDIO", kIDIORows};

} // namespace mavik
