// The dispatch interface IStatus of the status signals,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Numbers the common members 1 to 4 and 6 to 11, leaving out 5, which bIsStatus holds. There is no
// bReboot entry, although bRebootAll is present.
inline constexpr FamilyDispIds kStatusIds{.lCount = 1,
                                          .bExists = 2,
                                          .pItem = 3,
                                          .bRebootAll = 4,
                                          .lGetLastErrorCode = 6,
                                          .HideErrorMessages = 7,
                                          .strName = 8,
                                          .strStatus = 9,
                                          .lStatus = 10,
                                          .strSummary = 11};

// The members beyond the common ones.
struct IStatus {
    using V = platform::VarType;
    // Fills the gap at id 5, so the common ids cannot be closed up into one run without a clash.
    // The signal is chosen by a string, not by an index.
    static constexpr platform::MemberInfo bIsStatus{
        5, "bIsStatus", platform::kMethod, V::I2, {platform::param("strSignal", V::Bstr)}};
    static constexpr platform::MemberInfo bReadSignal{12, "bReadSignal", platform::kMethod, V::I2};
    // Goes from an index to a string, whereas bIsStatus takes a string.
    static constexpr platform::MemberInfo strAvailableStatus{
        13, "strAvailableStatus", platform::kMethod, V::Bstr, {platform::param("lIndex", V::I4)}};
};

// The own ids are 5, 12 and 13, so with the common ones the table covers 1 to 13.
inline constexpr auto kIStatusRows =
    FamilyRows<kStatusIds, IStatus::bIsStatus, IStatus::bReadSignal,
               IStatus::strAvailableStatus>::kRows;

inline constexpr FamilyInterface kStatusInterface{"pStatus", "IStatus", kIStatusRows};

} // namespace mavik
