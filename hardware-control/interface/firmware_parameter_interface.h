// The dispatch interface IFirmwareParameter of the firmware parameters,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Describes a firmware parameter as dispatch rows: its limits, its default, and calls to read,
// write and reset its value. The common members hold ids 1 to 9 in mixed order, since designated
// initialisers must follow the field order of FamilyDispIds and not the numbers. The members
// specific to a parameter take 10 to 15.
inline constexpr FamilyDispIds kFirmwareParameterIds{.lCount = 4,
                                                     .bExists = 7,
                                                     .pItem = 5,
                                                     .lGetLastErrorCode = 9,
                                                     .HideErrorMessages = 6,
                                                     .strName = 1,
                                                     .strStatus = 2,
                                                     .lStatus = 8,
                                                     .strSummary = 3};

// The members beyond the common ones.
struct IFirmwareParameter {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lMaxValue{10, "lMaxValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMinValue{11, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lDefaultValue{12, "lDefaultValue", platform::kMethod,
                                                        V::I4};
    // The value comes back through the out parameter and the I2 result stays separate, so a
    // parameter value of 0 cannot be confused with a result of 0. lMaxValue, lMinValue and
    // lDefaultValue return their number directly.
    static constexpr platform::MemberInfo bGetValue{
        13, "bGetValue", platform::kMethod, V::I2, {platform::outParam("plValue", V::I4)}};
    static constexpr platform::MemberInfo bSetValue{
        14, "bSetValue", platform::kMethod, V::I2, {platform::param("lValue", V::I4)}};
    // Takes no argument, so a client need not fetch lDefaultValue and pass it to bSetValue.
    static constexpr platform::MemberInfo bSetDefaultValue{15, "bSetDefaultValue",
                                                           platform::kMethod, V::I2};
};

// Six members here and nine common ids make up the 15 rows' ids.
inline constexpr auto kIFirmwareParameterRows =
    FamilyRows<kFirmwareParameterIds, IFirmwareParameter::lMaxValue, IFirmwareParameter::lMinValue,
               IFirmwareParameter::lDefaultValue, IFirmwareParameter::bGetValue,
               IFirmwareParameter::bSetValue, IFirmwareParameter::bSetDefaultValue>::kRows;

inline constexpr FamilyInterface kFirmwareParameterInterface{
    "pFirmwareParameters", "IFirmwareParameter", kIFirmwareParameterRows};

} // namespace mavik
