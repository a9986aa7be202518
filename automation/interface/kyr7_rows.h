// IKyr7: the root object's members, shared by the serving class, its clients and the type
// library. Truth values are VARIANT_BOOL (-1 and 0). Further members of the root are appended to
// kRows as they are built.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

inline constexpr const char* kIKyr7Id = "{D9379E95-206C-11D1-9116-00001B3CB9C1}";
inline constexpr const char* kKyr7ClassId = "{D9379E93-206C-11D1-9116-00001B3CB9C1}";

struct IKyr7 {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo Constants{7, "Constants", platform::kPropertyGet,
                                                    V::Dispatch};
    static constexpr platform::MemberInfo Tools{8, "Tools", M, V::Dispatch};
    static constexpr platform::MemberInfo Login{
        9, "Login", M, V::Bool, {platform::param("BootDummy", V::I2)}};
    static constexpr platform::MemberInfo IsLoggedIn{10, "IsLoggedIn", M, V::Bool};
    static constexpr platform::MemberInfo ExternalOstraObject{11, "ExternalOstraObject", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo Hardware{12, "Hardware", M, V::Dispatch};
    static constexpr platform::MemberInfo ExternalMavikObject{13, "ExternalMavikObject", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo OstraRecording{14, "OstraRecording", M, V::Dispatch};
    static constexpr platform::MemberInfo Info{15, "Info", M, V::Dispatch};
    static constexpr platform::MemberInfo Logout{25, "Logout", M, V::Bool};
    static constexpr platform::MemberInfo Options{29, "Options", M, V::Dispatch};
    static constexpr platform::MemberInfo GetIsDummyBooted{59, "GetIsDummyBooted", M, V::Bool};
    static constexpr platform::MemberInfo InitDone{87, "InitDone", M, V::Bool};
    static constexpr platform::MemberInfo Initialize{88, "Initialize", M, V::Bool};
    static constexpr platform::MemberInfo UnInitialize{89, "UnInitialize", M, V::Bool};

    // Scans, bleaching, time series, regions and selections.
    static constexpr platform::MemberInfo SelectedUpperPosition{1, "SelectedUpperPosition",
                                                                platform::kProperty, V::R8};
    static constexpr platform::MemberInfo SelectedLowerPosition{2, "SelectedLowerPosition",
                                                                platform::kProperty, V::R8};
    static constexpr platform::MemberInfo SelectedCurrentPosition{3, "SelectedCurrentPosition",
                                                                  platform::kProperty, V::R8};
    static constexpr platform::MemberInfo StartScan{16, "StartScan", M, V::Dispatch};
    static constexpr platform::MemberInfo StartContinuousScan{17, "StartContinuousScan", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo StartAutoBC{
        18, "StartAutoBC", M, V::Dispatch, {platform::param("MultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo NewScanWindow{19, "NewScanWindow", M, V::Dispatch};
    static constexpr platform::MemberInfo StopScan{28, "StopScan", M, V::Empty};
    static constexpr platform::MemberInfo ScanFrameAndSelectHorizontal{
        36,
        "ScanFrameAndSelectHorizontal",
        M,
        V::Dispatch,
        {platform::param("InitialLinePositionX", V::R8),
         platform::param("InitialLinePositionY", V::R8)}};
    static constexpr platform::MemberInfo ScanVerticalFrameAndSelectRange{
        37,
        "ScanVerticalFrameAndSelectRange",
        M,
        V::Dispatch,
        {platform::param("InitialUpperPosition", V::R8),
         platform::param("InitialLowerPosition", V::R8),
         platform::param("InitialActualPosition", V::R8)}};
    static constexpr platform::MemberInfo HorizontalSelectLine{
        51,
        "HorizontalSelectLine",
        M,
        V::Dispatch,
        {platform::param("InitialLinePositionX", V::R8),
         platform::param("InitialLinePositionY", V::R8)}};
    static constexpr platform::MemberInfo StartInvisibleScan{53, "StartInvisibleScan", M,
                                                             V::Dispatch};
    static constexpr platform::MemberInfo StartInvisibleContinuousScan{
        54, "StartInvisibleContinuousScan", M, V::Dispatch};
    static constexpr platform::MemberInfo DefineRoisModlessDialog{58, "DefineRoisModlessDialog", M,
                                                                  V::Bool};
    static constexpr platform::MemberInfo ShowStatusDialog{
        60, "ShowStatusDialog", M, V::Bool, {platform::param("Visible", V::I2)}};
    static constexpr platform::MemberInfo IsStatusDialogVisible{61, "IsStatusDialogVisible", M,
                                                                V::Bool};
    static constexpr platform::MemberInfo SetMarker{
        62, "SetMarker", M, V::Bool, {platform::param("MarkerNumber", V::I4)}};
    static constexpr platform::MemberInfo Bleach{
        63, "Bleach", M, V::Bool, {platform::param("MultiplexOrder", V::I4)}};
    static constexpr platform::MemberInfo DefineBleachRoisModlessDialog{
        64, "DefineBleachRoisModlessDialog", M, V::Bool};
    static constexpr platform::MemberInfo StartScanMeanOfRois{66, "StartScanMeanOfRois", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo NewRecordingWithCurrentBandC{
        67, "NewRecordingWithCurrentBandC", M, V::Dispatch};
    static constexpr platform::MemberInfo GetIsTimeSeriesPause{68, "GetIsTimeSeriesPause", M,
                                                               V::Bool};
    static constexpr platform::MemberInfo PauseTimeSeries{69, "PauseTimeSeries", M, V::Empty};
    static constexpr platform::MemberInfo ResumeTimeSeries{
        70, "ResumeTimeSeries", M, V::Empty, {platform::param("NewIntervalTime", V::R8)}};
    static constexpr platform::MemberInfo IsValidRoi{72, "IsValidRoi", M, V::Bool};
    static constexpr platform::MemberInfo IsValidBleachRoi{73, "IsValidBleachRoi", M, V::Bool};
    static constexpr platform::MemberInfo StartFastScan{74, "StartFastScan", M, V::Dispatch};
    static constexpr platform::MemberInfo SelectedHorizontalLineX{85, "SelectedHorizontalLineX", M,
                                                                  V::R8};
    static constexpr platform::MemberInfo SelectedHorizontalLineY{86, "SelectedHorizontalLineY", M,
                                                                  V::R8};
    static constexpr platform::MemberInfo RoiList{93, "RoiList", M, V::Dispatch};
    static constexpr platform::MemberInfo UpdateRoiDialog{94, "UpdateRoiDialog", M, V::Empty};
    static constexpr platform::MemberInfo GetLastScanDestination{99, "GetLastScanDestination", M,
                                                                 V::Dispatch};

    // The lifecycle members in DISPID order with the base member, then the scan members.
    static constexpr std::array<const platform::MemberInfo*, 48> kRows{
        &Constants,
        &Tools,
        &Login,
        &IsLoggedIn,
        &ExternalOstraObject,
        &Hardware,
        &ExternalMavikObject,
        &OstraRecording,
        &Info,
        &Logout,
        &Options,
        &GetIsDummyBooted,
        &InitDone,
        &Initialize,
        &UnInitialize,
        &kInterfaceNameOfDerived,
        &SelectedUpperPosition,
        &SelectedLowerPosition,
        &SelectedCurrentPosition,
        &StartScan,
        &StartContinuousScan,
        &StartAutoBC,
        &NewScanWindow,
        &StopScan,
        &ScanFrameAndSelectHorizontal,
        &ScanVerticalFrameAndSelectRange,
        &HorizontalSelectLine,
        &StartInvisibleScan,
        &StartInvisibleContinuousScan,
        &DefineRoisModlessDialog,
        &ShowStatusDialog,
        &IsStatusDialogVisible,
        &SetMarker,
        &Bleach,
        &DefineBleachRoisModlessDialog,
        &StartScanMeanOfRois,
        &NewRecordingWithCurrentBandC,
        &GetIsTimeSeriesPause,
        &PauseTimeSeries,
        &ResumeTimeSeries,
        &IsValidRoi,
        &IsValidBleachRoi,
        &StartFastScan,
        &SelectedHorizontalLineX,
        &SelectedHorizontalLineY,
        &RoiList,
        &UpdateRoiDialog,
        &GetLastScanDestination};
};

} // namespace kyr7vba
