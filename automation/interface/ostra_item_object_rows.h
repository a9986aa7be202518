// The dispatch interfaces of the scan set-up objects of single items (timers, markers, lasers,
// illumination channels, beam splitters and data channels), shared by the serving classes and their
// clients. Rows stand in DISPID order; the base member InterfaceName comes last.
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

} // namespace kyr7vba
