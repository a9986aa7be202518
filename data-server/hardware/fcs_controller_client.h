// IFcsController as the data server's correlation control calls it: the members it uses, with
// the DISPIDs and types the hardware control program serves. The set-up values are written
// (property put, indexed ones with the index first); the pinhole diameter and positions are
// also read back.
#pragma once

#include <data-server/hardware/mavik_client_interfaces.h>

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

struct IFcsController {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto Put = platform::kPropertyPut;
    static constexpr auto Both = platform::kProperty;

    static constexpr platform::MemberInfo WorkingDirection{1, "WorkingDirection", Put, V::I4};
    static constexpr platform::MemberInfo BleachTime{2, "BleachTime", Put, V::R8};
    static constexpr platform::MemberInfo MeasureTime{3, "MeasureTime", Put, V::R8};
    static constexpr platform::MemberInfo MeasureRepeatCount{4, "MeasureRepeatCount", Put, V::I4};
    static constexpr platform::MemberInfo Kinetics{5, "Kinetics", Put, V::I2};
    static constexpr platform::MemberInfo KineticsMeasureDuration{6, "KineticsMeasureDuration", Put,
                                                                  V::R8};
    static constexpr platform::MemberInfo KineticsCount{7, "KineticsCount", Put, V::I4};
    static constexpr platform::MemberInfo KineticsType{8, "KineticsType", Put, V::I4};
    static constexpr platform::MemberInfo BaseLineCorrection{9, "BaseLineCorrection", Put, V::I2};
    static constexpr platform::MemberInfo AutoCutPulseDensDevLevel{10, "AutoCutPulseDensDevLevel",
                                                                   Put, V::R8};
    static constexpr platform::MemberInfo AutoCutIntegrationTime{11, "AutoCutIntegrationTime", Put,
                                                                 V::R8};
    static constexpr platform::MemberInfo DetectorCount{12, "DetectorCount", Put, V::I4};
    static constexpr platform::MemberInfo AttenuatorCount{13, "AttenuatorCount", Put, V::I4};
    static constexpr platform::MemberInfo BeamSplitterCount{14, "BeamSplitterCount", Put, V::I4};
    static constexpr platform::MemberInfo CollimatorCount{15, "CollimatorCount", Put, V::I4};
    static constexpr platform::MemberInfo CarrierReferencePositionX{16, "CarrierReferencePositionX",
                                                                    Put, V::R8};
    static constexpr platform::MemberInfo CarrierReferencePositionY{17, "CarrierReferencePositionY",
                                                                    Put, V::R8};
    static constexpr platform::MemberInfo CarrierRows{18, "CarrierRows", Put, V::I4};
    static constexpr platform::MemberInfo CarrierColumns{19, "CarrierColumns", Put, V::I4};
    static constexpr platform::MemberInfo CarrierRowGap{20, "CarrierRowGap", Put, V::R8};
    static constexpr platform::MemberInfo CarrierColumnGap{21, "CarrierColumnGap", Put, V::R8};
    static constexpr platform::MemberInfo UsePosArrayInsteadOfCarrier{
        22, "UsePosArrayInsteadOfCarrier", Put, V::I2};
    static constexpr platform::MemberInfo SamplePositions{23, "SamplePositions", Put, V::Variant};
    static constexpr platform::MemberInfo SampleDistribution{24, "SampleDistribution", Put,
                                                             V::Variant};
    static constexpr platform::MemberInfo CorrelationCount{25, "CorrelationCount", Put, V::I4};
    static constexpr platform::MemberInfo StartMeasure{26, "StartMeasure", M, V::I2};
    static constexpr platform::MemberInfo StartMeasureOnePosition{
        27, "StartMeasureOnePosition", M, V::I2, {client_rows::param("Position", V::I4)}};
    static constexpr platform::MemberInfo StopMeasure{28, "StopMeasure", M, V::Empty};
    static constexpr platform::MemberInfo IsMeasureRunning{29, "IsMeasureRunning", M, V::I2};
    static constexpr platform::MemberInfo MoveToMeasurePosition{
        30, "MoveToMeasurePosition", M, V::I2, {client_rows::param("Position", V::I4)}};
    static constexpr platform::MemberInfo IsStageOrFocusBusy{31, "IsStageOrFocusBusy", M, V::I2};
    static constexpr platform::MemberInfo EnableCountRateDetection{
        32,
        "EnableCountRateDetection",
        M,
        V::I2,
        {client_rows::param("Channel", V::I4), client_rows::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo GetAverageCountRate{
        34, "GetAverageCountRate", M, V::R8, {client_rows::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo SetCountRateBuffer{
        35,
        "SetCountRateBuffer",
        M,
        V::I2,
        {client_rows::param("Channels", V::I4), client_rows::param("Positions", V::I4),
         client_rows::param("RepeatCount", V::I4), client_rows::param("Size", V::I4),
         client_rows::param("Time", V::Bstr), client_rows::param("CountRate", V::Bstr),
         client_rows::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo SetCountRateHistogramBuffer{
        36,
        "SetCountRateHistogramBuffer",
        M,
        V::I2,
        {client_rows::param("Channels", V::I4), client_rows::param("Positions", V::I4),
         client_rows::param("RepeatCount", V::I4), client_rows::param("Size", V::I4),
         client_rows::param("TimeDiff", V::Bstr), client_rows::param("Frequency", V::Bstr),
         client_rows::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo SetPulseDensityHistogramBuffer{
        37,
        "SetPulseDensityHistogramBuffer",
        M,
        V::I2,
        {client_rows::param("Channels", V::I4), client_rows::param("Positions", V::I4),
         client_rows::param("RepeatCount", V::I4), client_rows::param("Size", V::I4),
         client_rows::param("TimeDiff", V::Bstr), client_rows::param("Frequency", V::Bstr),
         client_rows::param("Usage", V::Bstr)}};
    static constexpr platform::MemberInfo GetCorrelationBufferSize{38, "GetCorrelationBufferSize",
                                                                   M, V::I4};
    static constexpr platform::MemberInfo SetCorrelationBuffer{
        39,
        "SetCorrelationBuffer",
        M,
        V::I2,
        {client_rows::param("Channels", V::I4), client_rows::param("Positions", V::I4),
         client_rows::param("RepeatCount", V::I4), client_rows::param("Size", V::I4),
         client_rows::param("FilenameTime", V::Bstr), client_rows::param("FilenameCurve", V::Bstr),
         client_rows::param("FilenameUsage", V::Bstr)}};
    static constexpr platform::MemberInfo GetMeasureProgress{
        41,
        "GetMeasureProgress",
        M,
        V::R8,
        {client_rows::outParam("Position", V::I4), client_rows::outParam("Wiederholung", V::I4)}};
    static constexpr platform::MemberInfo ActualizeBuffers{42, "ActualizeBuffers", M, V::I2};
    static constexpr platform::MemberInfo StartPinholeAdjust{
        43,
        "StartPinholeAdjust",
        M,
        V::I2,
        {client_rows::param("Channel", V::I4), client_rows::param("Axis", V::Bstr),
         client_rows::param("Diameter", V::R8), client_rows::param("StartPosition", V::R8),
         client_rows::param("Step", V::R8), client_rows::param("NumberPositions", V::I4)}};
    static constexpr platform::MemberInfo IsPinholeAdjustRunning{44, "IsPinholeAdjustRunning", M,
                                                                 V::I2};
    static constexpr platform::MemberInfo GetPinholeAdjustProgress{45, "GetPinholeAdjustProgress",
                                                                   M, V::I4};
    static constexpr platform::MemberInfo GetPinholeAdjustData{46, "GetPinholeAdjustData", M,
                                                               V::Variant};
    static constexpr platform::MemberInfo DetectorPinholeName{
        47, "DetectorPinholeName", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholeDiameter{
        48, "DetectorPinholeDiameter", Both, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionX{
        49, "DetectorPinholePositionX", Both, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionY{
        50, "DetectorPinholePositionY", Both, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorPinholePositionZ{
        51, "DetectorPinholePositionZ", Both, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorFilterSet{
        52, "DetectorFilterSet", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo DetectorFilterName{
        53, "DetectorFilterName", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorWavelength{
        54, "AttenuatorWavelength", Put, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorRelativePower{
        55, "AttenuatorRelativePower", Put, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo AttenuatorAqcuire{
        56, "AttenuatorAqcuire", Put, V::I2, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterFilterSet{
        57, "BeamSplitterFilterSet", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo BeamSplitterFilter{
        58, "BeamSplitterFilter", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CollimatorName{
        59, "CollimatorName", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CollimatorPosition{
        60, "CollimatorPosition", Put, V::I4, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo CorrelationChannelA{
        61, "CorrelationChannelA", Put, V::I4, {client_rows::param("CorrelationIndex", V::I4)}};
    static constexpr platform::MemberInfo CorrelationChannelB{
        62, "CorrelationChannelB", Put, V::I4, {client_rows::param("CorrelationIndex", V::I4)}};
    static constexpr platform::MemberInfo IsStageInitialized{63, "IsStageInitialized", M, V::I2};
    static constexpr platform::MemberInfo IsFocusInitialized{64, "IsFocusInitialized", M, V::I2};
    static constexpr platform::MemberInfo StartInitializeStage{65, "StartInitializeStage", M,
                                                               V::I2};
    static constexpr platform::MemberInfo StartInitializeFocus{66, "StartInitializeFocus", M,
                                                               V::I2};
    static constexpr platform::MemberInfo AbortInitializeStage{67, "AbortInitializeStage", M,
                                                               V::Empty};
    static constexpr platform::MemberInfo AbortInitializeFocus{68, "AbortInitializeFocus", M,
                                                               V::Empty};
    static constexpr platform::MemberInfo SetCountRateAverageTime{
        69, "SetCountRateAverageTime", M, V::Empty, {client_rows::param("Time", V::R8)}};
    static constexpr platform::MemberInfo GetCurrentStagePosition{
        70,
        "GetCurrentStagePosition",
        M,
        V::I2,
        {client_rows::outParam("PositionX", V::R8), client_rows::outParam("PositionY", V::R8)}};
    static constexpr platform::MemberInfo MoveStageToPosition{
        71,
        "MoveStageToPosition",
        M,
        V::I2,
        {client_rows::param("PositionX", V::R8), client_rows::param("PositionY", V::R8)}};
    static constexpr platform::MemberInfo UnlockStageDrives{
        72, "UnlockStageDrives", M, V::I2, {client_rows::param("Unlock", V::I2)}};
    static constexpr platform::MemberInfo IsStageBusy{73, "IsStageBusy", M, V::I2};
    static constexpr platform::MemberInfo GetCurrentFocusPosition{
        74, "GetCurrentFocusPosition", M, V::I2, {client_rows::outParam("PositionZ", V::R8)}};
    static constexpr platform::MemberInfo MoveFocusToPosition{
        75, "MoveFocusToPosition", M, V::I2, {client_rows::param("PositionZ", V::R8)}};
    static constexpr platform::MemberInfo IsFocusBusy{76, "IsFocusBusy", M, V::I2};
    static constexpr platform::MemberInfo SwitchCameraMirror{
        77, "SwitchCameraMirror", M, V::I2, {client_rows::param("CameraPosition", V::I2)}};
    static constexpr platform::MemberInfo GetMeasureState{78, "GetMeasureState", M, V::I4};
    static constexpr platform::MemberInfo DisableLighting{
        79, "DisableLighting", M, V::I2, {client_rows::param("Disable", V::I2)}};
    static constexpr platform::MemberInfo ChannelFilterSetCount{80, "ChannelFilterSetCount", Put,
                                                                V::I4};
    static constexpr platform::MemberInfo ChannelFilterSet{
        81, "ChannelFilterSet", Put, V::Bstr, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo EnableCorrelationDisplay{
        82,
        "EnableCorrelationDisplay",
        M,
        V::I2,
        {client_rows::param("Channel", V::I4), client_rows::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo EnableCountsPerMoleculeDisplay{
        83,
        "EnableCountsPerMoleculeDisplay",
        M,
        V::I2,
        {client_rows::param("Channel", V::I4), client_rows::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo EnableCrossCorrelationDisplay{
        84,
        "EnableCrossCorrelationDisplay",
        M,
        V::I2,
        {client_rows::param("ChannelA", V::I4), client_rows::param("ChannelB", V::I4),
         client_rows::param("Enable", V::I2)}};
    static constexpr platform::MemberInfo GetAverageCorrelation{
        85, "GetAverageCorrelation", M, V::R8, {client_rows::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo GetAverageCountsPerMolecule{
        86, "GetAverageCountsPerMolecule", M, V::R8, {client_rows::param("Channel", V::I4)}};
    static constexpr platform::MemberInfo GetAverageCrossCorrelation{
        87,
        "GetAverageCrossCorrelation",
        M,
        V::R8,
        {client_rows::param("ChannelA", V::I4), client_rows::param("ChannelB", V::I4)}};
    static constexpr platform::MemberInfo MoveDuringMeasure{
        88,
        "MoveDuringMeasure",
        M,
        V::Empty,
        {client_rows::param("Move", V::I2), client_rows::param("SpeedIndex", V::I4),
         client_rows::param("MoveDistance", V::R8), client_rows::param("MoveY", V::I2)}};
    static constexpr platform::MemberInfo SetRawDataSaveParams{
        89,
        "SetRawDataSaveParams",
        M,
        V::Empty,
        {client_rows::param("Files", V::I4), client_rows::param("BaseFileName", V::Bstr),
         client_rows::param("Directory", V::Bstr)}};
    static constexpr platform::MemberInfo GetStageSpeed{
        90, "GetStageSpeed", M, V::R8, {client_rows::param("Index", V::I4)}};
    static constexpr platform::MemberInfo StartZScan{
        91,
        "StartZScan",
        M,
        V::I2,
        {client_rows::param("slChannel", V::I4), client_rows::param("NumberPositions", V::I4),
         client_rows::param("StartPosition", V::R8), client_rows::param("EndPosition", V::R8)}};
    static constexpr platform::MemberInfo IsZScanRunning{92, "IsZScanRunning", M, V::I2};
    static constexpr platform::MemberInfo GetZScanProgress{93, "GetZScanProgress", M, V::I4};
    static constexpr platform::MemberInfo GetZScanData{94, "GetZScanData", M, V::Variant};
    static constexpr platform::MemberInfo IsHardwareOk{97, "IsHardwareOk", M, V::I2};
    static constexpr platform::MemberInfo FocusToWorkPosition{98, "FocusToWorkPosition", M, V::I2};
    static constexpr platform::MemberInfo FocusToLoadPosition{99, "FocusToLoadPosition", M, V::I2};
    static constexpr platform::MemberInfo GetTimeLeft{100, "GetTimeLeft", M, V::R8};
    static constexpr platform::MemberInfo SetCollimatorDefaultPosition{
        101,
        "SetCollimatorDefaultPosition",
        M,
        V::I2,
        {client_rows::param("Name", V::Bstr), client_rows::param("Value", V::I4)}};
    static constexpr platform::MemberInfo GetCollimatorDefaultPosition{
        102, "GetCollimatorDefaultPosition", M, V::I4, {client_rows::param("Name", V::Bstr)}};
    static constexpr platform::MemberInfo GetSystemState{104, "GetSystemState", M, V::I4};
    static constexpr platform::MemberInfo SetCalibrationOffset{
        105,
        "SetCalibrationOffset",
        M,
        V::I2,
        {client_rows::param("OffsetX", V::R8), client_rows::param("OffsetY", V::R8),
         client_rows::param("OffsetZ", V::R8)}};
    static constexpr platform::MemberInfo GetCalibrationOffset{
        106,
        "GetCalibrationOffset",
        M,
        V::I2,
        {client_rows::outParam("OffsetX", V::R8), client_rows::outParam("OffsetY", V::R8),
         client_rows::outParam("OffsetZ", V::R8)}};

    static constexpr std::array<const platform::MemberInfo*, 101> kRows{
        &WorkingDirection,
        &BleachTime,
        &MeasureTime,
        &MeasureRepeatCount,
        &Kinetics,
        &KineticsMeasureDuration,
        &KineticsCount,
        &KineticsType,
        &BaseLineCorrection,
        &AutoCutPulseDensDevLevel,
        &AutoCutIntegrationTime,
        &DetectorCount,
        &AttenuatorCount,
        &BeamSplitterCount,
        &CollimatorCount,
        &CarrierReferencePositionX,
        &CarrierReferencePositionY,
        &CarrierRows,
        &CarrierColumns,
        &CarrierRowGap,
        &CarrierColumnGap,
        &UsePosArrayInsteadOfCarrier,
        &SamplePositions,
        &SampleDistribution,
        &CorrelationCount,
        &StartMeasure,
        &StartMeasureOnePosition,
        &StopMeasure,
        &IsMeasureRunning,
        &MoveToMeasurePosition,
        &IsStageOrFocusBusy,
        &EnableCountRateDetection,
        &GetAverageCountRate,
        &SetCountRateBuffer,
        &SetCountRateHistogramBuffer,
        &SetPulseDensityHistogramBuffer,
        &GetCorrelationBufferSize,
        &SetCorrelationBuffer,
        &GetMeasureProgress,
        &ActualizeBuffers,
        &StartPinholeAdjust,
        &IsPinholeAdjustRunning,
        &GetPinholeAdjustProgress,
        &GetPinholeAdjustData,
        &DetectorPinholeName,
        &DetectorPinholeDiameter,
        &DetectorPinholePositionX,
        &DetectorPinholePositionY,
        &DetectorPinholePositionZ,
        &DetectorFilterSet,
        &DetectorFilterName,
        &AttenuatorWavelength,
        &AttenuatorRelativePower,
        &AttenuatorAqcuire,
        &BeamSplitterFilterSet,
        &BeamSplitterFilter,
        &CollimatorName,
        &CollimatorPosition,
        &CorrelationChannelA,
        &CorrelationChannelB,
        &IsStageInitialized,
        &IsFocusInitialized,
        &StartInitializeStage,
        &StartInitializeFocus,
        &AbortInitializeStage,
        &AbortInitializeFocus,
        &SetCountRateAverageTime,
        &GetCurrentStagePosition,
        &MoveStageToPosition,
        &UnlockStageDrives,
        &IsStageBusy,
        &GetCurrentFocusPosition,
        &MoveFocusToPosition,
        &IsFocusBusy,
        &SwitchCameraMirror,
        &GetMeasureState,
        &DisableLighting,
        &ChannelFilterSetCount,
        &ChannelFilterSet,
        &EnableCorrelationDisplay,
        &EnableCountsPerMoleculeDisplay,
        &EnableCrossCorrelationDisplay,
        &GetAverageCorrelation,
        &GetAverageCountsPerMolecule,
        &GetAverageCrossCorrelation,
        &MoveDuringMeasure,
        &SetRawDataSaveParams,
        &GetStageSpeed,
        &StartZScan,
        &IsZScanRunning,
        &GetZScanProgress,
        &GetZScanData,
        &IsHardwareOk,
        &FocusToWorkPosition,
        &FocusToLoadPosition,
        &GetTimeLeft,
        &SetCollimatorDefaultPosition,
        &GetCollimatorDefaultPosition,
        &GetSystemState,
        &SetCalibrationOffset,
        &GetCalibrationOffset};
};

} // namespace ostra
