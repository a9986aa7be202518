// The dispatch interfaces of the z-axis device objects (focus drives and fine z-drives), shared
// by the serving classes and their clients. Rows stand in DISPID order; the base member
// InterfaceName comes last.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

struct IMavikFocus {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Position{1, "Position", mavik_rows::P, V::R8};
    // The module's stored z step size; the hardware program does not hold it.
    static constexpr platform::MemberInfo Stepsize{2, "Stepsize", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo RefractionCorrection{3, "RefractionCorrection",
                                                               mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo ConnectZdrToFocus{4, "ConnectZdrToFocus", mavik_rows::P,
                                                            V::Bool};
    static constexpr platform::MemberInfo SetZero{5, "SetZero", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo MoveToWorkPosition{6, "MoveToWorkPosition", mavik_rows::M,
                                                             V::Bool};
    static constexpr platform::MemberInfo MoveToLoadPosition{7, "MoveToLoadPosition", mavik_rows::M,
                                                             V::Bool};
    static constexpr platform::MemberInfo Status{8, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{9, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Exist{
        10, "Exist", mavik_rows::M, V::Bool, {platform::param("focus", V::Bstr)}};
    static constexpr platform::MemberInfo Count{11, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Select{
        12, "Select", mavik_rows::M, V::Bool, {platform::param("focus", V::Variant)}};
    static constexpr platform::MemberInfo IsSelected{13, "IsSelected", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo MoveRelative{
        14, "MoveRelative", mavik_rows::M, V::Empty, {platform::param("Offset", V::R8)}};
    static constexpr platform::MemberInfo MinStackStep{15, "MinStackStep", mavik_rows::M, V::R8};

    static constexpr std::array<const platform::MemberInfo*, 16> kRows{&Position,
                                                                       &Stepsize,
                                                                       &RefractionCorrection,
                                                                       &ConnectZdrToFocus,
                                                                       &SetZero,
                                                                       &MoveToWorkPosition,
                                                                       &MoveToLoadPosition,
                                                                       &Status,
                                                                       &Summary,
                                                                       &Exist,
                                                                       &Count,
                                                                       &Select,
                                                                       &IsSelected,
                                                                       &MoveRelative,
                                                                       &MinStackStep,
                                                                       &kInterfaceNameOfDerived};
};

struct IMavikZdr {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Position{1, "Position", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Stepsize{2, "Stepsize", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Calibrate{3, "Calibrate", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Status{4, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{5, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Exist{
        6, "Exist", mavik_rows::M, V::Bool, {platform::param("focus", V::Bstr)}};
    static constexpr platform::MemberInfo Count{7, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Select{
        8, "Select", mavik_rows::M, V::Bool, {platform::param("focus", V::Variant)}};
    static constexpr platform::MemberInfo IsSelected{9, "IsSelected", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo SetPriorityPosition{
        10, "SetPriorityPosition", mavik_rows::M, V::Bool, {platform::param("Position", V::I4)}};
    static constexpr platform::MemberInfo SetCloseCondition{11, "SetCloseCondition", mavik_rows::M,
                                                            V::Bool};
    static constexpr platform::MemberInfo ZdrStep{
        12, "ZdrStep", mavik_rows::M, V::R8, {platform::param("Zoom", V::I2)}};
    static constexpr platform::MemberInfo GetMaxPosition{13, "GetMaxPosition", mavik_rows::M,
                                                         V::R8};
    static constexpr platform::MemberInfo GetMinPosition{14, "GetMinPosition", mavik_rows::M,
                                                         V::R8};
    static constexpr platform::MemberInfo GetMinCalibrate{15, "GetMinCalibrate", mavik_rows::M,
                                                          V::R8};
    static constexpr platform::MemberInfo GetMaxCalibrate{16, "GetMaxCalibrate", mavik_rows::M,
                                                          V::R8};
    static constexpr platform::MemberInfo GetIsManuellCalibratable{17, "GetIsManuellCalibratable",
                                                                   mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo Leveling{18, "Leveling", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo GetIsZSectEnabled{19, "GetIsZSectEnabled", mavik_rows::M,
                                                            V::Bool};
    static constexpr platform::MemberInfo GetMaxScanSize{20, "GetMaxScanSize", mavik_rows::M,
                                                         V::R8};

    static constexpr std::array<const platform::MemberInfo*, 21> kRows{&Position,
                                                                       &Stepsize,
                                                                       &Calibrate,
                                                                       &Status,
                                                                       &Summary,
                                                                       &Exist,
                                                                       &Count,
                                                                       &Select,
                                                                       &IsSelected,
                                                                       &SetPriorityPosition,
                                                                       &SetCloseCondition,
                                                                       &ZdrStep,
                                                                       &GetMaxPosition,
                                                                       &GetMinPosition,
                                                                       &GetMinCalibrate,
                                                                       &GetMaxCalibrate,
                                                                       &GetIsManuellCalibratable,
                                                                       &Leveling,
                                                                       &GetIsZSectEnabled,
                                                                       &GetMaxScanSize,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
