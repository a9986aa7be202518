// The dispatch interface of the stage device object, shared by the serving class and its
// clients. Rows stand in DISPID order; the base member InterfaceName comes last.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

struct IMavikStages {
    using V = platform::VarType;
    static constexpr platform::ParamInfo kIndex = platform::param("Index", V::I4);
    static constexpr platform::ParamInfo kX = platform::param("XPosition", V::R8);
    static constexpr platform::ParamInfo kY = platform::param("YPosition", V::R8);
    static constexpr platform::MemberInfo PositionX{1, "PositionX", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo PositionY{2, "PositionY", mavik_rows::P, V::R8};
    // The module's stored XY step size; the hardware program does not hold it.
    static constexpr platform::MemberInfo StepSize{3, "StepSize", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo MinMarkDistance{4, "MinMarkDistance", mavik_rows::P,
                                                          V::R8};
    static constexpr platform::MemberInfo MotorSpeed{5, "MotorSpeed", mavik_rows::P, V::I4};
    static constexpr platform::MemberInfo Count{6, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo SetZero{7, "SetZero", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo Status{8, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{9, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Exist{
        10, "Exist", mavik_rows::M, V::Bool, {platform::param("Stage", V::Bstr)}};
    static constexpr platform::MemberInfo Select{
        11, "Select", mavik_rows::M, V::Bool, {platform::param("Stage", V::Variant)}};
    static constexpr platform::MemberInfo IsSelected{12, "IsSelected", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo MarkCount{13, "MarkCount", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo MarkClear{
        14, "MarkClear", mavik_rows::M, V::I2, {kIndex}};
    static constexpr platform::MemberInfo MarkClearAll{15, "MarkClearAll", mavik_rows::M, V::Empty};
    static constexpr platform::MemberInfo MarkGet{
        16,
        "MarkGet",
        mavik_rows::M,
        V::I4,
        {kIndex, platform::outParam("XPosition", V::R8), platform::outParam("YPosition", V::R8)}};
    static constexpr platform::MemberInfo MarkMoveTo{
        17, "MarkMoveTo", mavik_rows::M, V::Empty, {kIndex}};
    static constexpr platform::MemberInfo MarkAdd{18, "MarkAdd", mavik_rows::M, V::I4, {kX, kY}};
    static constexpr platform::MemberInfo MarkAddReleativ{
        19, "MarkAddReleativ", mavik_rows::M, V::I4, {kX, kY}};
    static constexpr platform::MemberInfo MarkGetIndex{
        20, "MarkGetIndex", mavik_rows::M, V::I4, {kX, kY}};
    static constexpr platform::MemberInfo ZdrNull{21, "ZdrNull", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo IsBusy{22, "IsBusy", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo SwitchManual{
        23, "SwitchManual", mavik_rows::P, V::I2, {platform::param("Joystick", V::I2)}};

    static constexpr std::array<const platform::MemberInfo*, 24> kRows{
        &PositionX,  &PositionY, &StepSize,        &MinMarkDistance,
        &MotorSpeed, &Count,     &SetZero,         &Status,
        &Summary,    &Exist,     &Select,          &IsSelected,
        &MarkCount,  &MarkClear, &MarkClearAll,    &MarkGet,
        &MarkMoveTo, &MarkAdd,   &MarkAddReleativ, &MarkGetIndex,
        &ZdrNull,    &IsBusy,    &SwitchManual,    &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
