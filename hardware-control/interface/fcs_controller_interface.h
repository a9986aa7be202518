// The dispatch interface IFcsController of the correlation controller, as rows that clients
// and the server share. The DISPIDs are a wire contract: the data server calls them by number.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace mavik {

// Types as the client calls them: I2 for BOOL results (1 TRUE, 0 FALSE, except where a member
// says -1), I4, R8, BSTR, VARIANT; by-reference parameters are outputs. GetMeasureState
// answers enumFcsState and GetSystemState enumSystemstate, both as I4.
struct IFcsController {
    using V = platform::VarType;
    static constexpr platform::MemberInfo WorkingDirection{1, "WorkingDirection",
                                                           platform::kProperty, V::I4};
    static constexpr platform::MemberInfo BleachTime{2, "BleachTime", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo MeasureTime{3, "MeasureTime", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo MeasureRepeatCount{4, "MeasureRepeatCount",
                                                             platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Kinetics{5, "Kinetics", platform::kProperty, V::I2};
    static constexpr platform::MemberInfo KineticsMeasureDuration{6, "KineticsMeasureDuration",
                                                                  platform::kProperty, V::R8};
    static constexpr platform::MemberInfo KineticsCount{7, "KineticsCount", platform::kProperty,
                                                        V::I4};
    static constexpr platform::MemberInfo KineticsType{8, "KineticsType", platform::kProperty,
                                                       V::I4};
    static constexpr platform::MemberInfo BaseLineCorrection{9, "BaseLineCorrection",
                                                             platform::kProperty, V::I2};
    static constexpr platform::MemberInfo AutoCutPulseDensDevLevel{10, "AutoCutPulseDensDevLevel",
                                                                   platform::kProperty, V::R8};
    static constexpr platform::MemberInfo AutoCutIntegrationTime{11, "AutoCutIntegrationTime",
                                                                 platform::kProperty, V::R8};
    static constexpr platform::MemberInfo DetectorCount{12, "DetectorCount", platform::kProperty,
                                                        V::I4};
    static constexpr platform::MemberInfo AttenuatorCount{13, "AttenuatorCount",
                                                          platform::kProperty, V::I4};
    static constexpr platform::MemberInfo BeamSplitterCount{14, "BeamSplitterCount",
                                                            platform::kProperty, V::I4};
    static constexpr platform::MemberInfo CollimatorCount{15, "CollimatorCount",
                                                          platform::kProperty, V::I4};
    static constexpr platform::MemberInfo CarrierReferencePositionX{16, "CarrierReferencePositionX",
                                                                    platform::kProperty, V::R8};
    static constexpr platform::MemberInfo CarrierReferencePositionY{17, "CarrierReferencePositionY",
                                                                    platform::kProperty, V::R8};
    static constexpr platform::MemberInfo CarrierRows{18, "CarrierRows", platform::kProperty,
                                                      V::I4};
    static constexpr platform::MemberInfo CarrierColumns{19, "CarrierColumns", platform::kProperty,
                                                         V::I4};
    static constexpr platform::MemberInfo CarrierRowGap{20, "CarrierRowGap", platform::kProperty,
                                                        V::R8};
    static constexpr platform::MemberInfo CarrierColumnGap{21, "CarrierColumnGap",
                                                           platform::kProperty, V::R8};
    static constexpr platform::MemberInfo UsePosArrayInsteadOfCarrier{
        22, "UsePosArrayInsteadOfCarrier", platform::kProperty, V::I2};
    static constexpr platform::MemberInfo SamplePositions{23, "SamplePositions",
                                                          platform::kProperty, V::Variant};
    static constexpr platform::MemberInfo SampleDistribution{24, "SampleDistribution",
                                                             platform::kProperty, V::Variant};
    static constexpr platform::MemberInfo CorrelationCount{25, "CorrelationCount",
                                                           platform::kProperty, V::I4};
    static constexpr platform::MemberInfo StartMeasure{26, "StartMeasure", platform::kMethod,
                                                       V::I2};
    static constexpr platform::MemberInfo StartMeasureOnePosition{
        27,
        "StartMeasureOnePosition",
        platform::kMethod,
        V::I2,
        {platform::param("Position", V::I4)}};
    static constexpr platform::MemberInfo StopMeasure{28, "StopMeasure", platform::kMethod,
                                                      V::Empty};
    static constexpr platform::MemberInfo IsMeasureRunning{29, "IsMeasureRunning",
                                                           platform::kMethod, V::I2};
    static constexpr platform::MemberInfo MoveToMeasurePosition{
        30,
        "MoveToMeasurePosition",
        platform::kMethod,
        V::I2,
        {platform::param("Position", V::I4)}};
    static constexpr platform::MemberInfo IsStageOrFocusBusy{31, "IsStageOrFocusBusy",
                                                             platform::kMethod, V::I2};
    static constexpr platform::MemberInfo EnableCountRateDetection{
        32,
        "EnableCountRateDetection",
        platform::kMethod,
        V::I2,
        {platform::param("Channel", V::I4), platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo SetCountRateIntegrationTime{
        33,
        "SetCountRateIntegrationTime",
        platform::kMethod,
        V::Empty,
        {platform::param("IntegrationTime", V::R8)}};
    static constexpr platform::MemberInfo GetAverageCountRate{
        34, "GetAverageCountRate", platform::kMethod, V::R8, {platform::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo SetCountRateBuffer{
        35,
        "SetCountRateBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("Channels", V::I4), platform::param("Positions", V::I4),
         platform::param("RepeatCount", V::I4), platform::param("Size", V::I4),
         platform::param("Time", V::Bstr), platform::param("CountRate", V::Bstr),
         platform::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo SetCountRateHistogramBuffer{
        36,
        "SetCountRateHistogramBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("Channels", V::I4), platform::param("Positions", V::I4),
         platform::param("RepeatCount", V::I4), platform::param("Size", V::I4),
         platform::param("TimeDiff", V::Bstr), platform::param("Frequency", V::Bstr),
         platform::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo SetPulseDensityHistogramBuffer{
        37,
        "SetPulseDensityHistogramBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("Channels", V::I4), platform::param("Positions", V::I4),
         platform::param("RepeatCount", V::I4), platform::param("Size", V::I4),
         platform::param("TimeDiff", V::Bstr), platform::param("Frequency", V::Bstr),
         platform::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo GetCorrelationBufferSize{38, "GetCorrelationBufferSize",
                                                                   platform::kMethod, V::I4};
    static constexpr platform::MemberInfo SetCorrelationBuffer{
        39,
        "SetCorrelationBuffer",
        platform::kMethod,
        V::I2,
        {platform::param("Channels", V::I4), platform::param("Positions", V::I4),
         platform::param("RepeatCount", V::I4), platform::param("Size", V::I4),
         platform::param("FilenameTime", V::Bstr), platform::param("FilenameCurve", V::Bstr),
         platform::param("FilenameUsage", V::Bstr)}};
    static constexpr platform::MemberInfo SetTempFilenameForRawData{
        40,
        "SetTempFilenameForRawData",
        platform::kMethod,
        V::I2,
        {platform::param("Filename", V::Bstr), platform::param("MaxFileSize", V::I4)}};
    static constexpr platform::MemberInfo GetMeasureProgress{
        41,
        "GetMeasureProgress",
        platform::kMethod,
        V::R8,
        {platform::outParam("Position", V::I4), platform::outParam("Wiederholung", V::I4)}};
    static constexpr platform::MemberInfo ActualizeBuffers{42, "ActualizeBuffers",
                                                           platform::kMethod, V::I2};
    static constexpr platform::MemberInfo StartPinholeAdjust{
        43,
        "StartPinholeAdjust",
        platform::kMethod,
        V::I2,
        {platform::param("Channel", V::I4), platform::param("Axis", V::Bstr),
         platform::param("Diameter", V::R8), platform::param("StartPosition", V::R8),
         platform::param("Step", V::R8), platform::param("NumberPositions", V::I4)}};
    static constexpr platform::MemberInfo IsPinholeAdjustRunning{44, "IsPinholeAdjustRunning",
                                                                 platform::kMethod, V::I2};
    static constexpr platform::MemberInfo GetPinholeAdjustProgress{45, "GetPinholeAdjustProgress",
                                                                   platform::kMethod, V::I4};
    static constexpr platform::MemberInfo GetPinholeAdjustData{46, "GetPinholeAdjustData",
                                                               platform::kMethod, V::Variant};
    static constexpr platform::MemberInfo DetectorPinholeName{
        47, "DetectorPinholeName", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholeDiameter{
        48,
        "DetectorPinholeDiameter",
        platform::kProperty,
        V::R8,
        {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionX{
        49,
        "DetectorPinholePositionX",
        platform::kProperty,
        V::R8,
        {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionY{
        50,
        "DetectorPinholePositionY",
        platform::kProperty,
        V::R8,
        {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionZ{
        51,
        "DetectorPinholePositionZ",
        platform::kProperty,
        V::R8,
        {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorFilterSet{
        52, "DetectorFilterSet", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorFilterName{
        53, "DetectorFilterName", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorWavelength{
        54, "AttenuatorWavelength", platform::kProperty, V::R8, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorRelativePower{
        55,
        "AttenuatorRelativePower",
        platform::kProperty,
        V::R8,
        {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorAqcuire{
        56, "AttenuatorAqcuire", platform::kProperty, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterFilterSet{57,
                                                                "BeamSplitterFilterSet",
                                                                platform::kProperty,
                                                                V::Bstr,
                                                                {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterFilter{
        58, "BeamSplitterFilter", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CollimatorName{
        59, "CollimatorName", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CollimatorPosition{
        60, "CollimatorPosition", platform::kProperty, V::I4, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CorrelationChannelA{
        61,
        "CorrelationChannelA",
        platform::kProperty,
        V::I4,
        {platform::param("CorrelationIndex", V::I4)}};
    static constexpr platform::MemberInfo CorrelationChannelB{
        62,
        "CorrelationChannelB",
        platform::kProperty,
        V::I4,
        {platform::param("CorrelationIndex", V::I4)}};
    static constexpr platform::MemberInfo IsStageInitialized{63, "IsStageInitialized",
                                                             platform::kMethod, V::I2};
    static constexpr platform::MemberInfo IsFocusInitialized{64, "IsFocusInitialized",
                                                             platform::kMethod, V::I2};
    static constexpr platform::MemberInfo StartInitializeStage{65, "StartInitializeStage",
                                                               platform::kMethod, V::I2};
    static constexpr platform::MemberInfo StartInitializeFocus{66, "StartInitializeFocus",
                                                               platform::kMethod, V::I2};
    static constexpr platform::MemberInfo AbortInitializeStage{67, "AbortInitializeStage",
                                                               platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo AbortInitializeFocus{68, "AbortInitializeFocus",
                                                               platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo SetCountRateAverageTime{69,
                                                                  "SetCountRateAverageTime",
                                                                  platform::kMethod,
                                                                  V::Empty,
                                                                  {platform::param("Time", V::R8)}};
    static constexpr platform::MemberInfo GetCurrentStagePosition{
        70,
        "GetCurrentStagePosition",
        platform::kMethod,
        V::I2,
        {platform::outParam("PositionX", V::R8), platform::outParam("PositionY", V::R8)}};
    static constexpr platform::MemberInfo MoveStageToPosition{
        71,
        "MoveStageToPosition",
        platform::kMethod,
        V::I2,
        {platform::param("PositionX", V::R8), platform::param("PositionY", V::R8)}};
    static constexpr platform::MemberInfo UnlockStageDrives{
        72, "UnlockStageDrives", platform::kMethod, V::I2, {platform::param("Unlock", V::I2)}};
    static constexpr platform::MemberInfo IsStageBusy{73, "IsStageBusy", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo GetCurrentFocusPosition{
        74,
        "GetCurrentFocusPosition",
        platform::kMethod,
        V::I2,
        {platform::outParam("PositionZ", V::R8)}};
    static constexpr platform::MemberInfo MoveFocusToPosition{
        75, "MoveFocusToPosition", platform::kMethod, V::I2, {platform::param("PositionZ", V::R8)}};
    static constexpr platform::MemberInfo IsFocusBusy{76, "IsFocusBusy", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo SwitchCameraMirror{
        77,
        "SwitchCameraMirror",
        platform::kMethod,
        V::I2,
        {platform::param("CameraPosition", V::I2)}};
    static constexpr platform::MemberInfo GetMeasureState{78, "GetMeasureState", platform::kMethod,
                                                          V::I4};
    static constexpr platform::MemberInfo DisableLighting{
        79, "DisableLighting", platform::kMethod, V::I2, {platform::param("Disable", V::I2)}};
    static constexpr platform::MemberInfo ChannelFilterSetCount{80, "ChannelFilterSetCount",
                                                                platform::kProperty, V::I4};
    static constexpr platform::MemberInfo ChannelFilterSet{
        81, "ChannelFilterSet", platform::kProperty, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo EnableCorrelationDisplay{
        82,
        "EnableCorrelationDisplay",
        platform::kMethod,
        V::I2,
        {platform::param("Channel", V::I4), platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo EnableCountsPerMoleculeDisplay{
        83,
        "EnableCountsPerMoleculeDisplay",
        platform::kMethod,
        V::I2,
        {platform::param("Channel", V::I4), platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo EnableCrossCorrelationDisplay{
        84,
        "EnableCrossCorrelationDisplay",
        platform::kMethod,
        V::I2,
        {platform::param("ChannelA", V::I4), platform::param("ChannelB", V::I4),
         platform::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo GetAverageCorrelation{
        85, "GetAverageCorrelation", platform::kMethod, V::R8, {platform::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo GetAverageCountsPerMolecule{
        86,
        "GetAverageCountsPerMolecule",
        platform::kMethod,
        V::R8,
        {platform::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo GetAverageCrossCorrelation{
        87,
        "GetAverageCrossCorrelation",
        platform::kMethod,
        V::R8,
        {platform::param("ChannelA", V::I4), platform::param("ChannelB", V::I4)}};
    static constexpr platform::MemberInfo MoveDuringMeasure{
        88,
        "MoveDuringMeasure",
        platform::kMethod,
        V::Empty,
        {platform::param("Move", V::I2), platform::param("SpeedIndex", V::I4),
         platform::param("MoveDistance", V::R8), platform::param("MoveY", V::I2)}};
    static constexpr platform::MemberInfo SetRawDataSaveParams{
        89,
        "SetRawDataSaveParams",
        platform::kMethod,
        V::Empty,
        {platform::param("Files", V::I4), platform::param("BaseFileName", V::Bstr),
         platform::param("Directory", V::Bstr)}};
    static constexpr platform::MemberInfo GetStageSpeed{
        90, "GetStageSpeed", platform::kMethod, V::R8, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo StartZScan{
        91,
        "StartZScan",
        platform::kMethod,
        V::I2,
        {platform::param("slChannel", V::I4), platform::param("NumberPositions", V::I4),
         platform::param("StartPosition", V::R8), platform::param("EndPosition", V::R8)}};
    static constexpr platform::MemberInfo IsZScanRunning{92, "IsZScanRunning", platform::kMethod,
                                                         V::I2};
    static constexpr platform::MemberInfo GetZScanProgress{93, "GetZScanProgress",
                                                           platform::kMethod, V::I4};
    static constexpr platform::MemberInfo GetZScanData{94, "GetZScanData", platform::kMethod,
                                                       V::Variant};
    static constexpr platform::MemberInfo IsHardwareBusy{95, "IsHardwareBusy", platform::kMethod,
                                                         V::I2};
    static constexpr platform::MemberInfo IsLightpathBusy{96, "IsLightpathBusy", platform::kMethod,
                                                          V::I2};
    static constexpr platform::MemberInfo IsHardwareOk{97, "IsHardwareOk", platform::kMethod,
                                                       V::I2};
    static constexpr platform::MemberInfo FocusToWorkPosition{98, "FocusToWorkPosition",
                                                              platform::kMethod, V::I2};
    static constexpr platform::MemberInfo FocusToLoadPosition{99, "FocusToLoadPosition",
                                                              platform::kMethod, V::I2};
    static constexpr platform::MemberInfo GetTimeLeft{100, "GetTimeLeft", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo SetCollimatorDefaultPosition{
        101,
        "SetCollimatorDefaultPosition",
        platform::kMethod,
        V::I2,
        {platform::param("Name", V::Bstr), platform::param("Value", V::I4)}};
    static constexpr platform::MemberInfo GetCollimatorDefaultPosition{
        102,
        "GetCollimatorDefaultPosition",
        platform::kMethod,
        V::I4,
        {platform::param("Name", V::Bstr)}};
    static constexpr platform::MemberInfo IsObjectiveRevolverInImmedPos{
        103, "IsObjectiveRevolverInImmedPos", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo GetSystemState{104, "GetSystemState", platform::kMethod,
                                                         V::I4};
    static constexpr platform::MemberInfo SetCalibrationOffset{105,
                                                               "SetCalibrationOffset",
                                                               platform::kMethod,
                                                               V::I2,
                                                               {platform::param("OffsetX", V::R8),
                                                                platform::param("OffsetY", V::R8),
                                                                platform::param("OffsetZ", V::R8)}};
    static constexpr platform::MemberInfo GetCalibrationOffset{
        106,
        "GetCalibrationOffset",
        platform::kMethod,
        V::I2,
        {platform::outParam("OffsetX", V::R8), platform::outParam("OffsetY", V::R8),
         platform::outParam("OffsetZ", V::R8)}};
};

inline constexpr std::array<const platform::MemberInfo*, 106> kIFcsControllerRows{
    &IFcsController::WorkingDirection,
    &IFcsController::BleachTime,
    &IFcsController::MeasureTime,
    &IFcsController::MeasureRepeatCount,
    &IFcsController::Kinetics,
    &IFcsController::KineticsMeasureDuration,
    &IFcsController::KineticsCount,
    &IFcsController::KineticsType,
    &IFcsController::BaseLineCorrection,
    &IFcsController::AutoCutPulseDensDevLevel,
    &IFcsController::AutoCutIntegrationTime,
    &IFcsController::DetectorCount,
    &IFcsController::AttenuatorCount,
    &IFcsController::BeamSplitterCount,
    &IFcsController::CollimatorCount,
    &IFcsController::CarrierReferencePositionX,
    &IFcsController::CarrierReferencePositionY,
    &IFcsController::CarrierRows,
    &IFcsController::CarrierColumns,
    &IFcsController::CarrierRowGap,
    &IFcsController::CarrierColumnGap,
    &IFcsController::UsePosArrayInsteadOfCarrier,
    &IFcsController::SamplePositions,
    &IFcsController::SampleDistribution,
    &IFcsController::CorrelationCount,
    &IFcsController::StartMeasure,
    &IFcsController::StartMeasureOnePosition,
    &IFcsController::StopMeasure,
    &IFcsController::IsMeasureRunning,
    &IFcsController::MoveToMeasurePosition,
    &IFcsController::IsStageOrFocusBusy,
    &IFcsController::EnableCountRateDetection,
    &IFcsController::SetCountRateIntegrationTime,
    &IFcsController::GetAverageCountRate,
    &IFcsController::SetCountRateBuffer,
    &IFcsController::SetCountRateHistogramBuffer,
    &IFcsController::SetPulseDensityHistogramBuffer,
    &IFcsController::GetCorrelationBufferSize,
    &IFcsController::SetCorrelationBuffer,
    &IFcsController::SetTempFilenameForRawData,
    &IFcsController::GetMeasureProgress,
    &IFcsController::ActualizeBuffers,
    &IFcsController::StartPinholeAdjust,
    &IFcsController::IsPinholeAdjustRunning,
    &IFcsController::GetPinholeAdjustProgress,
    &IFcsController::GetPinholeAdjustData,
    &IFcsController::DetectorPinholeName,
    &IFcsController::DetectorPinholeDiameter,
    &IFcsController::DetectorPinholePositionX,
    &IFcsController::DetectorPinholePositionY,
    &IFcsController::DetectorPinholePositionZ,
    &IFcsController::DetectorFilterSet,
    &IFcsController::DetectorFilterName,
    &IFcsController::AttenuatorWavelength,
    &IFcsController::AttenuatorRelativePower,
    &IFcsController::AttenuatorAqcuire,
    &IFcsController::BeamSplitterFilterSet,
    &IFcsController::BeamSplitterFilter,
    &IFcsController::CollimatorName,
    &IFcsController::CollimatorPosition,
    &IFcsController::CorrelationChannelA,
    &IFcsController::CorrelationChannelB,
    &IFcsController::IsStageInitialized,
    &IFcsController::IsFocusInitialized,
    &IFcsController::StartInitializeStage,
    &IFcsController::StartInitializeFocus,
    &IFcsController::AbortInitializeStage,
    &IFcsController::AbortInitializeFocus,
    &IFcsController::SetCountRateAverageTime,
    &IFcsController::GetCurrentStagePosition,
    &IFcsController::MoveStageToPosition,
    &IFcsController::UnlockStageDrives,
    &IFcsController::IsStageBusy,
    &IFcsController::GetCurrentFocusPosition,
    &IFcsController::MoveFocusToPosition,
    &IFcsController::IsFocusBusy,
    &IFcsController::SwitchCameraMirror,
    &IFcsController::GetMeasureState,
    &IFcsController::DisableLighting,
    &IFcsController::ChannelFilterSetCount,
    &IFcsController::ChannelFilterSet,
    &IFcsController::EnableCorrelationDisplay,
    &IFcsController::EnableCountsPerMoleculeDisplay,
    &IFcsController::EnableCrossCorrelationDisplay,
    &IFcsController::GetAverageCorrelation,
    &IFcsController::GetAverageCountsPerMolecule,
    &IFcsController::GetAverageCrossCorrelation,
    &IFcsController::MoveDuringMeasure,
    &IFcsController::SetRawDataSaveParams,
    &IFcsController::GetStageSpeed,
    &IFcsController::StartZScan,
    &IFcsController::IsZScanRunning,
    &IFcsController::GetZScanProgress,
    &IFcsController::GetZScanData,
    &IFcsController::IsHardwareBusy,
    &IFcsController::IsLightpathBusy,
    &IFcsController::IsHardwareOk,
    &IFcsController::FocusToWorkPosition,
    &IFcsController::FocusToLoadPosition,
    &IFcsController::GetTimeLeft,
    &IFcsController::SetCollimatorDefaultPosition,
    &IFcsController::GetCollimatorDefaultPosition,
    &IFcsController::IsObjectiveRevolverInImmedPos,
    &IFcsController::GetSystemState,
    &IFcsController::SetCalibrationOffset,
    &IFcsController::GetCalibrationOffset,
};

} // namespace mavik
