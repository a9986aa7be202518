// The dispatch interface IServo of the servo motors, as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Places the eleven common members at ids 5 to 15, between the servo's own members at 1 to 4 and
// 16 to 24. Together the two sets fill 1 to 24 without a gap or a duplicate, so the next free id
// is 25.
inline constexpr FamilyDispIds kServoIds{.lCount = 5,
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

// The members beyond the common ones. Values are the motor's integer device values;
// positions are in the unit of the servo's calibration.
struct IServo {
    using V = platform::VarType;
    // Shortens the method rows only; the four properties spell out kProperty and so stand out.
    static constexpr auto M = platform::kMethod;
    // Together with dPosition this gives one motor two scales: an integer device value here, a
    // calibrated double there. The type prefix tells which scale a member uses.
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo dPosition{2, "dPosition", platform::kProperty, V::R8};
    // The two limits are properties, while dMinPosition and dMaxPosition are methods without
    // arguments, so only the limits have a form that could take a value.
    static constexpr platform::MemberInfo dUpperLimit{3, "dUpperLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dLowerLimit{4, "dLowerLimit", platform::kProperty, V::R8};
    // Numbering resumes at 16 because 5 to 15 belong to kServoIds.
    static constexpr platform::MemberInfo lMinValue{16, "lMinValue", M, V::I4};
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", M, V::I4};
    static constexpr platform::MemberInfo dMinPosition{18, "dMinPosition", M, V::R8};
    static constexpr platform::MemberInfo dMaxPosition{19, "dMaxPosition", M, V::R8};
    static constexpr platform::MemberInfo bIsManualChangeable{20, "bIsManualChangeable", M, V::I2};
    static constexpr platform::MemberInfo dMotorIncrement{21, "dMotorIncrement", M, V::R8};
    static constexpr platform::MemberInfo bIsBusy{22, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo WriteFirmwareOffset{
        23, "WriteFirmwareOffset", M, V::I2, {platform::param("lOffset", V::I4)}};
    // The offset comes back through the out parameter, not as the result; the V::I2 result is
    // separate and must not be read as the offset.
    static constexpr platform::MemberInfo ReadFirmwareOffset{
        24, "ReadFirmwareOffset", M, V::I2, {platform::outParam("plOffset", V::I4)}};
};

// The own members are listed in ascending id order, 1 to 4 and then 16 to 24, which makes a
// missing one easy to spot.
inline constexpr auto kIServoRows =
    FamilyRows<kServoIds, IServo::lValue, IServo::dPosition, IServo::dUpperLimit,
               IServo::dLowerLimit, IServo::lMinValue, IServo::lMaxValue, IServo::dMinPosition,
               IServo::dMaxPosition, IServo::bIsManualChangeable, IServo::dMotorIncrement,
               IServo::bIsBusy, IServo::WriteFirmwareOffset, IServo::ReadFirmwareOffset>::kRows;

inline constexpr FamilyInterface kServoInterface{"pServos", "IServo", kIServoRows};

} // namespace mavik
