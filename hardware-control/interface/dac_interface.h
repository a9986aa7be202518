// The dispatch interface IDAC of the analogue channels,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Four own properties come first, so the common block starts at 5, one later than for collimators,
// and ends with bReboot at 15.
inline constexpr FamilyDispIds kDACIds{.lCount = 5,
                                       .bExists = 6,
                                       .pItem = 7,
                                       .bRebootAll = 8,
                                       .lGetLastErrorCode = 9,
                                       .HideErrorMessages = 10,
                                       .strName = 11,
                                       .strStatus = 12,
                                       .lStatus = 13,
                                       .strSummary = 14,
                                       .bReboot = 15};

// The members of IDAC beyond the common ones.
struct IDAC {
    using V = platform::VarType;
    // The raw value is I4 and the voltage R8. The split recurs in the limits: lMinValue and
    // lMaxValue are I4, dMinVoltage and dMaxVoltage R8.
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Voltage{2, "Voltage", platform::kProperty, V::R8};
    // The upper and lower limit are properties, whereas the minimum and maximum below are methods
    // without parameters.
    static constexpr platform::MemberInfo dUpperLimit{3, "dUpperLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dLowerLimit{4, "dLowerLimit", platform::kProperty, V::R8};
    // Continues after the common block, so ids 1 to 20 are each taken once and the next free one
    // is 21.
    static constexpr platform::MemberInfo lMinValue{16, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo dMinVoltage{18, "dMinVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxVoltage{19, "dMaxVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo bIsADC{20, "bIsADC", platform::kMethod, V::I2};
};

// A new member must be added here as well as in IDAC, since FamilyRows receives only what is named
// in its arguments.
inline constexpr auto kIDACRows =
    FamilyRows<kDACIds, IDAC::lValue, IDAC::Voltage, IDAC::dUpperLimit, IDAC::dLowerLimit,
               IDAC::lMinValue, IDAC::lMaxValue, IDAC::dMinVoltage, IDAC::dMaxVoltage,
               IDAC::bIsADC>::kRows;

inline constexpr FamilyInterface kDACInterface{"pDACs", "IDAC", kIDACRows};

} // namespace mavik
