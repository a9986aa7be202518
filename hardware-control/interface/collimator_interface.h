// The dispatch interface ICollim of the collimators, as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// These numbers hold for this interface only. The fields up to strSummary match those of the
// amplifiers, but bReboot takes 14 here, an id that IAmplifier gives to dMinGain, so a client must
// not use one family's table for another.
inline constexpr FamilyDispIds kCollimatorIds{.lCount = 4,
                                              .bExists = 5,
                                              .pItem = 6,
                                              .bRebootAll = 7,
                                              .lGetLastErrorCode = 8,
                                              .HideErrorMessages = 9,
                                              .strName = 10,
                                              .strStatus = 11,
                                              .lStatus = 12,
                                              .strSummary = 13,
                                              .bReboot = 14};

// The members beyond the common ones. Values are the lens servo's device values, positions
// its calibrated positions (0 is the standard position after start-up).
struct ICollim {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    // The device value is a whole number (I4), while dPosition is R8 and can express fractions.
    static constexpr platform::MemberInfo lValue{1, "lValue", P, V::I4};
    static constexpr platform::MemberInfo dPosition{2, "dPosition", P, V::R8};
    static constexpr platform::MemberInfo lDefaultValue{3, "lDefaultValue", P, V::I4};
    // Resumes at 15 after bReboot = 14, which leaves ids 1 to 20 each used once.
    static constexpr platform::MemberInfo bIsBusy{15, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo bGoToOptimalPos{16, "bGoToOptimalPos", M, V::I2};
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", M, V::I4};
    static constexpr platform::MemberInfo lMinValue{18, "lMinValue", M, V::I4};
    // The only member here without a result: V::Empty stands for no return value. Its one argument
    // is an I2.
    static constexpr platform::MemberInfo AllowOptimalPos{
        19, "AllowOptimalPos", M, V::Empty, {platform::param("o", V::I2)}};
    static constexpr platform::MemberInfo strServoName{20, "strServoName", M, V::Bstr};
};

// Only the interface's own members are listed; the common ones enter through kCollimatorIds.
inline constexpr auto kICollimRows =
    FamilyRows<kCollimatorIds, ICollim::lValue, ICollim::dPosition, ICollim::lDefaultValue,
               ICollim::bIsBusy, ICollim::bGoToOptimalPos, ICollim::lMaxValue, ICollim::lMinValue,
               ICollim::AllowOptimalPos, ICollim::strServoName>::kRows;

// Holds the rows under both names, so a walk over the family list can reach them without knowing
// ICollim.
inline constexpr FamilyInterface kCollimatorInterface{"pCollimators", "ICollim", kICollimRows};

} // namespace mavik
