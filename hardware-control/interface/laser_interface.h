// The dispatch interface ILaser of the lasers, as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kLaserIds{.lCount = 7,
                                         .bExists = 8,
                                         .pItem = 9,
                                         .bRebootAll = 10,
                                         .lGetLastErrorCode = 11,
                                         .HideErrorMessages = 12,
                                         .strName = 13,
                                         .strStatus = 14,
                                         .lStatus = 15,
                                         .strSummary = 16,
                                         .bReboot = 17};

// States: 0 off, 1 on, 2 standby (3 busy and 4 none as a device reports them). Powers in per
// cent of the regulation value or in mW; wavelengths in nm.
struct ILaser {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::MemberInfo bAllLaserOffOnExit{1, "bAllLaserOffOnExit", P, V::I2};
    static constexpr platform::MemberInfo lState{2, "lState", P, V::I4};
    static constexpr platform::MemberInfo dTotalPowerPerc{3, "dTotalPowerPerc", P, V::R8};
    static constexpr platform::MemberInfo bPowerOn{4, "bPowerOn", P, V::I2};
    static constexpr platform::MemberInfo bLaserOn{5, "bLaserOn", P, V::I2};
    static constexpr platform::MemberInfo bStandby{6, "bStandby", P, V::I2};
    static constexpr platform::MemberInfo lLineCount{18, "lLineCount", M, V::I4};
    static constexpr platform::MemberInfo strWavelength{
        19, "strWavelength", M, V::Bstr, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo lWavelength{
        20, "lWavelength", M, V::I4, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo lLaserType{21, "lLaserType", M, V::I4};
    static constexpr platform::MemberInfo bIsPowerChangeable{22, "bIsPowerChangeable", M, V::I2};
    static constexpr platform::MemberInfo dTubeCurrent{23, "dTubeCurrent", M, V::R8};
    static constexpr platform::MemberInfo dMinPowerPerc{24, "dMinPowerPerc", M, V::R8};
    static constexpr platform::MemberInfo bIsBusy{25, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo dMaximumPower{26, "dMaximumPower", M, V::R8};
    static constexpr platform::MemberInfo IsWavelengthChangeable{27, "IsWavelengthChangeable", M,
                                                                 V::I2};
    static constexpr platform::MemberInfo dMinPowerPercent{28, "dMinPowerPercent", M, V::R8};
    static constexpr platform::MemberInfo dMinPowermWatt{29, "dMinPowermWatt", M, V::R8};
    static constexpr platform::MemberInfo dTotalPowermWatt{30, "dTotalPowermWatt", P, V::R8};
    static constexpr platform::MemberInfo dPumpPowermWatt{31, "dPumpPowermWatt", P, V::R8};
    static constexpr platform::MemberInfo dBandWidth{32, "dBandWidth", M, V::R8};
    static constexpr platform::MemberInfo dMinPumpPowermWatt{33, "dMinPumpPowermWatt", M, V::R8};
    static constexpr platform::MemberInfo dMaxPumpPowermWatt{34, "dMaxPumpPowermWatt", M, V::R8};
    static constexpr platform::MemberInfo dActualPumpPowermWatt{35, "dActualPumpPowermWatt", M,
                                                                V::R8};
    static constexpr platform::MemberInfo lWavelengthV{36, "lWavelengthV", P, V::I4};
};

inline constexpr auto kILaserRows = FamilyRows<
    kLaserIds, ILaser::bAllLaserOffOnExit, ILaser::lState, ILaser::dTotalPowerPerc,
    ILaser::bPowerOn, ILaser::bLaserOn, ILaser::bStandby, ILaser::lLineCount, ILaser::strWavelength,
    ILaser::lWavelength, ILaser::lLaserType, ILaser::bIsPowerChangeable, ILaser::dTubeCurrent,
    ILaser::dMinPowerPerc, ILaser::bIsBusy, ILaser::dMaximumPower, ILaser::IsWavelengthChangeable,
    ILaser::dMinPowerPercent, ILaser::dMinPowermWatt, ILaser::dTotalPowermWatt,
    ILaser::dPumpPowermWatt, ILaser::dBandWidth, ILaser::dMinPumpPowermWatt,
    ILaser::dMaxPumpPowermWatt, ILaser::dActualPumpPowermWatt, ILaser::lWavelengthV>::kRows;

inline constexpr FamilyInterface kLaserInterface{"pLasers", "ILaser", kILaserRows};

} // namespace mavik
