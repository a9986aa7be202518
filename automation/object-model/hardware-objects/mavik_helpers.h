// The binding helpers of the signal-chain and positioner devices: one CMavikHelper per device
// collection of the hardware control program.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helper.h>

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

} // namespace helper_traits

using CMavikAmplifiers = CMavikHelper<helper_traits::Amplifiers>;
using CMavikPmts = CMavikHelper<helper_traits::Pmts>;
using CMavikIntegrators = CMavikHelper<helper_traits::Integrators>;
using CMavikServos = CMavikHelper<helper_traits::Servos>;
using CMavikShutters = CMavikHelper<helper_traits::Shutters>;
using CMavikCollimators = CMavikHelper<helper_traits::Collimators>;
using CMavikPinholes = CMavikHelper<helper_traits::Pinholes>;

} // namespace kyr7vba
