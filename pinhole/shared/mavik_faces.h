// The faces of the hardware control program's objects as the pinhole adjustment calls them: for
// each interface its name and the rows called on it, every one the program's own published row,
// and the client driver of each interface over its face.
#pragma once

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/system_info_interface.h>

#include <platform/automation/client_face.h>
#include <platform/automation/dispatch_driver.h>

#include <array>

namespace pinhole {

struct MavikFace {
    static constexpr const char* kName = "IMavik";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{
        &mavik::IMavik::pHardwareObjects, &mavik::IMavik::lBootMode};
};

struct HardwareFace {
    static constexpr const char* kName = "IHardware";
    static constexpr std::array<const platform::MemberInfo*, 10> kRows{
        &mavik::IHardware::pFilterSets,     &mavik::IHardware::pObjectiveRevolvers,
        &mavik::IHardware::pCollimators,    &mavik::IHardware::pPinholes,
        &mavik::IHardware::pFocus,          &mavik::IHardware::pPhotoDetectors,
        &mavik::IHardware::pScanController, &mavik::IHardware::pLaserLines,
        &mavik::IHardware::pAmplifiers,     &mavik::IHardware::pSystemInfo};
};

struct ScanControllerFace {
    static constexpr const char* kName = "IScanController";
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &mavik::IScanController::Halt, &mavik::IScanController::IsScanning,
        &mavik::IScanController::CalculateSampleObservationTime};
};

struct SystemInfoFace {
    static constexpr const char* kName = "ISystemInfo";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{
        &mavik::ISystemInfo::strScanUnit, &mavik::ISystemInfo::strStand};
};

struct LaserLinesFace {
    static constexpr const char* kName = "ILaserLines";
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &mavik::ILaserLines::lCount,
        &mavik::ILaserLines::bLineInfo,
        &mavik::ILaserLines::bIsLaserOn,
        &mavik::ILaserLines::bChannelOn,
        &mavik::ILaserLines::bSetChannelPowerPerc,
        &mavik::ILaserLines::pFindLaser};
};

struct LaserFace {
    static constexpr const char* kName = "ILaser";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{
        &mavik::ILaser::dTotalPowerPerc};
};

struct FocusFace {
    static constexpr const char* kName = "IFocus";
    using Common = mavik::FamilyCommonRows<mavik::kFocusIds>;
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &Common::lCount,
        &Common::pItem,
        &mavik::IFocus::dPosition,
        &mavik::IFocus::bLimits,
        &mavik::IFocus::Zero,
        &mavik::IFocus::bIsBusy,
        &mavik::IFocus::bSwitchOnManual};
};

struct CollimFace {
    static constexpr const char* kName = "ICollim";
    using Common = mavik::FamilyCommonRows<mavik::kCollimatorIds>;
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &Common::pItem, &mavik::ICollim::lValue, &mavik::ICollim::dPosition};
};

struct ObjRevFace {
    static constexpr const char* kName = "IObjRev";
    using Common = mavik::FamilyCommonRows<mavik::kObjRevIds>;
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{
        &Common::lCount, &Common::pItem, &mavik::IObjRev::pCurrentObjective};
};

struct ObjectiveFace {
    static constexpr const char* kName = "IObjective";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{
        &mavik::IObjective::dMagnification};
};

struct PinholeFace {
    static constexpr const char* kName = "IPinhole";
    using Common = mavik::FamilyCommonRows<mavik::kPinholeIds>;
    static constexpr std::array<const platform::MemberInfo*, 12> kRows{
        &Common::lCount,
        &Common::pItem,
        &Common::strStatus,
        &mavik::IPinhole::lValue,
        &mavik::IPinhole::dDiameter,
        &mavik::IPinhole::lXPosition,
        &mavik::IPinhole::lYPosition,
        &mavik::IPinhole::lZPosition,
        &mavik::IPinhole::bMoveToStoredPosition,
        &mavik::IPinhole::bStoreCurrentPosition,
        &mavik::IPinhole::bIsBusy,
        &mavik::IPinhole::dAiryUnits};
};

struct FiltersetsFace {
    static constexpr const char* kName = "IFiltersets";
    using Common = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Common::lCount,
        &Common::pItem,
        &Common::strStatus,
        &mavik::IFiltersets::lGetPosition,
        &mavik::IFiltersets::bSetByPosition,
        &mavik::IFiltersets::bSetByFilterID,
        &mavik::IFiltersets::bExistsFilter,
        &mavik::IFiltersets::pCurrentFilter};
};

struct FilterFace {
    static constexpr const char* kName = "IFilter";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&mavik::IFilter::strName,
                                                                      &mavik::IFilter::lPosition};
};

struct PhotoDetectorFace {
    static constexpr const char* kName = "IPhotoDetector";
    using Common = mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>;
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Common::lCount,
        &Common::pItem,
        &Common::strStatus,
        &mavik::IPhotoDetector::dGain,
        &mavik::IPhotoDetector::dVoltage,
        &mavik::IPhotoDetector::bIsBusy,
        &mavik::IPhotoDetector::dMinGain,
        &mavik::IPhotoDetector::dMaxGain};
};

struct AmplifierFace {
    static constexpr const char* kName = "IAmplifier";
    using Common = mavik::FamilyCommonRows<mavik::kAmplifierIds>;
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &Common::lCount, &Common::pItem, &Common::strStatus, &mavik::IAmplifier::dGain,
        &mavik::IAmplifier::dOffset};
};

using CMavikDriver = platform::CDispatchDriver<MavikFace>;
using CHardwareDriver = platform::CDispatchDriver<HardwareFace>;
using CScanControllerDriver = platform::CDispatchDriver<ScanControllerFace>;
using CSystemInfoDriver = platform::CDispatchDriver<SystemInfoFace>;
using CLaserLinesDriver = platform::CDispatchDriver<LaserLinesFace>;
using CLaserDriver = platform::CDispatchDriver<LaserFace>;
using CFocusDriver = platform::CDispatchDriver<FocusFace>;
using CCollimDriver = platform::CDispatchDriver<CollimFace>;
using CObjRevDriver = platform::CDispatchDriver<ObjRevFace>;
using CObjectiveDriver = platform::CDispatchDriver<ObjectiveFace>;
using CPinholeDriver = platform::CDispatchDriver<PinholeFace>;
using CFiltersetsDriver = platform::CDispatchDriver<FiltersetsFace>;
using CFilterDriver = platform::CDispatchDriver<FilterFace>;
using CPhotoDetectorDriver = platform::CDispatchDriver<PhotoDetectorFace>;
using CAmplifierDriver = platform::CDispatchDriver<AmplifierFace>;

// Every face, by the name of the interface it calls.
inline constexpr platform::ClientFace kMavikFaces[] = {
    {MavikFace::kName, MavikFace::kRows},
    {HardwareFace::kName, HardwareFace::kRows},
    {ScanControllerFace::kName, ScanControllerFace::kRows},
    {SystemInfoFace::kName, SystemInfoFace::kRows},
    {LaserLinesFace::kName, LaserLinesFace::kRows},
    {LaserFace::kName, LaserFace::kRows},
    {FocusFace::kName, FocusFace::kRows},
    {CollimFace::kName, CollimFace::kRows},
    {ObjRevFace::kName, ObjRevFace::kRows},
    {ObjectiveFace::kName, ObjectiveFace::kRows},
    {PinholeFace::kName, PinholeFace::kRows},
    {FiltersetsFace::kName, FiltersetsFace::kRows},
    {FilterFace::kName, FilterFace::kRows},
    {PhotoDetectorFace::kName, PhotoDetectorFace::kRows},
    {AmplifierFace::kName, AmplifierFace::kRows},
};

} // namespace pinhole
