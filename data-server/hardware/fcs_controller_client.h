// IFcsController as the data server's correlation control calls it: the 101 members it uses of
// the table the hardware control program serves, so that DISPIDs and types cannot drift apart.
// The set-up values are only written (property put, indexed ones with the index first), so
// their rows answer the put alone; the pinhole diameter and positions are read back as well.
#pragma once

#include <data-server/hardware/used_row.h>

#include <hardware-control/interface/fcs_controller_interface.h>

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

// Narrows the published member table to what this client uses, without restating an id or a type.
// The put-only members are declared again under their own names, each made from the published row,
// and so hide the inherited ones; members used as published are simply inherited. kRows then
// gathers both kinds through unqualified names, so name lookup decides which row goes in.
// Everything is constexpr, which makes a renamed or removed published member a compile error here
// rather than a failed call at run time.
struct IFcsController : mavik::IFcsController {
    using Published = mavik::IFcsController;
    using Row = platform::MemberInfo;
    // The qualification is needed in each of these rows: the new member is already in scope in its
    // own initialiser, so an unqualified name would refer to the row being defined instead of the
    // published one. For a further put-only member, add a row of this form and its address in
    // kRows.
    static constexpr Row WorkingDirection = WriteOnly(Published::WorkingDirection);
    static constexpr Row BleachTime = WriteOnly(Published::BleachTime);
    static constexpr Row MeasureTime = WriteOnly(Published::MeasureTime);
    static constexpr Row MeasureRepeatCount = WriteOnly(Published::MeasureRepeatCount);
    static constexpr Row Kinetics = WriteOnly(Published::Kinetics);
    static constexpr Row KineticsMeasureDuration = WriteOnly(Published::KineticsMeasureDuration);
    static constexpr Row KineticsCount = WriteOnly(Published::KineticsCount);
    static constexpr Row KineticsType = WriteOnly(Published::KineticsType);
    static constexpr Row BaseLineCorrection = WriteOnly(Published::BaseLineCorrection);
    static constexpr Row AutoCutPulseDensDevLevel = WriteOnly(Published::AutoCutPulseDensDevLevel);
    static constexpr Row AutoCutIntegrationTime = WriteOnly(Published::AutoCutIntegrationTime);
    static constexpr Row DetectorCount = WriteOnly(Published::DetectorCount);
    static constexpr Row AttenuatorCount = WriteOnly(Published::AttenuatorCount);
    static constexpr Row BeamSplitterCount = WriteOnly(Published::BeamSplitterCount);
    static constexpr Row CollimatorCount = WriteOnly(Published::CollimatorCount);
    static constexpr Row CarrierReferencePositionX =
        WriteOnly(Published::CarrierReferencePositionX);
    static constexpr Row CarrierReferencePositionY =
        WriteOnly(Published::CarrierReferencePositionY);
    static constexpr Row CarrierRows = WriteOnly(Published::CarrierRows);
    static constexpr Row CarrierColumns = WriteOnly(Published::CarrierColumns);
    static constexpr Row CarrierRowGap = WriteOnly(Published::CarrierRowGap);
    static constexpr Row CarrierColumnGap = WriteOnly(Published::CarrierColumnGap);
    static constexpr Row UsePosArrayInsteadOfCarrier =
        WriteOnly(Published::UsePosArrayInsteadOfCarrier);
    static constexpr Row SamplePositions = WriteOnly(Published::SamplePositions);
    static constexpr Row SampleDistribution = WriteOnly(Published::SampleDistribution);
    static constexpr Row CorrelationCount = WriteOnly(Published::CorrelationCount);
    // Of the pinhole members only the name gets a row here. The diameter and the three positions
    // are left to the base, because a row made by WriteOnly would answer the put alone and they
    // could no longer be read.
    static constexpr Row DetectorPinholeName = WriteOnly(Published::DetectorPinholeName);
    static constexpr Row DetectorFilterSet = WriteOnly(Published::DetectorFilterSet);
    static constexpr Row DetectorFilterName = WriteOnly(Published::DetectorFilterName);
    static constexpr Row AttenuatorWavelength = WriteOnly(Published::AttenuatorWavelength);
    static constexpr Row AttenuatorRelativePower = WriteOnly(Published::AttenuatorRelativePower);
    // The spelling has to stay as it is in the published table, since the initialiser looks the
    // member up by that name.
    static constexpr Row AttenuatorAqcuire = WriteOnly(Published::AttenuatorAqcuire);
    static constexpr Row BeamSplitterFilterSet = WriteOnly(Published::BeamSplitterFilterSet);
    static constexpr Row BeamSplitterFilter = WriteOnly(Published::BeamSplitterFilter);
    static constexpr Row CollimatorName = WriteOnly(Published::CollimatorName);
    static constexpr Row CollimatorPosition = WriteOnly(Published::CollimatorPosition);
    static constexpr Row CorrelationChannelA = WriteOnly(Published::CorrelationChannelA);
    static constexpr Row CorrelationChannelB = WriteOnly(Published::CorrelationChannelB);
    // Declared last here, but placed in kRows among the later members, after DisableLighting; the
    // order of the declarations does not set the order of the table.
    static constexpr Row ChannelFilterSetCount = WriteOnly(Published::ChannelFilterSetCount);
    static constexpr Row ChannelFilterSet = WriteOnly(Published::ChannelFilterSet);

    // Of the 101 entries, 39 point to the put-only rows above and 62 to inherited ones. Change the
    // size together with the list: an entry too many does not compile, but one too few compiles
    // and leaves a null pointer at the end. Deleting one of the rows above also compiles, because
    // its name then finds the published row in the base and the member is no longer put-only. The
    // pointers stay valid throughout the program, as they refer to static members.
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
