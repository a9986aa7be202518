// The dispatch interfaces of the signal-chain device objects (amplifiers, point detectors,
// integrators), shared by the serving classes and their clients. Rows stand in DISPID order;
// the base member InterfaceName comes last.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

namespace mavik_rows {
using V = platform::VarType;
inline constexpr auto M = platform::kMethod;
inline constexpr auto P = platform::kProperty;
inline constexpr auto G = platform::kPropertyGet;
} // namespace mavik_rows

struct IMavikAmplifiers {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Gain{1, "Gain", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Offset{2, "Offset", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Count{3, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        4, "Exist", mavik_rows::M, V::Bool, {platform::param("amplifier", V::Bstr)}};
    static constexpr platform::MemberInfo Select{
        5, "Select", mavik_rows::M, V::Bool, {platform::param("amplifier", V::Variant)}};
    static constexpr platform::MemberInfo Name{6, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{7, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{8, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo IsSelected{9, "IsSelected", mavik_rows::M, V::Bool};

    static constexpr std::array<const platform::MemberInfo*, 10> kRows{
        &Gain, &Offset, &Count,   &Exist,      &Select,
        &Name, &Status, &Summary, &IsSelected, &kInterfaceNameOfDerived};
};

struct IMavikPmts {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Voltage{1, "Voltage", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Gain{2, "Gain", mavik_rows::P, V::R8};
    // A BOOL kept as a 16-bit integer.
    static constexpr platform::MemberInfo OnOff{3, "OnOff", mavik_rows::P, V::I2};
    static constexpr platform::MemberInfo Exist{
        4, "Exist", mavik_rows::M, V::Bool, {platform::param("pmtName", V::Bstr)}};
    static constexpr platform::MemberInfo Count{5, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Select{
        6, "Select", mavik_rows::M, V::Bool, {platform::param("pmt", V::Variant)}};
    static constexpr platform::MemberInfo Name{7, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{8, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{9, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo MaxVoltage{10, "MaxVoltage", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinVoltage{11, "MinVoltage", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo IsSelected{12, "IsSelected", mavik_rows::M, V::Bool};

    static constexpr std::array<const platform::MemberInfo*, 13> kRows{&Voltage,
                                                                       &Gain,
                                                                       &OnOff,
                                                                       &Exist,
                                                                       &Count,
                                                                       &Select,
                                                                       &Name,
                                                                       &Status,
                                                                       &Summary,
                                                                       &MaxVoltage,
                                                                       &MinVoltage,
                                                                       &IsSelected,
                                                                       &kInterfaceNameOfDerived};
};

struct IMavikIntegrators {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Count{1, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        2, "Exist", mavik_rows::M, V::Bool, {platform::param("Integrator", V::Bstr)}};
    static constexpr platform::MemberInfo Select{
        3, "Select", mavik_rows::M, V::Bool, {platform::param("Integrator", V::Variant)}};
    static constexpr platform::MemberInfo Name{4, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{5, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{6, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo IsSelected{7, "IsSelected", mavik_rows::M, V::Bool};

    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Count, &Exist, &Select, &Name, &Summary, &Status, &IsSelected, &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
