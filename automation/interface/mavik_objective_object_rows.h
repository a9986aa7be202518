// The dispatch interface of the objective-revolver device object, shared by the serving class
// and its clients. Rows stand in DISPID order; the base member InterfaceName comes last. The
// objective members take a revolver position as the hardware program numbers it.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

// Describes the revolver's automation interface as constant rows plus the table kRows, which a
// serving class and its clients share. Members without an argument sit beside members that take an
// index for one objective, and similar names differ in just that: Summary takes kIndex,
// RevolverSummary takes nothing. An own row's DISPID is one above its index in the table.
struct IMavikObjectiveRevolver {
    using V = platform::VarType;
    // One parameter for six members, from Name to FreeWorkingDistance and Summary. It stands first
    // because their initializers use it.
    static constexpr platform::ParamInfo kIndex = platform::param("Index", V::I4);
    static constexpr platform::MemberInfo RevolverPosition{1, "RevolverPosition", mavik_rows::P,
                                                           V::I4};
    static constexpr platform::MemberInfo RevolverPositionName{2, "RevolverPositionName",
                                                               mavik_rows::P, V::Bstr};
    static constexpr platform::MemberInfo RevolverPositionMagnification{
        3, "RevolverPositionMagnification", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Count{4, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Name{5, "Name", mavik_rows::M, V::Bstr, {kIndex}};
    // Takes an index and returns a position number; PositionIndex, DISPID 17, declares the
    // opposite direction. Both sides are I4, so a number of the wrong sort passes unnoticed.
    static constexpr platform::MemberInfo Position{6, "Position", mavik_rows::M, V::I4, {kIndex}};
    static constexpr platform::MemberInfo Aperture{7, "Aperture", mavik_rows::M, V::R8, {kIndex}};
    static constexpr platform::MemberInfo Magnification{
        8, "Magnification", mavik_rows::M, V::R8, {kIndex}};
    static constexpr platform::MemberInfo FreeWorkingDistance{
        9, "FreeWorkingDistance", mavik_rows::M, V::R8, {kIndex}};
    static constexpr platform::MemberInfo Select{
        10, "Select", mavik_rows::M, V::Bool, {platform::param("revolver", V::Variant)}};
    static constexpr platform::MemberInfo Reboot{11, "Reboot", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo Summary{12, "Summary", mavik_rows::M, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo RevolverSummary{13, "RevolverSummary", mavik_rows::M,
                                                          V::Bstr};
    // Asks by the name of a revolver, whereas ExistObjectives asks by that of an objective. Count
    // and CountObjectives are likewise two members, so do not use one for the other.
    static constexpr platform::MemberInfo Exist{
        14, "Exist", mavik_rows::M, V::Bool, {platform::param("revolver", V::Bstr)}};
    static constexpr platform::MemberInfo CountObjectives{15, "CountObjectives", mavik_rows::M,
                                                          V::I4};
    static constexpr platform::MemberInfo ExistObjectives{
        16, "ExistObjectives", mavik_rows::M, V::Bool, {platform::param("Objective", V::Bstr)}};
    static constexpr platform::MemberInfo PositionIndex{
        17, "PositionIndex", mavik_rows::M, V::I4, {platform::param("Position", V::I4)}};
    static constexpr platform::MemberInfo RevolverKind{18, "RevolverKind", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo IsSelected{19, "IsSelected", mavik_rows::M, V::Bool};

    // Nineteen own rows and the base member. kIndex is no member and stays out.
    static constexpr std::array<const platform::MemberInfo*, 20> kRows{
        &RevolverPosition,
        &RevolverPositionName,
        &RevolverPositionMagnification,
        &Count,
        &Name,
        &Position,
        &Aperture,
        &Magnification,
        &FreeWorkingDistance,
        &Select,
        &Reboot,
        &Summary,
        &RevolverSummary,
        &Exist,
        &CountObjectives,
        &ExistObjectives,
        &PositionIndex,
        &RevolverKind,
        &IsSelected,
        &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
