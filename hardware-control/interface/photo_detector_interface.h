// The dispatch interface IPhotoDetector of the point detectors,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Describes the point detector interface as constant data and fixes which DISPID belongs to which
// member. The designated initialisers here give the numbers of the eleven members shared by the
// device families, and the struct below gives the nine that belong to detectors alone. FamilyRows
// joins both sets into one table, which the interface description at the end pairs with its names.
// The two sets interleave: 4 to 13 and 18 are set here, 1 to 3, 14 to 17, 19 and 20 in the struct.
// Together they use 1 to 20 once each, so a new member needs 21 or higher.
inline constexpr FamilyDispIds kPhotoDetectorIds{.lCount = 4,
                                                 .bExists = 5,
                                                 .pItem = 6,
                                                 .bRebootAll = 7,
                                                 .lGetLastErrorCode = 8,
                                                 .HideErrorMessages = 18,
                                                 .strName = 9,
                                                 .strStatus = 10,
                                                 .lStatus = 11,
                                                 .strSummary = 12,
                                                 .bReboot = 13};

// The members beyond the common ones.
struct IPhotoDetector {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dVoltage{1, "dVoltage", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dGain{2, "dGain", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo bOn{3, "bOn", platform::kProperty, V::I2};
    // The limits are methods while the values they belong to are properties, so a client calls
    // dMinVoltage but reads dVoltage.
    static constexpr platform::MemberInfo dMinVoltage{14, "dMinVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxVoltage{15, "dMaxVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMinGain{16, "dMinGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxGain{17, "dMaxGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo bIsBusy{19, "bIsBusy", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo dUpdateGain{20, "dUpdateGain", platform::kMethod, V::R8};
};

// A MemberInfo declared in the struct reaches the table only by being named here, so a new member
// needs both edits.
inline constexpr auto kIPhotoDetectorRows =
    FamilyRows<kPhotoDetectorIds, IPhotoDetector::dVoltage, IPhotoDetector::dGain,
               IPhotoDetector::bOn, IPhotoDetector::dMinVoltage, IPhotoDetector::dMaxVoltage,
               IPhotoDetector::dMinGain, IPhotoDetector::dMaxGain, IPhotoDetector::bIsBusy,
               IPhotoDetector::dUpdateGain>::kRows;

inline constexpr FamilyInterface kPhotoDetectorInterface{"pPhotoDetectors", "IPhotoDetector",
                                                         kIPhotoDetectorRows};

} // namespace mavik
