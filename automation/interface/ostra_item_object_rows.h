// The dispatch interfaces of the scan set-up objects of single items (timers, markers, lasers,
// illumination channels, beam splitters, data and detection channels), shared by the serving
// classes and their clients. Rows stand in DISPID order; the base member InterfaceName comes last.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

namespace ostra_rows {
using V = platform::VarType;
inline constexpr auto P = platform::kProperty;
} // namespace ostra_rows

struct IOstraTimers {
    using V = platform::VarType;
    static constexpr platform::MemberInfo TimeInterval{1, "TimeInterval", ostra_rows::P, V::R8};
    static constexpr platform::MemberInfo Name{2, "Name", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo Description{3, "Description", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo TriggerIn{4, "TriggerIn", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo TriggerOut{5, "TriggerOut", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo ActivationTime{6, "ActivationTime", ostra_rows::P, V::R8};
    static constexpr platform::MemberInfo ActivationNumber{7, "ActivationNumber", ostra_rows::P,
                                                           V::I4};
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &TimeInterval, &Name,           &Description,      &TriggerIn,
        &TriggerOut,   &ActivationTime, &ActivationNumber, &kInterfaceNameOfDerived};
};

struct IOstraMarkers {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Name{1, "Name", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo Description{2, "Description", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo TriggerIn{3, "TriggerIn", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo TriggerOut{4, "TriggerOut", ostra_rows::P, V::Bstr};
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &Name, &Description, &TriggerIn, &TriggerOut, &kInterfaceNameOfDerived};
};

struct IOstraLaser {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Name{1, "Name", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo Power{2, "Power", ostra_rows::P, V::R8};
    static constexpr platform::MemberInfo Acquire{3, "Acquire", ostra_rows::P, V::Bool};
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Name, &Power, &Acquire,
                                                                      &kInterfaceNameOfDerived};
};

struct IOstraIlluminationChannel {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Name{1, "Name", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo Wavelength{2, "Wavelength", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo Power{3, "Power", ostra_rows::P, V::R8};
    static constexpr platform::MemberInfo Acquire{4, "Acquire", ostra_rows::P, V::Bool};
    static constexpr platform::MemberInfo DetectionChannelName{5, "DetectionChannelName",
                                                               ostra_rows::P, V::Bstr};
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &Name, &Wavelength, &Power, &Acquire, &DetectionChannelName, &kInterfaceNameOfDerived};
};

struct IOstraBeamSplitter {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Filter{1, "Filter", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo FilterSet{2, "FilterSet", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo Name{3, "Name", ostra_rows::P, V::Bstr};
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Filter, &FilterSet, &Name,
                                                                      &kInterfaceNameOfDerived};
};

struct IOstraDataChannel {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Name{1, "Name", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo MMFIndex{2, "MMFIndex", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo ColorRef{3, "ColorRef", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo BitsPerSample{4, "BitsPerSample", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo RatioType{5, "RatioType", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo RatioTrack1{6, "RatioTrack1", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo RatioTrack2{7, "RatioTrack2", ostra_rows::P, V::I4};
    static constexpr platform::MemberInfo RatioChannel1{8, "RatioChannel1", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo RatioChannel2{9, "RatioChannel2", ostra_rows::P, V::Bstr};
    static constexpr platform::MemberInfo RatioConstant1{10, "RatioConstant1", ostra_rows::P,
                                                         V::R8};
    static constexpr platform::MemberInfo RatioConstant2{11, "RatioConstant2", ostra_rows::P,
                                                         V::R8};
    static constexpr platform::MemberInfo RatioConstant3{12, "RatioConstant3", ostra_rows::P,
                                                         V::R8};
    static constexpr platform::MemberInfo RatioConstant4{13, "RatioConstant4", ostra_rows::P,
                                                         V::R8};
    static constexpr platform::MemberInfo Acquire{14, "Acquire", ostra_rows::P, V::Bool};
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &Name,           &MMFIndex,       &ColorRef,
        &BitsPerSample,  &RatioType,      &RatioTrack1,
        &RatioTrack2,    &RatioChannel1,  &RatioChannel2,
        &RatioConstant1, &RatioConstant2, &RatioConstant3,
        &RatioConstant4, &Acquire,        &kInterfaceNameOfDerived};
};

struct IOstraDetectionChannel {
    using V = platform::VarType;
    static constexpr auto P = ostra_rows::P;
    static constexpr platform::MemberInfo Name{1, "Name", P, V::Bstr};
    static constexpr platform::MemberInfo PointDetector{2, "PointDetector", P, V::Bstr};
    static constexpr platform::MemberInfo DetectorGainFirstImage{3, "DetectorGainFirstImage", P,
                                                                 V::R8};
    static constexpr platform::MemberInfo DetectorGainlastImage{4, "DetectorGainlastImage", P,
                                                                V::R8};
    static constexpr platform::MemberInfo Amplifier{5, "Amplifier", P, V::Bstr};
    static constexpr platform::MemberInfo AmplifierGainFirstImage{6, "AmplifierGainFirstImage", P,
                                                                  V::R8};
    static constexpr platform::MemberInfo AmplifierGainLastImage{7, "AmplifierGainLastImage", P,
                                                                 V::R8};
    static constexpr platform::MemberInfo AmplifierOffsetFirstImage{8, "AmplifierOffsetFirstImage",
                                                                    P, V::R8};
    static constexpr platform::MemberInfo AmplifierOffsetLastImage{9, "AmplifierOffsetLastImage", P,
                                                                   V::R8};
    static constexpr platform::MemberInfo Pinhole{10, "Pinhole", P, V::Bstr};
    static constexpr platform::MemberInfo PinholeDiameter{11, "PinholeDiameter", P, V::R8};
    static constexpr platform::MemberInfo FilterSet1{12, "FilterSet1", P, V::Bstr};
    static constexpr platform::MemberInfo Filter1{13, "Filter1", P, V::Bstr};
    static constexpr platform::MemberInfo FilterSet2{14, "FilterSet2", P, V::Bstr};
    static constexpr platform::MemberInfo Filter2{15, "Filter2", P, V::Bstr};
    static constexpr platform::MemberInfo Integrator{16, "Integrator", P, V::Bstr};
    static constexpr platform::MemberInfo CountingTrigger{17, "CountingTrigger", P, V::R8};
    static constexpr platform::MemberInfo IntegratorMode{18, "IntegratorMode", P, V::I4};
    static constexpr platform::MemberInfo SpecialMode{19, "SpecialMode", P, V::I4};
    static constexpr platform::MemberInfo Acquire{20, "Acquire", P, V::Bool};
    static constexpr platform::MemberInfo AmplifierGain{21, "AmplifierGain", P, V::R8};
    static constexpr platform::MemberInfo AmplifierOffset{22, "AmplifierOffset", P, V::R8};
    static constexpr platform::MemberInfo DetectorGain{23, "DetectorGain", P, V::R8};
    static constexpr platform::MemberInfo CalculateAiryUnits{
        24,
        "CalculateAiryUnits",
        platform::kMethod,
        V::R8,
        {platform::param("track", V::Dispatch)}};
    static constexpr platform::MemberInfo CalculateZResolution{
        25,
        "CalculateZResolution",
        platform::kMethod,
        V::R8,
        {platform::param("track", V::Dispatch)}};
    static constexpr std::array<const platform::MemberInfo*, 26> kRows{&Name,
                                                                       &PointDetector,
                                                                       &DetectorGainFirstImage,
                                                                       &DetectorGainlastImage,
                                                                       &Amplifier,
                                                                       &AmplifierGainFirstImage,
                                                                       &AmplifierGainLastImage,
                                                                       &AmplifierOffsetFirstImage,
                                                                       &AmplifierOffsetLastImage,
                                                                       &Pinhole,
                                                                       &PinholeDiameter,
                                                                       &FilterSet1,
                                                                       &Filter1,
                                                                       &FilterSet2,
                                                                       &Filter2,
                                                                       &Integrator,
                                                                       &CountingTrigger,
                                                                       &IntegratorMode,
                                                                       &SpecialMode,
                                                                       &Acquire,
                                                                       &AmplifierGain,
                                                                       &AmplifierOffset,
                                                                       &DetectorGain,
                                                                       &CalculateAiryUnits,
                                                                       &CalculateZResolution,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
