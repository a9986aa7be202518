// The dispatch interface ILamp of the stand's lamps, as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kLampIds{.lCount = 6,
                                        .bExists = 7,
                                        .pItem = 8,
                                        .bRebootAll = 9,
                                        .lGetLastErrorCode = 10,
                                        .HideErrorMessages = 11,
                                        .strName = 12,
                                        .strStatus = 13,
                                        .lStatus = 14,
                                        .strSummary = 15};

// The members beyond the common ones. States read 1 or 0 (0 when the controller cannot say);
// intensities are in percent, voltages in volts.
struct ILamp {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::MemberInfo bOn{1, "bOn", P, V::I2};
    static constexpr platform::MemberInfo bRemote{2, "bRemote", P, V::I2};
    static constexpr platform::MemberInfo b3200K{3, "b3200K", P, V::I2};
    static constexpr platform::MemberInfo dIntensityPerc{4, "dIntensityPerc", P, V::R8};
    static constexpr platform::MemberInfo dVoltage{5, "dVoltage", P, V::R8};
    static constexpr platform::MemberInfo dMaxVoltageOut{16, "dMaxVoltageOut", M, V::R8};
    static constexpr platform::MemberInfo dMinVoltageOut{17, "dMinVoltageOut", M, V::R8};
    static constexpr platform::MemberInfo dMaxVoltageIn{18, "dMaxVoltageIn", M, V::R8};
    static constexpr platform::MemberInfo dMinVoltageIn{19, "dMinVoltageIn", M, V::R8};
};

inline constexpr auto kILampRows =
    FamilyRows<kLampIds, ILamp::bOn, ILamp::bRemote, ILamp::b3200K, ILamp::dIntensityPerc,
               ILamp::dVoltage, ILamp::dMaxVoltageOut, ILamp::dMinVoltageOut, ILamp::dMaxVoltageIn,
               ILamp::dMinVoltageIn>::kRows;

inline constexpr FamilyInterface kLampInterface{"pLamps", "ILamp", kILampRows};

} // namespace mavik
