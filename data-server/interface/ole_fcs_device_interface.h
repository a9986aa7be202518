// IID_IOleFcsDevice: the dispatch interface of the correlation device object (class FcsDevice),
// which describes the correlation unit's beam path as the hardware control program has it
// configured: one row per member, all methods, shared by the serving class and its clients. The
// DISPID is the member's position. Channels, beam splitters, attenuators and filter indices are
// zero-based; lengths and wavelengths are metres, powers watts, relative powers fractions of 1.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

inline constexpr const char* kIOleFcsDeviceInterfaceName = "IID_IOleFcsDevice";
inline constexpr const char* kIOleFcsDeviceInterfaceId = "{00CDADD1-F5D2-11D2-A271-0000CB751FFC}";
inline constexpr const char* kFcsDeviceClassName = "FcsDevice";
inline constexpr const char* kFcsDeviceClassId = "{00CDADD2-F5D2-11D2-A271-0000CB751FFC}";

// Booleans are answered as -1 or 0.
struct IOleFcsDevice {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto M = platform::kMethod;
    static constexpr Row GetNumberChannels{1, "GetNumberChannels", M, V::I4};
    static constexpr Row GetNumberEmissionFilters{
        2, "GetNumberEmissionFilters", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetEmissionFiltersetName{
        3, "GetEmissionFiltersetName", M, V::Bstr, {platform::param("Channel", V::I4)}};
    static constexpr Row GetEmissionFilterName{
        4,
        "GetEmissionFilterName",
        M,
        V::Bstr,
        {platform::param("Channel", V::I4), platform::param("Index", V::I4)}};
    static constexpr Row GetNumberBeamSplitters{
        5, "GetNumberBeamSplitters", M, V::I4, {platform::param("BeamSplitter", V::I4)}};
    static constexpr Row GetPrimaryBeamSplitterName{6, "GetPrimaryBeamSplitterName", M, V::Bstr};
    static constexpr Row GetSecondaryBeamSplitterName{7, "GetSecondaryBeamSplitterName", M,
                                                      V::Bstr};
    static constexpr Row GetBeamSplitterFilterName{
        8,
        "GetBeamSplitterFilterName",
        M,
        V::Bstr,
        {platform::param("BeamSplitter", V::I4), platform::param("Index", V::I4)}};
    static constexpr Row GetNumberAttenuators{9, "GetNumberAttenuators", M, V::I4};
    static constexpr Row GetAttenuatorWavelength{
        10, "GetAttenuatorWavelength", M, V::R8, {platform::param("Attenuator", V::I4)}};
    static constexpr Row GetLaserNameForAttenuator{
        11, "GetLaserNameForAttenuator", M, V::Bstr, {platform::param("Attenuator", V::I4)}};
    static constexpr Row GetLaserNameForWavelength{
        12, "GetLaserNameForWavelength", M, V::Bstr, {platform::param("Wavelength", V::R8)}};
    static constexpr Row GetPinholeName{
        13, "GetPinholeName", M, V::Bstr, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMinimumDiameter{
        14, "GetPinholeMinimumDiameter", M, V::R8, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMaximumDiameter{
        15, "GetPinholeMaximumDiameter", M, V::R8, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMinimumPositionX{
        16, "GetPinholeMinimumPositionX", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMaximumPositionX{
        17, "GetPinholeMaximumPositionX", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMinimumPositionY{
        18, "GetPinholeMinimumPositionY", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMaximumPositionY{
        19, "GetPinholeMaximumPositionY", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMinimumPositionZ{
        20, "GetPinholeMinimumPositionZ", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row GetPinholeMaximumPositionZ{
        21, "GetPinholeMaximumPositionZ", M, V::I4, {platform::param("Channel", V::I4)}};
    static constexpr Row IsCollimatorVis{22, "IsCollimatorVis", M, V::Bool};
    static constexpr Row IsCollimatorUv{23, "IsCollimatorUv", M, V::Bool};
    static constexpr Row GetCollimatorNameVis{24, "GetCollimatorNameVis", M, V::Bstr};
    static constexpr Row GetCollimatorNameUv{25, "GetCollimatorNameUv", M, V::Bstr};
    static constexpr Row GetCollimatorMinimumPositionVis{26, "GetCollimatorMinimumPositionVis", M,
                                                         V::I4};
    static constexpr Row GetCollimatorMaximumPositionVis{27, "GetCollimatorMaximumPositionVis", M,
                                                         V::I4};
    static constexpr Row GetCollimatorMinimumPositionUv{28, "GetCollimatorMinimumPositionUv", M,
                                                        V::I4};
    static constexpr Row GetCollimatorMaximumPositionUv{29, "GetCollimatorMaximumPositionUv", M,
                                                        V::I4};
    static constexpr Row GetMaximumLaserPower{
        30, "GetMaximumLaserPower", M, V::R8, {platform::param("LaserName", V::Bstr)}};
    static constexpr Row GetRelativeLaserPower{
        31, "GetRelativeLaserPower", M, V::R8, {platform::param("LaserName", V::Bstr)}};
    static constexpr Row SetRelativeLaserPower{
        32,
        "SetRelativeLaserPower",
        M,
        V::Bool,
        {platform::param("LaserName", V::Bstr), platform::param("RelativePower", V::R8)}};
    static constexpr Row IsLaserOn{
        33, "IsLaserOn", M, V::Bool, {platform::param("LaserName", V::Bstr)}};
    static constexpr Row IsLaserAvailable{
        34, "IsLaserAvailable", M, V::Bool, {platform::param("LaserName", V::Bstr)}};
    static constexpr Row GetCollimatorDefaultPositionVis{35, "GetCollimatorDefaultPositionVis", M,
                                                         V::I4};
    static constexpr Row GetCollimatorDefaultPositionUv{36, "GetCollimatorDefaultPositionUv", M,
                                                        V::I4};
};

inline constexpr std::array<const platform::MemberInfo*, 36> kIOleFcsDeviceRows{
    &IOleFcsDevice::GetNumberChannels,
    &IOleFcsDevice::GetNumberEmissionFilters,
    &IOleFcsDevice::GetEmissionFiltersetName,
    &IOleFcsDevice::GetEmissionFilterName,
    &IOleFcsDevice::GetNumberBeamSplitters,
    &IOleFcsDevice::GetPrimaryBeamSplitterName,
    &IOleFcsDevice::GetSecondaryBeamSplitterName,
    &IOleFcsDevice::GetBeamSplitterFilterName,
    &IOleFcsDevice::GetNumberAttenuators,
    &IOleFcsDevice::GetAttenuatorWavelength,
    &IOleFcsDevice::GetLaserNameForAttenuator,
    &IOleFcsDevice::GetLaserNameForWavelength,
    &IOleFcsDevice::GetPinholeName,
    &IOleFcsDevice::GetPinholeMinimumDiameter,
    &IOleFcsDevice::GetPinholeMaximumDiameter,
    &IOleFcsDevice::GetPinholeMinimumPositionX,
    &IOleFcsDevice::GetPinholeMaximumPositionX,
    &IOleFcsDevice::GetPinholeMinimumPositionY,
    &IOleFcsDevice::GetPinholeMaximumPositionY,
    &IOleFcsDevice::GetPinholeMinimumPositionZ,
    &IOleFcsDevice::GetPinholeMaximumPositionZ,
    &IOleFcsDevice::IsCollimatorVis,
    &IOleFcsDevice::IsCollimatorUv,
    &IOleFcsDevice::GetCollimatorNameVis,
    &IOleFcsDevice::GetCollimatorNameUv,
    &IOleFcsDevice::GetCollimatorMinimumPositionVis,
    &IOleFcsDevice::GetCollimatorMaximumPositionVis,
    &IOleFcsDevice::GetCollimatorMinimumPositionUv,
    &IOleFcsDevice::GetCollimatorMaximumPositionUv,
    &IOleFcsDevice::GetMaximumLaserPower,
    &IOleFcsDevice::GetRelativeLaserPower,
    &IOleFcsDevice::SetRelativeLaserPower,
    &IOleFcsDevice::IsLaserOn,
    &IOleFcsDevice::IsLaserAvailable,
    &IOleFcsDevice::GetCollimatorDefaultPositionVis,
    &IOleFcsDevice::GetCollimatorDefaultPositionUv,
};

} // namespace ostra
