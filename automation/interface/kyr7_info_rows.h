// IKyr7Info: what kind of system this is and which versions run, shared by the serving class
// and its clients. Truth values are VARIANT_BOOL. The state and kind of GetSystemState are
// passed as the caller's variables (by reference); a value that is no reference gets nothing.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace kyr7vba {

inline constexpr const char* kIKyr7InfoId = "{14AED7C3-3B01-11D1-9130-00001B3CB9C1}";
inline constexpr const char* kKyr7InfoClassId = "{14AED7C5-3B01-11D1-9130-00001B3CB9C1}";
inline constexpr const char* kKyr7InfoHelp = "This is the information object.";

// The light-path positions of the tube slider and how a slider is moved.
enum class enumSystemState : std::int32_t {
    eSystemErrorPos = 0,
    eSystemKyrPos = 1,
    eSystemFcsPos = 2,
    eSystemVisPos = 3,
    eSystemTVPos = 4,
};
enum class enumKind : std::int32_t {
    eKindManual = 0,
    eKindCoded = 1,
    eKindMotorized = 2,
    eKindFixed = 3,
};

struct IKyr7Info {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo NumberOfPmtsInSystem{
        1,
        "NumberOfPmtsInSystem",
        M,
        V::Bool,
        {platform::outParam("NormalPmt", V::I4), platform::outParam("MonitorPmt", V::I4),
         platform::outParam("TransmissionPmt", V::I4)}};
    static constexpr platform::MemberInfo VersionMavik{2, "VersionMavik", M, V::Bstr};
    static constexpr platform::MemberInfo VersionOstra{3, "VersionOstra", M, V::Bstr};
    static constexpr platform::MemberInfo VersionIs{4, "VersionIs", M, V::Bstr};
    static constexpr platform::MemberInfo StandType{5, "StandType", M, V::Bstr};
    static constexpr platform::MemberInfo StandSubType{6, "StandSubType", M, V::Bstr};
    static constexpr platform::MemberInfo SystemDbVersion{7, "SystemDbVersion", M, V::Bstr};
    static constexpr platform::MemberInfo FirmwareVersion{
        8, "FirmwareVersion", M, V::Bstr, {platform::param("UnitName", V::Bstr)}};
    static constexpr platform::MemberInfo GetTubusSliderState{9, "GetTubusSliderState", M, V::I4};
    static constexpr platform::MemberInfo SystemVersion{11, "SystemVersion", M, V::Bstr};
    static constexpr platform::MemberInfo Configuration{12, "Configuration", M, V::Bstr};
    static constexpr platform::MemberInfo FCSUnit{13, "FCSUnit", M, V::Bstr};
    static constexpr platform::MemberInfo IsFCS{14, "IsFCS", M, V::Bool};
    static constexpr platform::MemberInfo IsKYR{15, "IsKYR", M, V::Bool};
    static constexpr platform::MemberInfo IsFS{16, "IsFS", M, V::Bool};
    static constexpr platform::MemberInfo IsVeltan{17, "IsVeltan", M, V::Bool};
    static constexpr platform::MemberInfo IsBrevanto{18, "IsBrevanto", M, V::Bool};
    static constexpr platform::MemberInfo IsQuintelo{19, "IsQuintelo", M, V::Bool};
    static constexpr platform::MemberInfo IsTallorin{20, "IsTallorin", M, V::Bool};
    static constexpr platform::MemberInfo GetSystemState{
        21,
        "GetSystemState",
        M,
        V::I2,
        {platform::variantAsPassed("State"), platform::variantAsPassed("Kind")}};
    static constexpr platform::MemberInfo SetSystemState{
        22, "SetSystemState", M, V::I2, {platform::param("State", V::I4)}};
    static constexpr platform::MemberInfo IsVeltanLaserModule{23, "IsVeltanLaserModule", M,
                                                              V::Bool};
    static constexpr platform::MemberInfo IsAnyHardwareBusy{24, "IsAnyHardwareBusy", M, V::I2};

    // In DISPID order (there is no 10), the base member last.
    static constexpr std::array<const platform::MemberInfo*, 24> kRows{&NumberOfPmtsInSystem,
                                                                       &VersionMavik,
                                                                       &VersionOstra,
                                                                       &VersionIs,
                                                                       &StandType,
                                                                       &StandSubType,
                                                                       &SystemDbVersion,
                                                                       &FirmwareVersion,
                                                                       &GetTubusSliderState,
                                                                       &SystemVersion,
                                                                       &Configuration,
                                                                       &FCSUnit,
                                                                       &IsFCS,
                                                                       &IsKYR,
                                                                       &IsFS,
                                                                       &IsVeltan,
                                                                       &IsBrevanto,
                                                                       &IsQuintelo,
                                                                       &IsTallorin,
                                                                       &GetSystemState,
                                                                       &SetSystemState,
                                                                       &IsVeltanLaserModule,
                                                                       &IsAnyHardwareBusy,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
