// The automation interface ISystemInfo: one row per member, shared by the server and clients.
#pragma once

#include <platform/automation/member_info.h>

namespace mavik {

// Describes a standalone interface whose members are all methods, with ids running from 1 to 22
// without a gap. Unlike the device families it has no id block for common members and no row list,
// so each row is reached by its name in this struct. A new member takes 23, and existing numbers
// stay as they are because clients may hold them.
struct ISystemInfo {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo strSystemVersion{1, "strSystemVersion", M, V::Bstr};
    static constexpr platform::MemberInfo strMavikVersion{2, "strMavikVersion", M, V::Bstr};
    static constexpr platform::MemberInfo strDBVersion{3, "strDBVersion", M, V::Bstr};
    static constexpr platform::MemberInfo bIsSidePort{4, "bIsSidePort", M, V::I2};
    // One of the two members with an argument: the caller passes a version string and gets a V::I2
    // answer, while strSystemVersion returns the string itself.
    static constexpr platform::MemberInfo bIsSystemVersion{
        5, "bIsSystemVersion", M, V::I2, {platform::param("strNr", V::Bstr)}};
    static constexpr platform::MemberInfo strLaserModule{6, "strLaserModule", M, V::Bstr};
    static constexpr platform::MemberInfo strScanUnit{7, "strScanUnit", M, V::Bstr};
    static constexpr platform::MemberInfo strStand{8, "strStand", M, V::Bstr};
    static constexpr platform::MemberInfo bIsTall{9, "bIsTall", M, V::I2};
    // Takes a unit name, so one member serves several units instead of one row for each.
    static constexpr platform::MemberInfo strFirmwareVersion{
        10, "strFirmwareVersion", M, V::Bstr, {platform::param("strUnitName", V::Bstr)}};
    // This and dfPinholeLens are the only members that return a double.
    static constexpr platform::MemberInfo dfScanLens{11, "dfScanLens", M, V::R8};
    static constexpr platform::MemberInfo dfPinholeLens{12, "dfPinholeLens", M, V::R8};
    static constexpr platform::MemberInfo strConfiguration{13, "strConfiguration", M, V::Bstr};
    static constexpr platform::MemberInfo lChannels{14, "lChannels", M, V::I4};
    static constexpr platform::MemberInfo strFCSUnit{15, "strFCSUnit", M, V::Bstr};
    // From here to the end each row is a V::I2 query without arguments, so a client asks about
    // each variant with a separate call.
    static constexpr platform::MemberInfo bIsFCS{16, "bIsFCS", M, V::I2};
    static constexpr platform::MemberInfo bIsKYR{17, "bIsKYR", M, V::I2};
    static constexpr platform::MemberInfo bIsFS{18, "bIsFS", M, V::I2};
    static constexpr platform::MemberInfo bIsVELTAN{19, "bIsVELTAN", M, V::I2};
    static constexpr platform::MemberInfo bIsBrevanto{20, "bIsBrevanto", M, V::I2};
    static constexpr platform::MemberInfo bIsQuintelo{21, "bIsQuintelo", M, V::I2};
    static constexpr platform::MemberInfo bIsVeltanLaserModule{22, "bIsVeltanLaserModule", M,
                                                               V::I2};
};

} // namespace mavik
