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

    // Documents and image windows.
    static constexpr platform::MemberInfo OstraRecordingDocObject{
        104,
        "OstraRecordingDocObject",
        platform::kPropertyGet,
        V::Dispatch,
        {platform::param("Index", V::I4), platform::outParam("Success", V::I2)}};
    static constexpr platform::MemberInfo OstraRecordingActiveDocObject{
        4, "OstraRecordingActiveDocObject", platform::kPropertyGet, V::Dispatch};
    static constexpr platform::MemberInfo DuplicateOstraRecordingDocObject{
        50, "DuplicateOstraRecordingDocObject", M, V::Dispatch};
    static constexpr platform::MemberInfo RecordingDocCount{30, "RecordingDocCount", M, V::I4};
    static constexpr platform::MemberInfo OpenRecording{
        20,
        "OpenRecording",
        M,
        V::Dispatch,
        {platform::param("DataBase", V::Bstr), platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo ImportRecording{
        33, "ImportRecording", M, V::Dispatch, {platform::param("Path", V::Bstr)}};
    static constexpr platform::MemberInfo SaveRecording{21, "SaveRecording", M, V::Bool};
    static constexpr platform::MemberInfo SaveRecordingAs{22, "SaveRecordingAs", M, V::Bool};
    static constexpr platform::MemberInfo ExportRecording{32, "ExportRecording", M, V::Bool};
    static constexpr platform::MemberInfo CreateBackupRecording{52, "CreateBackupRecording", M,
                                                                V::Dispatch};
    static constexpr platform::MemberInfo MakeNewImageDocument{
        95,
        "MakeNewImageDocument",
        M,
        V::Dispatch,
        {platform::param("DimensionX", V::I4), platform::param("DimensionY", V::I4),
         platform::param("DimensionZ", V::I4), platform::param("DimensionT", V::I4),
         platform::param("Channels", V::I4), platform::param("DataType", V::I4),
         platform::param("Visible", V::I2)}};
    static constexpr platform::MemberInfo MakeNewLinescanImageDocument{
        96,
        "MakeNewLinescanImageDocument",
        M,
        V::Dispatch,
        {platform::param("DimensionX", V::I4), platform::param("DimensionZ", V::I4),
         platform::param("DimensionT", V::I4), platform::param("Channels", V::I4),
         platform::param("DataType", V::I4), platform::param("Visible", V::I2)}};
    static constexpr platform::MemberInfo CloseAllImageWindows{
        35, "CloseAllImageWindows", M, V::Bool, {platform::param("AskForSaveModified", V::I2)}};
    static constexpr platform::MemberInfo FullScreen{27, "FullScreen", M, V::Empty};
    static constexpr platform::MemberInfo MultiImagePrintWindow{90, "MultiImagePrintWindow", M,
                                                                V::Bool};
    static constexpr platform::MemberInfo TestGrid{49, "TestGrid", M, V::Bool};

    // Databases.
    static constexpr platform::MemberInfo OpenDatabase{
        23, "OpenDatabase", M, V::Bool, {platform::param("Name", V::Bstr)}};
    static constexpr platform::MemberInfo NewDatabase{
        24, "NewDatabase", M, V::Bool, {platform::param("Path", V::Bstr)}};
    static constexpr platform::MemberInfo MruDatabases{5, "MruDatabases", platform::kPropertyGet,
                                                       V::Dispatch};
    static constexpr platform::MemberInfo GuidedModeDatabase{6, "GuidedModeDatabase",
                                                             platform::kPropertyGet, V::Dispatch};
    static constexpr platform::MemberInfo OpenGuidedModeDatabase{100, "OpenGuidedModeDatabase", M,
                                                                 V::Bool};
    static constexpr platform::MemberInfo ExportToGuidedMode{34, "ExportToGuidedMode", M, V::Bool};
    static constexpr platform::MemberInfo ReuseFromGuidedMode{
        55, "ReuseFromGuidedMode", M, V::Bool, {platform::param("IDRecording", V::I4)}};
    static constexpr platform::MemberInfo ImageDatabaseForReadAccess{
        92, "ImageDatabaseForReadAccess", M, V::Dispatch, {platform::param("FileName", V::Bstr)}};
    static constexpr platform::MemberInfo OpenFluorescenceDatabase{
        56,
        "OpenFluorescenceDatabase",
        M,
        V::Dispatch,
        {platform::param("DatabasePath", V::Bstr), platform::param("SqlString", V::Bstr)}};
    static constexpr platform::MemberInfo ChannelColors{57, "ChannelColors", M, V::Dispatch};
    static constexpr platform::MemberInfo CloseAllDatabaseWindows{97, "CloseAllDatabaseWindows", M,
                                                                  V::Bool};

    // Calculations: each modeless dialog, then its modal calculation.
    static constexpr platform::MemberInfo CalculateProjection{38, "CalculateProjection", M,
                                                              V::Bool};
    static constexpr platform::MemberInfo CalculateDepthCoding{39, "CalculateDepthCoding", M,
                                                               V::Bool};
    static constexpr platform::MemberInfo CalculateStereoImage{40, "CalculateStereoImage", M,
                                                               V::Bool};
    static constexpr platform::MemberInfo CalculateRatio{41, "CalculateRatio", M, V::Bool};
    static constexpr platform::MemberInfo CalculateAdd{42, "CalculateAdd", M, V::Bool};
    static constexpr platform::MemberInfo CalculateSubtract{43, "CalculateSubtract", M, V::Bool};
    static constexpr platform::MemberInfo CalculateMultiply{44, "CalculateMultiply", M, V::Bool};
    static constexpr platform::MemberInfo CalculateDivide{45, "CalculateDivide", M, V::Bool};
    static constexpr platform::MemberInfo CalculateFilter{46, "CalculateFilter", M, V::Bool};
    static constexpr platform::MemberInfo InterpolateContrast{47, "InterpolateContrast", M,
                                                              V::Bool};
    static constexpr platform::MemberInfo DisplayChannelCopy{48, "DisplayChannelCopy", M, V::Bool};
    static constexpr platform::MemberInfo CalculatePixelShiftDialog{71, "CalculatePixelShiftDialog",
                                                                    M, V::Bool};
    static constexpr platform::MemberInfo CalculateProjectionDlg{75, "CalculateProjectionDlg", M,
                                                                 V::Dispatch};
    static constexpr platform::MemberInfo CalculateDepthCodingDlg{76, "CalculateDepthCodingDlg", M,
                                                                  V::Dispatch};
    static constexpr platform::MemberInfo CalculateStereoImageDlg{77, "CalculateStereoImageDlg", M,
                                                                  V::Dispatch};
    static constexpr platform::MemberInfo CalculateRatioDlg{78, "CalculateRatioDlg", M,
                                                            V::Dispatch};
    static constexpr platform::MemberInfo CalculateAddDlg{79, "CalculateAddDlg", M, V::Dispatch};
    static constexpr platform::MemberInfo CalculateSubtractDlg{80, "CalculateSubtractDlg", M,
                                                               V::Dispatch};
    static constexpr platform::MemberInfo CalculateMultiplyDlg{81, "CalculateMultiplyDlg", M,
                                                               V::Dispatch};
    static constexpr platform::MemberInfo CalculateDivideDlg{82, "CalculateDivideDlg", M,
                                                             V::Dispatch};
    static constexpr platform::MemberInfo CalculateFilterDlg{83, "CalculateFilterDlg", M,
                                                             V::Dispatch};
    static constexpr platform::MemberInfo DisplayChannelCopyDlg{84, "DisplayChannelCopyDlg", M,
                                                                V::Dispatch};

    // Dialogs and hardware.
    static constexpr platform::MemberInfo OptionsDialog{26, "OptionsDialog", M, V::Empty};
    static constexpr platform::MemberInfo CameraDlg{102, "CameraDlg", M, V::Bool};
    static constexpr platform::MemberInfo CloseAllDialogs{98, "CloseAllDialogs", M, V::Empty};
    static constexpr platform::MemberInfo Reboot{31, "Reboot", M, V::Bool};
    static constexpr platform::MemberInfo ShowLaserDialog{65, "ShowLaserDialog", M, V::Bool};
    static constexpr platform::MemberInfo ShowStageControlDialog{
        91, "ShowStageControlDialog", M, V::Bool, {platform::param("Show", V::I4)}};
    static constexpr platform::MemberInfo ShowScannerCalibDialog{101, "ShowScannerCalibDialog", M,
                                                                 V::Bool};
    static constexpr platform::MemberInfo DoPasswordCheckDialog{103, "DoPasswordCheckDialog", M,
                                                                V::Bool};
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

    // The base member last.
    static constexpr std::array<const platform::MemberInfo*, 105> kRows{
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
        &OstraRecordingDocObject,
        &OstraRecordingActiveDocObject,
        &DuplicateOstraRecordingDocObject,
        &RecordingDocCount,
        &OpenRecording,
        &ImportRecording,
        &SaveRecording,
        &SaveRecordingAs,
        &ExportRecording,
        &CreateBackupRecording,
        &MakeNewImageDocument,
        &MakeNewLinescanImageDocument,
        &CloseAllImageWindows,
        &FullScreen,
        &MultiImagePrintWindow,
        &TestGrid,
        &OpenDatabase,
        &NewDatabase,
        &MruDatabases,
        &GuidedModeDatabase,
        &OpenGuidedModeDatabase,
        &ExportToGuidedMode,
        &ReuseFromGuidedMode,
        &ImageDatabaseForReadAccess,
        &OpenFluorescenceDatabase,
        &ChannelColors,
        &CloseAllDatabaseWindows,
        &CalculateProjection,
        &CalculateDepthCoding,
        &CalculateStereoImage,
        &CalculateRatio,
        &CalculateAdd,
        &CalculateSubtract,
        &CalculateMultiply,
        &CalculateDivide,
        &CalculateFilter,
        &InterpolateContrast,
        &DisplayChannelCopy,
        &CalculatePixelShiftDialog,
        &CalculateProjectionDlg,
        &CalculateDepthCodingDlg,
        &CalculateStereoImageDlg,
        &CalculateRatioDlg,
        &CalculateAddDlg,
        &CalculateSubtractDlg,
        &CalculateMultiplyDlg,
        &CalculateDivideDlg,
        &CalculateFilterDlg,
        &DisplayChannelCopyDlg,
        &OptionsDialog,
        &CameraDlg,
        &CloseAllDialogs,
        &Reboot,
        &ShowLaserDialog,
        &ShowStageControlDialog,
        &ShowScannerCalibDialog,
        &DoPasswordCheckDialog,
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
        &GetLastScanDestination,
        &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
