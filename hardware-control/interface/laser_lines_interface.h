// The dispatch interface ILaserLines of the laser lines object, as rows that clients and the
// server share. Every member that has a line takes its wavelength in nm first.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace mavik {

struct ILaserLines {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::ParamInfo kLine = platform::param("lWavelength", V::I4);

    static constexpr platform::MemberInfo lCount{1, "lCount", M, V::I4};
    static constexpr platform::MemberInfo bLineInfo{
        2,
        "bLineInfo",
        M,
        V::I2,
        {platform::param("lIndex", V::I4), platform::outParam("plWavelength", V::I4),
         platform::outParam("pdAttenuation", V::R8), platform::outParam("pbOn", V::I2),
         platform::outParam("pstrLaser", V::Bstr)}};
    static constexpr platform::MemberInfo bExists{3, "bExists", M, V::I2, {kLine}};
    static constexpr platform::MemberInfo pFindLaser{4, "pFindLaser", M, V::Dispatch, {kLine}};
    static constexpr platform::MemberInfo dGetChannelPowerPerc{
        5, "dGetChannelPowerPerc", M, V::R8, {kLine}};
    static constexpr platform::MemberInfo bSetChannelPowerPerc{
        6, "bSetChannelPowerPerc", M, V::I2, {kLine, platform::param("dAttenuation", V::R8)}};
    static constexpr platform::MemberInfo bIsLaserOn{7, "bIsLaserOn", M, V::I2, {kLine}};
    static constexpr platform::MemberInfo lGetAttenuatorType{
        8, "lGetAttenuatorType", M, V::I4, {kLine}};
    static constexpr platform::MemberInfo bSetConstChannelVoltage{
        9, "bSetConstChannelVoltage", M, V::I2, {kLine, platform::param("dVoltage", V::R8)}};
    static constexpr platform::MemberInfo strChannelName{10, "strChannelName", M, V::Bstr, {kLine}};
    static constexpr platform::MemberInfo dGetAOTFCoefficient{
        11,
        "dGetAOTFCoefficient",
        M,
        V::R8,
        {kLine, platform::param("lSet", V::I4), platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo bSetAOTFCoefficient{
        12,
        "bSetAOTFCoefficient",
        M,
        V::I2,
        {kLine, platform::param("lSet", V::I4), platform::param("lIndex", V::I4),
         platform::param("dValue", V::R8)}};
    static constexpr platform::MemberInfo bChannelOn{13, "bChannelOn", P, V::I2, {kLine}};
    static constexpr platform::MemberInfo dChannelVoltage{14, "dChannelVoltage", P, V::R8, {kLine}};
    static constexpr platform::MemberInfo ChannelPosition{15, "ChannelPosition", P, V::R8, {kLine}};
    static constexpr platform::MemberInfo MaxValue{16, "MaxValue", P, V::R8, {kLine}};
    static constexpr platform::MemberInfo dUpdatePowerPerc{
        17, "dUpdatePowerPerc", M, V::R8, {kLine}};
    static constexpr platform::MemberInfo bIsBusy{18, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo bDoNotSwitchLaserLines{19, "bDoNotSwitchLaserLines", P,
                                                                 V::I2};

    static constexpr std::array<const platform::MemberInfo*, 19> kRows{&lCount,
                                                                       &bLineInfo,
                                                                       &bExists,
                                                                       &pFindLaser,
                                                                       &dGetChannelPowerPerc,
                                                                       &bSetChannelPowerPerc,
                                                                       &bIsLaserOn,
                                                                       &lGetAttenuatorType,
                                                                       &bSetConstChannelVoltage,
                                                                       &strChannelName,
                                                                       &dGetAOTFCoefficient,
                                                                       &bSetAOTFCoefficient,
                                                                       &bChannelOn,
                                                                       &dChannelVoltage,
                                                                       &ChannelPosition,
                                                                       &MaxValue,
                                                                       &dUpdatePowerPerc,
                                                                       &bIsBusy,
                                                                       &bDoNotSwitchLaserLines};
};

} // namespace mavik
