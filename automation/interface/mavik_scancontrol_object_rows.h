// The dispatch interface of the scan-control device object, shared by the serving class and its
// clients. Rows stand in DISPID order; the base member InterfaceName comes last.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

struct IMavikScancontrol {
    using V = platform::VarType;
    static constexpr platform::ParamInfo kTrack = platform::param("trackindex", V::I4);
    static constexpr platform::ParamInfo kVisible = platform::param("lVisible", V::I4);
    static constexpr platform::MemberInfo StopScan{1, "StopScan", mavik_rows::M, V::Empty};
    static constexpr platform::MemberInfo RebootDsp{2, "RebootDsp", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo IsScanning{3, "IsScanning", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo CalculateSampleObservationTime{
        4,
        "CalculateSampleObservationTime",
        mavik_rows::M,
        V::R8,
        {platform::param("speed", V::I4), kTrack}};
    static constexpr platform::MemberInfo ScanSpeed{
        5,
        "ScanSpeed",
        mavik_rows::M,
        V::I4,
        {platform::param("dSampleObservationTime", V::R8), kTrack}};
    static constexpr platform::MemberInfo TotalTimePerFrame{6, "TotalTimePerFrame", mavik_rows::M,
                                                            V::R8};
    static constexpr platform::MemberInfo MaxScanfieldHeightZoom1{
        7, "MaxScanfieldHeightZoom1", mavik_rows::M, V::R8, {kVisible}};
    static constexpr platform::MemberInfo MaxScanfieldWidthZoom1{
        8, "MaxScanfieldWidthZoom1", mavik_rows::M, V::R8, {kVisible}};
    static constexpr platform::MemberInfo IsBleaching{9, "IsBleaching", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo IsGrabbing{10, "IsGrabbing", mavik_rows::M, V::Bool};
    // Adjusted may be left out: the result is then empty and nothing is asked.
    static constexpr platform::MemberInfo ArePinholesAdjusted{
        11,
        "ArePinholesAdjusted",
        mavik_rows::M,
        V::Bstr,
        {platform::ParamInfo{"Adjusted", V::Variant, true, true, {}}}};
    static constexpr platform::MemberInfo AutoDdsCorrection{12, "AutoDdsCorrection", mavik_rows::M,
                                                            V::Bool};
    static constexpr platform::MemberInfo FinishScan{13, "FinishScan", mavik_rows::M, V::Empty};
    static constexpr platform::MemberInfo SendTriggerOut{
        14, "SendTriggerOut", mavik_rows::M, V::Empty, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo EnableTriggerInEvent{
        15,
        "EnableTriggerInEvent",
        mavik_rows::M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo GetScanState{16, "GetScanState", mavik_rows::M, V::I4};

    static constexpr std::array<const platform::MemberInfo*, 17> kRows{
        &StopScan,
        &RebootDsp,
        &IsScanning,
        &CalculateSampleObservationTime,
        &ScanSpeed,
        &TotalTimePerFrame,
        &MaxScanfieldHeightZoom1,
        &MaxScanfieldWidthZoom1,
        &IsBleaching,
        &IsGrabbing,
        &ArePinholesAdjusted,
        &AutoDdsCorrection,
        &FinishScan,
        &SendTriggerOut,
        &EnableTriggerInEvent,
        &GetScanState,
        &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
