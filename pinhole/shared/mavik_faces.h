// The faces of the hardware control program's objects as the pinhole adjustment program and
// library call them: for each interface its name and the rows called on it, every one the
// hardware control program's own published row, and the client driver of each interface over its
// face (C, the interface's name without its I, Driver). A property is read with Call and written
// with Put; a flag answers 1 or 0 and is tested against zero.
#pragma once

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/integrator_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/lamp_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/shutter_interface.h>
#include <hardware-control/interface/system_info_interface.h>

#include <platform/automation/client_face.h>
#include <platform/automation/dispatch_driver.h>

#include <array>

namespace pinhole {

// Lists, for each interface of an automation server, the rows the client code calls, and binds
// each list to a driver type. A face holds only compile-time constants and is used twice further
// down: as the template argument of platform::CDispatchDriver and as an entry of kMavikFaces. A
// new interface therefore needs its struct, its driver alias and its table entry, and the compiler
// does not notice when the entry is left out. The rows are addresses of the server's own
// definitions, so a row renamed or removed there stops the build here.
struct MavikFace {
    // A static constexpr data member is implicitly inline, so this header can be included in many
    // source files, and kMavikFaces can refer to the members, without a definition elsewhere.
    static constexpr const char* kName = "IMavik";
    // std::array takes its element type and length from the list, so a row is added without
    // changing a count. All rows of one list must have the same type, or the deduction does not
    // compile.
    static constexpr std::array kRows{&mavik::IMavik::pHardwareObjects, &mavik::IMavik::lBootMode};
};

// Each of the fourteen rows has a face of a corresponding name further down. A further row of this
// kind needs a face and a driver of its own before calls on its object can go through them.
struct HardwareFace {
    static constexpr const char* kName = "IHardware";
    using I = mavik::IHardware;
    static constexpr std::array kRows{
        &I::pFilterSets, &I::pObjectiveRevolvers, &I::pCollimators, &I::pPinholes,
        &I::pFocus,      &I::pPhotoDetectors,     &I::pShutters,    &I::pScanController,
        &I::pLaserLines, &I::pIntegrators,        &I::pAmplifiers,  &I::pLamps,
        &I::pSystemInfo, &I::pInterfaces};
};

// Common is a type named inside mavik::IInterfaces here, not an instance of FamilyCommonRows as in
// the faces below, so there is no id list to choose.
struct InterfacesFace {
    static constexpr const char* kName = "IInterfaces";
    using Common = mavik::IInterfaces::Common;
    static constexpr std::array kRows{&Common::lCount, &Common::pItem,
                                      &mavik::IInterfaces::bSendCmdWait4Answer};
};

// Lists neither lCount nor pItem: the face describes a single object and gives no way to step
// through several.
struct ScanControllerFace {
    static constexpr const char* kName = "IScanController";
    using I = mavik::IScanController;
    static constexpr std::array kRows{&I::Halt, &I::IsScanning, &I::CalculateSampleObservationTime,
                                      &I::GetTotalNumberBytesGrabbed};
};

struct SystemInfoFace {
    static constexpr const char* kName = "ISystemInfo";
    using I = mavik::ISystemInfo;
    static constexpr std::array kRows{&I::strLaserModule, &I::strScanUnit, &I::strStand,
                                      &I::lChannels};
};

// lCount is a row of ILaserLines itself here, not the family row of that name which FocusFace
// lists. Power per channel is a row of this face, while dTotalPowerPerc is one of LaserFace, so
// the two go through different drivers.
struct LaserLinesFace {
    static constexpr const char* kName = "ILaserLines";
    static constexpr std::array kRows{&mavik::ILaserLines::lCount,
                                      &mavik::ILaserLines::bLineInfo,
                                      &mavik::ILaserLines::bIsLaserOn,
                                      &mavik::ILaserLines::bChannelOn,
                                      &mavik::ILaserLines::bSetChannelPowerPerc,
                                      &mavik::ILaserLines::pFindLaser};
};

// FamilyCommonRows is instantiated with the ids of one family, and each face has to pass its own:
// with another family's ids the same member names would still be found, but as that family's rows.
struct LaserFace {
    static constexpr const char* kName = "ILaser";
    using Common = mavik::FamilyCommonRows<mavik::kLaserIds>;
    static constexpr std::array kRows{&mavik::ILaser::bAllLaserOffOnExit, &mavik::ILaser::lState,
                                      &mavik::ILaser::dTotalPowerPerc, &Common::strName,
                                      &Common::strStatus};
};

// The list mixes rows of two classes, which works because the common rows and those of IFocus have
// the same type. bExists and strName are not in it; code that comes to need them adds them here.
struct FocusFace {
    static constexpr const char* kName = "IFocus";
    using Common = mavik::FamilyCommonRows<mavik::kFocusIds>;
    static constexpr std::array kRows{&Common::lCount,         &Common::pItem,
                                      &Common::strStatus,      &mavik::IFocus::dPosition,
                                      &mavik::IFocus::bLimits, &mavik::IFocus::Zero,
                                      &mavik::IFocus::bIsBusy, &mavik::IFocus::bSwitchOnManual};
};

// Has pItem but no lCount, so the number of collimators cannot be asked through this face; the
// caller has to know beforehand which item it wants.
struct CollimFace {
    static constexpr const char* kName = "ICollim";
    using Common = mavik::FamilyCommonRows<mavik::kCollimatorIds>;
    static constexpr std::array kRows{&Common::pItem, &Common::strName, &mavik::ICollim::lValue,
                                      &mavik::ICollim::dPosition, &mavik::ICollim::bGoToOptimalPos};
};

// pCurrentObjective is a row here but dMagnification is one of ObjectiveFace, so reading the
// current objective's magnification takes both faces, this one first.
struct ObjRevFace {
    static constexpr const char* kName = "IObjRev";
    using Common = mavik::FamilyCommonRows<mavik::kObjRevIds>;
    static constexpr std::array kRows{&Common::lCount, &Common::pItem, &Common::strStatus,
                                      &mavik::IObjRev::pCurrentObjective,
                                      &mavik::IObjRev::bSetByMagnification};
};

// A single row still deduces an array, of length 1, so the entry in kMavikFaces has the same form
// as the others.
struct ObjectiveFace {
    static constexpr const char* kName = "IObjective";
    static constexpr std::array kRows{&mavik::IObjective::dMagnification};
};

// Four family rows and nine of IPinhole. X, Y and Z are separate rows, so a position is handled
// one axis per call and not in a single step.
struct PinholeFace {
    static constexpr const char* kName = "IPinhole";
    using Common = mavik::FamilyCommonRows<mavik::kPinholeIds>;
    static constexpr std::array kRows{&Common::lCount,
                                      &Common::bExists,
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

// IPinhole and ICollim have an lValue too; the qualified name picks the shutter's, and the alias
// Common the shutter family's rows.
struct ShutterFace {
    static constexpr const char* kName = "IShutter";
    using Common = mavik::FamilyCommonRows<mavik::kShutterIds>;
    static constexpr std::array kRows{&Common::lCount, &Common::pItem, &Common::strStatus,
                                      &mavik::IShutter::lValue};
};

// The only face that lists all five family rows used in this header. bExists comes from the family
// and bExistsFilter from IFiltersets; they are two rows, and neither stands in for the other.
struct FiltersetsFace {
    static constexpr const char* kName = "IFiltersets";
    using Common = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;
    using I = mavik::IFiltersets;
    static constexpr std::array kRows{
        &Common::lCount,           &Common::bExists,   &Common::pItem,
        &Common::strName,          &Common::strStatus, &I::lPositionCount,
        &I::lGetPosition,          &I::bSetByPosition, &I::bSetByFilterID,
        &I::strGetCurrentFilterID, &I::bExistsFilter,  &I::pFilterByPosition,
        &I::pCurrentFilter,        &I::bIsBusy};
};

// Both rows are IFilter's own, strName included, although the families have a common row of that
// name as well; hence there is no alias Common.
struct FilterFace {
    static constexpr const char* kName = "IFilter";
    static constexpr std::array kRows{&mavik::IFilter::strName, &mavik::IFilter::lPosition};
};

// bExists is listed here and for pinholes, filter sets, amplifiers and integrators, but not for
// lasers, focus, collimators, objective revolvers, shutters or lamps, so code shared between
// families cannot count on it.
struct PhotoDetectorFace {
    static constexpr const char* kName = "IPhotoDetector";
    using Common = mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>;
    static constexpr std::array kRows{&Common::lCount,
                                      &Common::bExists,
                                      &Common::pItem,
                                      &Common::strStatus,
                                      &mavik::IPhotoDetector::dGain,
                                      &mavik::IPhotoDetector::dVoltage,
                                      &mavik::IPhotoDetector::bIsBusy,
                                      &mavik::IPhotoDetector::dMinGain,
                                      &mavik::IPhotoDetector::dMaxGain};
};

// IPhotoDetector has a dGain as well; the two are separate rows, and the face decides which one a
// call means.
struct AmplifierFace {
    static constexpr const char* kName = "IAmplifier";
    using Common = mavik::FamilyCommonRows<mavik::kAmplifierIds>;
    static constexpr std::array kRows{
        &Common::lCount,    &Common::bExists,          &Common::pItem,
        &Common::strStatus, &mavik::IAmplifier::dGain, &mavik::IAmplifier::dOffset};
};

// Lists family rows only and none of IIntegrator itself, so kIntegratorIds is all that ties the
// rows to this interface.
struct IntegratorFace {
    static constexpr const char* kName = "IIntegrator";
    using Common = mavik::FamilyCommonRows<mavik::kIntegratorIds>;
    static constexpr std::array kRows{&Common::lCount, &Common::bExists, &Common::pItem,
                                      &Common::strStatus};
};

// Switching and intensity are separate rows, so they take separate calls. The driver aliases and
// the table that follow keep the order of the structs, which makes a missing entry easy to find.
struct LampFace {
    static constexpr const char* kName = "ILamp";
    using Common = mavik::FamilyCommonRows<mavik::kLampIds>;
    static constexpr std::array kRows{&Common::lCount, &Common::pItem, &Common::strStatus,
                                      &mavik::ILamp::bOn, &mavik::ILamp::dIntensityPerc};
};

using CMavikDriver = platform::CDispatchDriver<MavikFace>;
using CHardwareDriver = platform::CDispatchDriver<HardwareFace>;
using CInterfacesDriver = platform::CDispatchDriver<InterfacesFace>;
using CScanControllerDriver = platform::CDispatchDriver<ScanControllerFace>;
using CSystemInfoDriver = platform::CDispatchDriver<SystemInfoFace>;
using CLaserLinesDriver = platform::CDispatchDriver<LaserLinesFace>;
using CLaserDriver = platform::CDispatchDriver<LaserFace>;
using CFocusDriver = platform::CDispatchDriver<FocusFace>;
using CCollimDriver = platform::CDispatchDriver<CollimFace>;
using CObjRevDriver = platform::CDispatchDriver<ObjRevFace>;
using CObjectiveDriver = platform::CDispatchDriver<ObjectiveFace>;
using CPinholeDriver = platform::CDispatchDriver<PinholeFace>;
using CShutterDriver = platform::CDispatchDriver<ShutterFace>;
using CFiltersetsDriver = platform::CDispatchDriver<FiltersetsFace>;
using CFilterDriver = platform::CDispatchDriver<FilterFace>;
using CPhotoDetectorDriver = platform::CDispatchDriver<PhotoDetectorFace>;
using CAmplifierDriver = platform::CDispatchDriver<AmplifierFace>;
using CIntegratorDriver = platform::CDispatchDriver<IntegratorFace>;
using CLampDriver = platform::CDispatchDriver<LampFace>;

// Every face, by the name of the interface it calls.
inline constexpr platform::ClientFace kMavikFaces[] = {
    {MavikFace::kName, MavikFace::kRows},
    {HardwareFace::kName, HardwareFace::kRows},
    {InterfacesFace::kName, InterfacesFace::kRows},
    {ScanControllerFace::kName, ScanControllerFace::kRows},
    {SystemInfoFace::kName, SystemInfoFace::kRows},
    {LaserLinesFace::kName, LaserLinesFace::kRows},
    {LaserFace::kName, LaserFace::kRows},
    {FocusFace::kName, FocusFace::kRows},
    {CollimFace::kName, CollimFace::kRows},
    {ObjRevFace::kName, ObjRevFace::kRows},
    {ObjectiveFace::kName, ObjectiveFace::kRows},
    {PinholeFace::kName, PinholeFace::kRows},
    {ShutterFace::kName, ShutterFace::kRows},
    {FiltersetsFace::kName, FiltersetsFace::kRows},
    {FilterFace::kName, FilterFace::kRows},
    {PhotoDetectorFace::kName, PhotoDetectorFace::kRows},
    {AmplifierFace::kName, AmplifierFace::kRows},
    {IntegratorFace::kName, IntegratorFace::kRows},
    {LampFace::kName, LampFace::kRows},
};

} // namespace pinhole
