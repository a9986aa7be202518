// The automation face of the point detectors.
#include <hardware-control/devices/photo_detector/photo_detector_ole.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/limited_property.h>

namespace mavik {

// The map is built on the first call and then shared by the collection object and the detectors.
// Its handlers take a CPhotoDetectorsColl, the base of both, so they rely on nothing below that
// class.
const platform::DispatchMap& CPhotoDetectorOle::dispatchMap() {
    using C = CPhotoDetectorsColl;
    // The setters discard the result of the write, so assigning a property does not tell a client
    // whether the device accepted it. For bOn any non-zero value, such as -1, switches on, while
    // reading gives exactly 1 or 0.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kPhotoDetectorIds>(
        kPhotoDetectorInterface,
        BindLimitedProperty<IPhotoDetector::dVoltage, C>(
            [](C& o) { return o.ReadVoltage(); },
            [](C& o, double volts) { (void)o.WriteVoltage(volts); }),
        BindLimitedProperty<IPhotoDetector::dGain, C>(
            [](C& o) { return o.ReadGain(); }, [](C& o, double gain) { (void)o.WriteGain(gain); }),
        platform::bindProperty<IPhotoDetector::bOn>(
            [](C& o) { return static_cast<std::int16_t>(o.IsOn() ? 1 : 0); },
            [](C& o, std::int16_t on) { (void)o.SwitchOn(on != 0); }),
        platform::bind<IPhotoDetector::dMinVoltage>([](C& o) { return o.ReadMinVoltage(); }),
        platform::bind<IPhotoDetector::dMaxVoltage>([](C& o) { return o.ReadMaxVoltage(); }),
        platform::bind<IPhotoDetector::dMinGain>([](C& o) { return o.ReadMinGain(); }),
        platform::bind<IPhotoDetector::dMaxGain>([](C& o) { return o.ReadMaxGain(); }),
        platform::bind<IPhotoDetector::bIsBusy>(
            [](C& o) { return static_cast<std::int16_t>(o.IsBusy() ? 1 : 0); }),
        platform::bind<IPhotoDetector::dUpdateGain>([](C& o) { return o.UpdateGain(); }));
    return map;
}

namespace {
// Both hardware types lead to the same factory, which ignores the type number, so a diode also
// becomes a CPmt.
constexpr FamilyItemKind kPhotoDetectorObjectKinds[] = {
    {hwtype::kDiode, &CPhotoDetectorsColl::MakeDetector},
    {hwtype::kPmtSideOn, &CPhotoDetectorsColl::MakeDetector},
};
} // namespace

// Holds a reference to the table above.
const FamilyDescriptor kPhotoDetectorFamily{
    BootSlot::PhotoDetectors, "CPhotoDetectorsColl", kPhotoDetectorObjectKinds,
    &MakeFamilyCollection<CPhotoDetectorOle>, &kPhotoDetectorInterface};

} // namespace mavik
