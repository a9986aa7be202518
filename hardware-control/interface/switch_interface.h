// The dispatch interface ISwitch of the switches (relays and servo-driven switches), as rows
// that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kSwitchIds{.lCount = 2,
                                          .bExists = 12,
                                          .pItem = 3,
                                          .bRebootAll = 4,
                                          .lGetLastErrorCode = 5,
                                          .HideErrorMessages = 6,
                                          .strName = 7,
                                          .strStatus = 8,
                                          .lStatus = 9,
                                          .strSummary = 10,
                                          .bReboot = 11};

// The member beyond the common ones: on (1) or off (0); -1 while the state is not known.
struct ISwitch {
    using V = platform::VarType;
    static constexpr platform::MemberInfo bOn{1, "bOn", platform::kProperty, V::I2};
};

inline constexpr auto kISwitchRows = FamilyRows<kSwitchIds, ISwitch::bOn>::kRows;

inline constexpr FamilyInterface kSwitchInterface{"pSwitches", "ISwitch", kISwitchRows};

} // namespace mavik
