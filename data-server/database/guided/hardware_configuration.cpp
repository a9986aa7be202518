// The hardware configuration number from the instrument's detectors and lasers.
#include <data-server/database/guided/hardware_configuration.h>

#include <data-server/hardware/mavik_proxy.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>

#include <platform/automation/class_registry.h>

namespace ostra {

namespace {

// The detector collection as this lookup calls it.
struct MavikPhotoDetectorsFace {
    static constexpr const char* kName = "IPhotoDetector";
    static constexpr const platform::MemberInfo& bExists =
        mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::bExists;
    // The table holds the address of the shared bExists row, which is why bExists is a reference
    // and not a copy.
    static constexpr FaceRows<1> kRows{&bExists};
};
using CMavikPhotoDetectorsDriver = CMavikProxy<MavikPhotoDetectorsFace>;

} // namespace

// The order of the tests matters. With three detectors, Argon, HeNe1, Enterprise and HeNe2 stop at
// the second test and give 6; were the last test asked first, they would give 3. Ar/Kr without
// HeNe2 goes on to the argon tests.
std::int32_t ConfigurationNumberOf(const PartQuery& hasDetector, const PartQuery& hasLaser) {
    const bool twoDetectors = hasDetector("Pmt1") && hasDetector("Pmt2");
    if (!twoDetectors)
        return 0;
    const bool argonKrypton = hasLaser("Ar/Kr");
    // Argon counts only together with HeNe1; alone it leads to 0.
    const bool argon = hasLaser("Argon") && hasLaser("HeNe1");
    const bool enterprise = hasLaser("Enterprise");
    const bool heNe2 = hasLaser("HeNe2");
    if (hasDetector("Pmt3")) {
        if (argonKrypton && heNe2)
            return enterprise ? 7 : 4;
        if (argon && enterprise)
            return heNe2 ? 6 : 5;
        if (argon && heNe2)
            return 3;
        // Three detectors never go on to the two-detector numbers: Argon with HeNe1 gives 0 here
        // but 1 below.
        return 0;
    }
    // With two detectors Ar/Kr decides alone, whatever other lasers there are.
    if (argonKrypton)
        return 2;
    if (argon && enterprise)
        return 9;
    // Enterprise is ruled out by now, so only HeNe2 separates 8 from 1.
    if (argon)
        return heNe2 ? 8 : 1;
    return 0;
}

MavikFactory DefaultMavikFactory() {
    return [] { return platform::createObject(mavik::kMavikDocumentProgId); };
}

std::int32_t GetHardwareConfigurationNumber(const MavikFactory& makeMavik) {
    auto document = makeMavik();
    // The first test catches a failed creation, the second a null document in a successful result.
    if (!document || !*document)
        return 0;
    const CMavikDriver mavik(*document);
    const auto hardware = mavik.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    const auto detectors =
        hardware.Step<MavikPhotoDetectorsFace, mavik::IHardware::pPhotoDetectors>();
    const auto lasers = hardware.Step<MavikLaserFace, mavik::IHardware::pLasers>();
    if (!detectors || !lasers)
        return 0;
    // A call that fails counts as a part that is not there. Comparing with 0 accepts the -1 of
    // VARIANT_BOOL.
    const auto hasDetector = [&](std::string_view name) {
        return detectors.Call<MavikPhotoDetectorsFace::bExists>(std::string(name)).valueOr(0) != 0;
    };
    const auto hasLaser = [&](std::string_view name) {
        return lasers.Call<ILaser::bExists>(std::string(name)).valueOr(0) != 0;
    };
    return ConfigurationNumberOf(hasDetector, hasLaser);
}

} // namespace ostra
