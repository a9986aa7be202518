// The binding helpers of the hardware control program's devices: one CMavikHelper per device
// collection, one CMavikDeviceHelper per single device object.
#pragma once

#include <automation/object-model/hardware-objects/mavik_device_helper.h>
#include <automation/object-model/hardware-objects/mavik_helper.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>

namespace kyr7vba {

namespace helper_traits {

template <class F, mavik::FamilyDispIds Ids, const platform::MemberInfo& Collection>
struct Family {
    using Face = F;
    using Rows = mavik::FamilyCommonRows<Ids>;
    static constexpr const platform::MemberInfo& kCollection = Collection;
};

struct Amplifiers : Family<AmplifierFace, mavik::kAmplifierIds, mavik::IHardware::pAmplifiers> {
    static constexpr const char* kName = "CMavikAmplifiers";
    static constexpr const char* kCollectionLabel = "Amplifiers";
    static constexpr const char* kItemLabel = "Amplifier";
};
struct Pmts
    : Family<PhotoDetectorFace, mavik::kPhotoDetectorIds, mavik::IHardware::pPhotoDetectors> {
    static constexpr const char* kName = "CMavikPmts";
    static constexpr const char* kCollectionLabel = "PhotoDetectors";
    static constexpr const char* kItemLabel = "PhotoDetector";
};
struct Integrators : Family<IntegratorFace, mavik::kIntegratorIds, mavik::IHardware::pIntegrators> {
    static constexpr const char* kName = "CMavikIntegrators";
    static constexpr const char* kCollectionLabel = "Integrators";
    static constexpr const char* kItemLabel = "Integrator";
};
struct Servos : Family<ServoFace, mavik::kServoIds, mavik::IHardware::pServos> {
    static constexpr const char* kName = "CMavikServos";
    static constexpr const char* kCollectionLabel = "Servos";
    static constexpr const char* kItemLabel = "Servo";
};
struct Shutters : Family<ShutterFace, mavik::kShutterIds, mavik::IHardware::pShutters> {
    static constexpr const char* kName = "CMavikShutters";
    static constexpr const char* kCollectionLabel = "Shutters";
    static constexpr const char* kItemLabel = "Shutter";
};
struct Collimators : Family<CollimFace, mavik::kCollimatorIds, mavik::IHardware::pCollimators> {
    static constexpr const char* kName = "CMavikCollimators";
    static constexpr const char* kCollectionLabel = "Collimators";
    static constexpr const char* kItemLabel = "Collimator";
};
struct Pinholes : Family<PinholeFace, mavik::kPinholeIds, mavik::IHardware::pPinholes> {
    static constexpr const char* kName = "CMavikPinholes";
    static constexpr const char* kCollectionLabel = "Pinholes";
    static constexpr const char* kItemLabel = "Pinhole";
};

template <class F, const platform::MemberInfo& Collection>
struct Single {
    using Face = F;
    static constexpr const platform::MemberInfo& kCollection = Collection;
};

struct FilterSets : Family<FiltersetsFace, mavik::kFiltersetsIds, mavik::IHardware::pFilterSets> {
    static constexpr const char* kName = "CMavikFilterSets";
    static constexpr const char* kCollectionLabel = "FilterSets";
    static constexpr const char* kItemLabel = "FilterSet";
    static constexpr bool kPositionsAsI2 = true;
};
struct Objectives : Family<ObjRevFace, mavik::kObjRevIds, mavik::IHardware::pObjectiveRevolvers> {
    static constexpr const char* kName = "CMavikObjectives";
    static constexpr const char* kCollectionLabel = "ObjectiveRevolvers";
    static constexpr const char* kItemLabel = "ObjectiveRevolver";
};
struct Focus : Family<FocusFace, mavik::kFocusIds, mavik::IHardware::pFocus> {
    static constexpr const char* kName = "CMavikFocus";
    static constexpr const char* kCollectionLabel = "Focus";
    static constexpr const char* kItemLabel = "Focus";
    static CStoredStepSize& StoredStepSize() { return StoredZStepSize(); }
};
struct Lamps : Family<LampFace, mavik::kLampIds, mavik::IHardware::pLamps> {
    static constexpr const char* kName = "CMavikLamps";
    static constexpr const char* kCollectionLabel = "Lamps";
    static constexpr const char* kItemLabel = "Lamp";
};
struct Lasers : Family<LaserFace, mavik::kLaserIds, mavik::IHardware::pLasers> {
    static constexpr const char* kName = "CMavikLasers";
    static constexpr const char* kCollectionLabel = "Lasers";
    static constexpr const char* kItemLabel = "Laser";
};
struct Stage : Family<StageFace, mavik::kStageIds, mavik::IHardware::pStage> {
    static constexpr const char* kName = "CMavikStage";
    static constexpr const char* kCollectionLabel = "Stage";
    static constexpr const char* kItemLabel = "Stage";
    static CStoredStepSize& StoredStepSize() { return StoredXYStepSize(); }
};
struct Zdr : Family<HighResFocFace, mavik::kFineZIds, mavik::IHardware::pHighResFoc> {
    static constexpr const char* kName = "CMavikZdr";
    static constexpr const char* kCollectionLabel = "HighResFoc";
    static constexpr const char* kItemLabel = "HighResFoc";
};
struct AomDrv : Family<AOMDriverFace, mavik::kAOMDriverIds, mavik::IHardware::pAOMDrivers> {
    static constexpr const char* kName = "CMavikAomDrv";
    static constexpr const char* kCollectionLabel = "AOMDrivers";
    static constexpr const char* kItemLabel = "AOMDriver";
};
struct Scanner : Family<ScannerFace, mavik::kScannerIds, mavik::IHardware::pScanner> {
    static constexpr const char* kName = "CMavikScanner";
    static constexpr const char* kCollectionLabel = "Scanner";
    static constexpr const char* kItemLabel = "Scanner";
};
struct Dsps : Family<DspFace, mavik::kDspIds, mavik::IHardware::pDsps> {
    static constexpr const char* kName = "CMavikDSPs";
    static constexpr const char* kCollectionLabel = "Dsps";
    static constexpr const char* kItemLabel = "Dsp";
};
struct LaserLines : Single<LaserLinesFace, mavik::IHardware::pLaserLines> {
    static constexpr const char* kName = "CMavikLaserLines";
    static constexpr const char* kLabel = "LaserLines";
};
struct Scancontrol : Single<ScanControllerFace, mavik::IHardware::pScanController> {
    static constexpr const char* kName = "CMavikScancontrol";
    static constexpr const char* kLabel = "ScanController";
};
struct Triggers : Single<DspFace, mavik::IHardware::pDsps> {
    static constexpr const char* kName = "CMavikTriggers";
    static constexpr const char* kLabel = "Dsps";
};

} // namespace helper_traits

using CMavikAmplifiers = CMavikHelper<helper_traits::Amplifiers>;
using CMavikPmts = CMavikHelper<helper_traits::Pmts>;
using CMavikIntegrators = CMavikHelper<helper_traits::Integrators>;
using CMavikServos = CMavikHelper<helper_traits::Servos>;
using CMavikShutters = CMavikHelper<helper_traits::Shutters>;
using CMavikCollimators = CMavikHelper<helper_traits::Collimators>;
using CMavikPinholes = CMavikHelper<helper_traits::Pinholes>;
using CMavikFilterSets = CMavikHelper<helper_traits::FilterSets>;
using CMavikObjectives = CMavikHelper<helper_traits::Objectives>;
using CMavikFocus = CMavikHelper<helper_traits::Focus>;
using CMavikLamps = CMavikHelper<helper_traits::Lamps>;
using CMavikLasers = CMavikHelper<helper_traits::Lasers>;
using CMavikStage = CMavikHelper<helper_traits::Stage>;
using CMavikZdr = CMavikHelper<helper_traits::Zdr>;
using CMavikAomDrv = CMavikHelper<helper_traits::AomDrv>;
using CMavikScanner = CMavikHelper<helper_traits::Scanner>;
using CMavikDSPs = CMavikHelper<helper_traits::Dsps>;
using CMavikLaserLines = CMavikDeviceHelper<helper_traits::LaserLines>;
using CMavikScancontrol = CMavikDeviceHelper<helper_traits::Scancontrol>;
using CMavikTriggers = CMavikDeviceHelper<helper_traits::Triggers>;

} // namespace kyr7vba
