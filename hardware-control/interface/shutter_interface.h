// The dispatch interface IShutter of the shutters and sliders, as rows that clients and the
// server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kShutterIds{.lCount = 2,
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

// The members beyond the common ones. Positions are logical: 1 and 2 (3 on three-position
// sliders) mean the same to every client whichever way the element is built in.
struct IShutter {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo lMinValue{13, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMaxValue{14, "lMaxValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo bIsMotorized{15, "bIsMotorized", platform::kMethod,
                                                       V::I2};
    static constexpr platform::MemberInfo bIsManualChangeable{16, "bIsManualChangeable",
                                                              platform::kMethod, V::I2};
};

inline constexpr auto kIShutterRows =
    FamilyRows<kShutterIds, IShutter::lValue, IShutter::lMinValue, IShutter::lMaxValue,
               IShutter::bIsMotorized, IShutter::bIsManualChangeable>::kRows;

inline constexpr FamilyInterface kShutterInterface{"pShutters", "IShutter", kIShutterRows};

} // namespace mavik
