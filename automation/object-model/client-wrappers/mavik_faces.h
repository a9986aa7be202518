// The faces of the hardware control program's objects as this server calls them: for each
// interface, its name and the rows called on it, every one the program's own published row.
#pragma once

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/aom_driver_interface.h>
#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/integrator_interface.h>
#include <hardware-control/interface/lamp_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scanner_interface.h>
#include <hardware-control/interface/servo_interface.h>
#include <hardware-control/interface/shutter_interface.h>
#include <hardware-control/interface/stage_interface.h>
#include <hardware-control/interface/system_info_interface.h>

#include <automation/object-model/client-wrappers/client_face.h>

#include <array>

namespace kyr7vba {

// Gives each hardware interface a type without state that pairs the interface name with a
// compile-time array of row pointers. Such a type serves as a template argument:
// CDispatchDriver<MavikFace> wraps the top object, and Step through pHardwareObjects yields a
// HardwareFace driver, whose p rows name the device objects. Rows shared between device families
// come from FamilyCommonRows, instantiated with the family's own ids, and the rest come from the
// interface's own struct. kMavikFaces at the end gathers the faces by name, so a new face needs an
// entry there as well.
struct AOMDriverFace {
    // A plain string that nothing ties to the rows at compile time. kMavikFaces uses it to label
    // them, so name and rows have to be changed together.
    static constexpr const char* kName = "IAOMDriver";
    // The size is written by hand and has to follow the list. Too small a number does not compile;
    // too large a one compiles and leaves null pointers at the end for code that walks the rows.
    // Here 3 own rows, 7 common ones and 8 more own ones make 18.
    static constexpr std::array<const platform::MemberInfo*, 18> kRows{
        &mavik::IAOMDriver::LaserWavelength,
        &mavik::IAOMDriver::DriverFrequency,
        &mavik::IAOMDriver::DriverPower,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::strName,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::strSummary,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kAOMDriverIds>::bRebootAll,
        &mavik::IAOMDriver::bStore,
        &mavik::IAOMDriver::lMaxPower,
        &mavik::IAOMDriver::lMinPower,
        &mavik::IAOMDriver::dMinFrequency,
        &mavik::IAOMDriver::dMaxFrequency,
        &mavik::IAOMDriver::lMinimumLaserWavelength,
        &mavik::IAOMDriver::lMaximumLaserWavelength,
        &mavik::IAOMDriver::CalculateFrqFromWavelength};
};

// Two own rows, dGain and dOffset, and six common ones. The ids constant picks the family, and
// rows of all families have the same pointer type, so a line copied from another face with its old
// ids would compile and list the wrong family's row.
struct AmplifierFace {
    static constexpr const char* kName = "IAmplifier";
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &mavik::IAmplifier::dGain,
        &mavik::IAmplifier::dOffset,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::strName,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kAmplifierIds>::strSummary};
};

// One own row, lValue, and the same six common rows as in AmplifierFace, here for kCollimatorIds.
// The interface is spelled ICollim and the ids constant Collimator, so a text search for one does
// not find the other.
struct CollimFace {
    static constexpr const char* kName = "ICollim";
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &mavik::ICollim::lValue,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::strName,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kCollimatorIds>::strSummary};
};

// Takes only lCount and pItem from the common rows; bExists, strName, strStatus and strSummary are
// not part of this face. Declaring one of them means adding the row with kDspIds and raising the
// size from 7 to 8.
struct DspFace {
    static constexpr const char* kName = "IDsp";
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &mavik::FamilyCommonRows<mavik::kDspIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kDspIds>::pItem,
        &mavik::IDsp::lTriggerInCount,
        &mavik::IDsp::lTriggerOutCount,
        &mavik::IDsp::TriggerName,
        &mavik::IDsp::SetPhase,
        &mavik::IDsp::GetPhase};
};

// Covers a single filter and not a family, so all rows are IFilter's own and there is no lCount,
// bExists or pItem. The rows for the set as a whole are in FiltersetsFace, where pFilterByPosition
// names one filter.
struct FilterFace {
    static constexpr const char* kName = "IFilter";
    // The list runs two rows to a line, so four lines hold 7 rows. Count entries and not lines
    // when changing the size.
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &mavik::IFilter::strName,           &mavik::IFilter::strSummary,
        &mavik::IFilter::lCenterWavelength, &mavik::IFilter::lLowerWavelength,
        &mavik::IFilter::lUpperWavelength,  &mavik::IFilter::dTransmission,
        &mavik::IFilter::lPosition};
};

// Eight common rows and eight own ones make 16. Two of them are easily confused: bExists is the
// common row of the family, while bExistsFilter is IFiltersets' own. This is also the one face
// here that takes lGetLastErrorCode.
struct FiltersetsFace {
    static constexpr const char* kName = "IFiltersets";
    // The set and read rows pair up by name: bSetByPosition with lGetPosition, and bSetByFilterID
    // with strGetCurrentFilterID. A change to one way of selecting usually concerns both rows of
    // its pair.
    static constexpr std::array<const platform::MemberInfo*, 16> kRows{
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::bRebootAll,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::lGetLastErrorCode,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::strName,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kFiltersetsIds>::strSummary,
        &mavik::IFiltersets::lGetPosition,
        &mavik::IFiltersets::bSetByPosition,
        &mavik::IFiltersets::bSetByFilterID,
        &mavik::IFiltersets::strGetCurrentFilterID,
        &mavik::IFiltersets::bExistsFilter,
        &mavik::IFiltersets::pFilterByPosition,
        &mavik::IFiltersets::lKind,
        &mavik::IFiltersets::bIsManualChangeable};
};

// Only five common rows are taken, without strName; eight own rows bring the total to 13.
// HighResFocFace and StageFace take the same five, each with its own ids constant.
struct FocusFace {
    static constexpr const char* kName = "IFocus";
    // IStage has rows named Zero and bSwitchOnManual too. The qualifier alone decides which
    // interface's row is listed, and the wrong one would still compile.
    static constexpr std::array<const platform::MemberInfo*, 13> kRows{
        &mavik::IFocus::dPosition,
        &mavik::IFocus::dRefractionCorrection,
        &mavik::IFocus::bSwitchOnManual,
        &mavik::IFocus::bConnectZdrToFocus,
        &mavik::FamilyCommonRows<mavik::kFocusIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kFocusIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kFocusIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kFocusIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kFocusIds>::strSummary,
        &mavik::IFocus::GoToWorkPosition,
        &mavik::IFocus::MoveToPositionCorr,
        &mavik::IFocus::Zero,
        &mavik::IFocus::dMinStackStep};
};

// The second link of the chain, reached from MavikFace through pHardwareObjects. The first 20 rows
// begin with p, and each has a matching face in this header, such as StageFace for pStage. The
// last three, which begin with b, concern the hardware object itself.
struct HardwareFace {
    static constexpr const char* kName = "IHardware";
    // Row and face names do not always agree: pCollimators goes with CollimFace,
    // pObjectiveRevolvers with ObjRevFace and pDsps with DspFace. Step takes the face and the row
    // as separate template arguments, so the caller has to name a pair that belongs together.
    static constexpr std::array<const platform::MemberInfo*, 23> kRows{
        &mavik::IHardware::pFilterSets,
        &mavik::IHardware::pObjectiveRevolvers,
        &mavik::IHardware::pCollimators,
        &mavik::IHardware::pDsps,
        &mavik::IHardware::pPinholes,
        &mavik::IHardware::pServos,
        &mavik::IHardware::pFocus,
        &mavik::IHardware::pStage,
        &mavik::IHardware::pPhotoDetectors,
        &mavik::IHardware::pShutters,
        &mavik::IHardware::pScanController,
        &mavik::IHardware::pLasers,
        &mavik::IHardware::pLaserLines,
        &mavik::IHardware::pIntegrators,
        &mavik::IHardware::pScanner,
        &mavik::IHardware::pAmplifiers,
        &mavik::IHardware::pLamps,
        &mavik::IHardware::pSystemInfo,
        &mavik::IHardware::pHighResFoc,
        &mavik::IHardware::pAOMDrivers,
        &mavik::IHardware::bGetSystemState,
        &mavik::IHardware::bSetSystemState,
        &mavik::IHardware::bIsAnyHardwareBusy};
};

// The common rows use kFineZIds, although the interface and the HardwareFace row are both named
// HighResFoc. Someone looking for the family's ids has to search for FineZ. Three own rows, five
// common ones and eleven more own ones make 19.
struct HighResFocFace {
    static constexpr const char* kName = "IHighResFoc";
    // dPosition and dCalibrate each have a dMax and a dMin row. dMaxRange has no dMin counterpart,
    // and dStep and dZdrStep are two separate rows.
    static constexpr std::array<const platform::MemberInfo*, 19> kRows{
        &mavik::IHighResFoc::dCalibrate,
        &mavik::IHighResFoc::dStep,
        &mavik::IHighResFoc::dPosition,
        &mavik::FamilyCommonRows<mavik::kFineZIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kFineZIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kFineZIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kFineZIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kFineZIds>::strSummary,
        &mavik::IHighResFoc::SetPriorityPosition,
        &mavik::IHighResFoc::SetCloseCondition,
        &mavik::IHighResFoc::dZdrStep,
        &mavik::IHighResFoc::dMaxPosition,
        &mavik::IHighResFoc::dMinPosition,
        &mavik::IHighResFoc::dMaxCalibrate,
        &mavik::IHighResFoc::dMinCalibrate,
        &mavik::IHighResFoc::bIsManuellCalibratable,
        &mavik::IHighResFoc::bIsZSectEnable,
        &mavik::IHighResFoc::Leveling,
        &mavik::IHighResFoc::dMaxRange};
};

// The one face in this header made of common rows alone; no row of IIntegrator itself is listed.
// What it describes therefore hangs entirely on kIntegratorIds, and all six lines have to name
// that same constant.
struct IntegratorFace {
    static constexpr const char* kName = "IIntegrator";
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::strName,
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kIntegratorIds>::strSummary};
};

// Five own rows, six common ones and four limits make 15. The limits form two pairs, one ending in
// Out and one ending in In, beside a single dVoltage row. This header does not say which pair
// bounds dVoltage, so find that out before checking a value against either.
struct LampFace {
    static constexpr const char* kName = "ILamp";
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &mavik::ILamp::bOn,
        &mavik::ILamp::bRemote,
        &mavik::ILamp::b3200K,
        &mavik::ILamp::dIntensityPerc,
        &mavik::ILamp::dVoltage,
        &mavik::FamilyCommonRows<mavik::kLampIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kLampIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kLampIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kLampIds>::strName,
        &mavik::FamilyCommonRows<mavik::kLampIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kLampIds>::strSummary,
        &mavik::ILamp::dMaxVoltageOut,
        &mavik::ILamp::dMinVoltageOut,
        &mavik::ILamp::dMaxVoltageIn,
        &mavik::ILamp::dMinVoltageIn};
};

// Five own rows, six common ones and twelve more own ones make 23. Power appears both as a
// percentage and in mWatt, and a limit belongs with the reading in the same unit: dMinPowerPercent
// with dTotalPowerPerc, dMinPowermWatt with dTotalPowermWatt.
struct LaserFace {
    static constexpr const char* kName = "ILaser";
    // lCount is the common row of the laser family, while lLineCount is ILaser's own, so the two
    // are not interchangeable. The names also mix Perc and Percent; a row has to be spelled
    // exactly as published or the list does not compile.
    static constexpr std::array<const platform::MemberInfo*, 23> kRows{
        &mavik::ILaser::bAllLaserOffOnExit,
        &mavik::ILaser::lState,
        &mavik::ILaser::dTotalPowerPerc,
        &mavik::ILaser::dTotalPowermWatt,
        &mavik::ILaser::dPumpPowermWatt,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::strName,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kLaserIds>::strSummary,
        &mavik::ILaser::lLineCount,
        &mavik::ILaser::lWavelength,
        &mavik::ILaser::bIsPowerChangeable,
        &mavik::ILaser::dTubeCurrent,
        &mavik::ILaser::dMaximumPower,
        &mavik::ILaser::IsWavelengthChangeable,
        &mavik::ILaser::dMinPowerPercent,
        &mavik::ILaser::dMinPowermWatt,
        &mavik::ILaser::dBandWidth,
        &mavik::ILaser::dMinPumpPowermWatt,
        &mavik::ILaser::dMaxPumpPowermWatt,
        &mavik::ILaser::dActualPumpPowermWatt};
};

// lCount and bExists are ILaserLines' own rows here and do not come from FamilyCommonRows. There
// is no pItem, so this face offers no way to step to a single line as an object. Reading and
// setting a channel's power are two rows, dGetChannelPowerPerc and bSetChannelPowerPerc, where
// LaserFace has one dTotalPowerPerc.
struct LaserLinesFace {
    static constexpr const char* kName = "ILaserLines";
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &mavik::ILaserLines::lCount,
        &mavik::ILaserLines::bLineInfo,
        &mavik::ILaserLines::bExists,
        &mavik::ILaserLines::bChannelOn,
        &mavik::ILaserLines::dGetChannelPowerPerc,
        &mavik::ILaserLines::bSetChannelPowerPerc,
        &mavik::ILaserLines::bIsLaserOn,
        &mavik::ILaserLines::lGetAttenuatorType};
};

// The start of the chain, and the smallest face here. Its driver is built straight from an object,
// as in CDispatchDriver<MavikFace> mavik(document); bBootAll is then called on it, and
// pHardwareObjects is the step to HardwareFace.
struct MavikFace {
    static constexpr const char* kName = "IMavik";
    // Callers name a row and not its index, as Call<mavik::IMavik::bBootAll> shows, so the order
    // within a list does not matter to them. It matters only to code that reads the array by
    // position.
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{
        &mavik::IMavik::pHardwareObjects, &mavik::IMavik::bBootAll};
};

// The common rows are split: four stand at the start and bExists comes last, after the ten own
// rows, which makes 15. Look at the end before adding a common row, because a duplicate would
// compile. The restart row is bReboot, where AOMDriverFace and FiltersetsFace take bRebootAll.
struct ObjRevFace {
    static constexpr const char* kName = "IObjRev";
    // There are three set rows, by position, by objective id and by magnification. The first two
    // have read rows, lGetPosition and strGetCurrentObjectiveID. Magnification has none here; it
    // is a row of the objective, dMagnification in ObjectiveFace.
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &mavik::FamilyCommonRows<mavik::kObjRevIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kObjRevIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kObjRevIds>::strSummary,
        &mavik::FamilyCommonRows<mavik::kObjRevIds>::bReboot,
        &mavik::IObjRev::lPositionCount,
        &mavik::IObjRev::lGetPosition,
        &mavik::IObjRev::bSetByPosition,
        &mavik::IObjRev::bSetByObjectiveID,
        &mavik::IObjRev::bSetByMagnification,
        &mavik::IObjRev::strGetCurrentObjectiveID,
        &mavik::IObjRev::bExistsObjective,
        &mavik::IObjRev::pObjectiveByPosition,
        &mavik::IObjRev::pCurrentObjective,
        &mavik::IObjRev::lKind,
        &mavik::FamilyCommonRows<mavik::kObjRevIds>::bExists};
};

// Covers one objective, the counterpart of pObjectiveByPosition and pCurrentObjective in
// ObjRevFace. All six rows are IObjective's own, since a single objective is not a family with a
// count and items.
struct ObjectiveFace {
    static constexpr const char* kName = "IObjective";
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &mavik::IObjective::strName,        &mavik::IObjective::strSummary,
        &mavik::IObjective::dMagnification, &mavik::IObjective::dAperture,
        &mavik::IObjective::lPosition,      &mavik::IObjective::dFreeWorkingDistance};
};

// Three own rows, six common ones and two limits make 11. The limits concern dVoltage only; dGain
// has no minimum or maximum row in this face, so a caller cannot ask for its range here.
struct PhotoDetectorFace {
    static constexpr const char* kName = "IPhotoDetector";
    static constexpr std::array<const platform::MemberInfo*, 11> kRows{
        &mavik::IPhotoDetector::dVoltage,
        &mavik::IPhotoDetector::dGain,
        &mavik::IPhotoDetector::bOn,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::strName,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::strSummary,
        &mavik::IPhotoDetector::dMinVoltage,
        &mavik::IPhotoDetector::dMaxVoltage};
};

// strName is IPinhole's own row, whereas the other device faces with a strName take it from
// FamilyCommonRows. Making it look like its neighbours would compile but list a different row.
// With strStatus left out, four common rows and eleven own ones make 15.
struct PinholeFace {
    static constexpr const char* kName = "IPinhole";
    // lValue and dDiameter each have limits of their own, told apart by the first letter:
    // lMinValue and lMaxValue for the one, dMinDiameter and dMaxDiameter for the other.
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &mavik::IPinhole::lValue,
        &mavik::IPinhole::dDiameter,
        &mavik::FamilyCommonRows<mavik::kPinholeIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kPinholeIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kPinholeIds>::pItem,
        &mavik::IPinhole::strName,
        &mavik::FamilyCommonRows<mavik::kPinholeIds>::strSummary,
        &mavik::IPinhole::lMaxValue,
        &mavik::IPinhole::lMinValue,
        &mavik::IPinhole::dMaxDiameter,
        &mavik::IPinhole::dMinDiameter,
        &mavik::IPinhole::bMoveToStoredPosition,
        &mavik::IPinhole::bStoreCurrentPosition,
        &mavik::IPinhole::dAiryUnits,
        &mavik::IPinhole::dZResolution};
};

// All 21 rows are IScanController's own, with no count, existence or item row. Among the faces
// that HardwareFace leads to, only LaserLinesFace and SystemInfoFace also do without common rows.
struct ScanControllerFace {
    static constexpr const char* kName = "IScanController";
    // State is spread over several rows: IsScanning, IsBleaching, ArePinholesAdjusted and
    // GetScanState are separate calls, so answers read one after another need not describe the
    // same moment.
    static constexpr std::array<const platform::MemberInfo*, 21> kRows{
        &mavik::IScanController::GetScanfieldHeightZoom1,
        &mavik::IScanController::GetScanfieldWidthZoom1,
        &mavik::IScanController::GetMaxScanfieldHeight,
        &mavik::IScanController::GetMaxScanfieldWidth,
        &mavik::IScanController::CalculateSampleObservationTime,
        &mavik::IScanController::ScanSpeed,
        &mavik::IScanController::TotalTimePerFrame,
        &mavik::IScanController::RebootDsp,
        &mavik::IScanController::Halt,
        &mavik::IScanController::IsScanning,
        &mavik::IScanController::IsBleaching,
        &mavik::IScanController::ArePinholesAdjusted,
        &mavik::IScanController::GetScanState,
        &mavik::IScanController::Finish,
        &mavik::IScanController::SendTriggerOut,
        &mavik::IScanController::EnableTriggerInEvent,
        &mavik::IScanController::AutoDdsCorrection,
        &mavik::IScanController::StartReadBack,
        &mavik::IScanController::GetReadBackVector,
        &mavik::IScanController::GetSamplesPerLineIncludingDeads,
        &mavik::IScanController::GetSpecialScanMode};
};

// Only lCount, bExists and pItem come from the common rows; the name, status and summary rows are
// left out. WriteSpecialCalibrationFreq and WriteSpecialCalibrationFreq2DSP differ only in their
// ending but are separate rows, and the read row has no such second form.
struct ScannerFace {
    static constexpr const char* kName = "IScanner";
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &mavik::FamilyCommonRows<mavik::kScannerIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kScannerIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kScannerIds>::pItem,
        &mavik::IScanner::ReadSpecialCalibrationFreq,
        &mavik::IScanner::WriteSpecialCalibrationFreq,
        &mavik::IScanner::WriteSpecialCalibrationFreq2DSP,
        &mavik::IScanner::ReadCalibrationTable};
};

// Two own rows, six common ones and five more own ones make 13. As in PinholeFace there are two
// sets of limits, lMinValue and lMaxValue for lValue, dMinPosition and dMaxPosition for dPosition,
// but here the minimum is listed first.
struct ServoFace {
    static constexpr const char* kName = "IServo";
    static constexpr std::array<const platform::MemberInfo*, 13> kRows{
        &mavik::IServo::lValue,
        &mavik::IServo::dPosition,
        &mavik::FamilyCommonRows<mavik::kServoIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kServoIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kServoIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kServoIds>::strName,
        &mavik::FamilyCommonRows<mavik::kServoIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kServoIds>::strSummary,
        &mavik::IServo::lMinValue,
        &mavik::IServo::lMaxValue,
        &mavik::IServo::dMinPosition,
        &mavik::IServo::dMaxPosition,
        &mavik::IServo::bIsManualChangeable};
};

// One own row, six common ones and two flags make 9. IFiltersets and IServo also have a
// bIsManualChangeable, so the qualifier has to stay IShutter when this line is copied or moved.
struct ShutterFace {
    static constexpr const char* kName = "IShutter";
    static constexpr std::array<const platform::MemberInfo*, 9> kRows{
        &mavik::IShutter::lValue,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::strName,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kShutterIds>::strSummary,
        &mavik::IShutter::bIsMotorized,
        &mavik::IShutter::bIsManualChangeable};
};

// Two own rows, five common ones and seventeen more own ones make 24. As in FocusFace, strName is
// not among the common rows taken, so a stage's name cannot be asked for through a row listed
// here.
struct StageFace {
    static constexpr const char* kName = "IStage";
    // Adding, reading and moving to a mark each have a second row ending in Z: lAddMarkZ, GetMarkZ
    // and MoveToMarkZ. Clearing and counting do not, and neither does lAddMarkRelativ. The
    // spelling Relativ is the published one and has to be kept.
    static constexpr std::array<const platform::MemberInfo*, 24> kRows{
        &mavik::IStage::MinMarkDist,
        &mavik::IStage::lMotorSpeed,
        &mavik::FamilyCommonRows<mavik::kStageIds>::lCount,
        &mavik::FamilyCommonRows<mavik::kStageIds>::bExists,
        &mavik::FamilyCommonRows<mavik::kStageIds>::pItem,
        &mavik::FamilyCommonRows<mavik::kStageIds>::strStatus,
        &mavik::FamilyCommonRows<mavik::kStageIds>::strSummary,
        &mavik::IStage::ReadPosition,
        &mavik::IStage::MoveToPosition,
        &mavik::IStage::Zero,
        &mavik::IStage::bIsBusy,
        &mavik::IStage::ClearAllMarks,
        &mavik::IStage::ClearMark,
        &mavik::IStage::GetMark,
        &mavik::IStage::MoveToMark,
        &mavik::IStage::lMarkCount,
        &mavik::IStage::lAddMark,
        &mavik::IStage::lAddMarkRelativ,
        &mavik::IStage::lGetIndex,
        &mavik::IStage::bSwitchOnManual,
        &mavik::IStage::ZdrNull,
        &mavik::IStage::lAddMarkZ,
        &mavik::IStage::MoveToMarkZ,
        &mavik::IStage::GetMarkZ};
};

// Eight str rows and nine b rows make 17, all of them ISystemInfo's own. bIsVELTAN and
// bIsVeltanLaserModule are different rows in different capitals, and strFCSUnit stands beside
// bIsFCS, so pick a row by its full name.
struct SystemInfoFace {
    static constexpr const char* kName = "ISystemInfo";
    static constexpr std::array<const platform::MemberInfo*, 17> kRows{
        &mavik::ISystemInfo::strSystemVersion,
        &mavik::ISystemInfo::strMavikVersion,
        &mavik::ISystemInfo::strDBVersion,
        &mavik::ISystemInfo::strLaserModule,
        &mavik::ISystemInfo::strScanUnit,
        &mavik::ISystemInfo::bIsTall,
        &mavik::ISystemInfo::strFirmwareVersion,
        &mavik::ISystemInfo::strConfiguration,
        &mavik::ISystemInfo::strFCSUnit,
        &mavik::ISystemInfo::bIsFCS,
        &mavik::ISystemInfo::bIsKYR,
        &mavik::ISystemInfo::bIsFS,
        &mavik::ISystemInfo::bIsVELTAN,
        &mavik::ISystemInfo::bIsBrevanto,
        &mavik::ISystemInfo::bIsQuintelo,
        &mavik::ISystemInfo::bIsVeltanLaserModule,
        &mavik::ISystemInfo::bIsSidePort};
};

// Every face, by the name of the interface it calls.
inline constexpr ClientFace kMavikFaces[] = {
    {AOMDriverFace::kName, AOMDriverFace::kRows},
    {AmplifierFace::kName, AmplifierFace::kRows},
    {CollimFace::kName, CollimFace::kRows},
    {DspFace::kName, DspFace::kRows},
    {FilterFace::kName, FilterFace::kRows},
    {FiltersetsFace::kName, FiltersetsFace::kRows},
    {FocusFace::kName, FocusFace::kRows},
    {HardwareFace::kName, HardwareFace::kRows},
    {HighResFocFace::kName, HighResFocFace::kRows},
    {IntegratorFace::kName, IntegratorFace::kRows},
    {LampFace::kName, LampFace::kRows},
    {LaserFace::kName, LaserFace::kRows},
    {LaserLinesFace::kName, LaserLinesFace::kRows},
    {MavikFace::kName, MavikFace::kRows},
    {ObjRevFace::kName, ObjRevFace::kRows},
    {ObjectiveFace::kName, ObjectiveFace::kRows},
    {PhotoDetectorFace::kName, PhotoDetectorFace::kRows},
    {PinholeFace::kName, PinholeFace::kRows},
    {ScanControllerFace::kName, ScanControllerFace::kRows},
    {ScannerFace::kName, ScannerFace::kRows},
    {ServoFace::kName, ServoFace::kRows},
    {ShutterFace::kName, ShutterFace::kRows},
    {StageFace::kName, StageFace::kRows},
    {SystemInfoFace::kName, SystemInfoFace::kRows},
};

} // namespace kyr7vba
