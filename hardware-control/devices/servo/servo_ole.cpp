// The automation face of the servo motors.
#include <hardware-control/devices/servo/servo_ole.h>

#include <hardware-control/devices/limited_property.h>
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/servo_interface.h>

namespace mavik {

using family_detail::asShort;

// Builds one table, on the first call, that carries the automation members of IServo to the
// operations of CServoColl, and keeps it for later calls. The collection object and the servos
// share it: each entry calls through the object it is handed, so a servo answers with its own
// override and the collection with the base version. Numbers that are not finite are turned away
// in BindLimitedProperty, before the lambda runs. The descriptors below tell the family which
// classes to create for its items and its collection.
const platform::DispatchMap& CServoOle::dispatchMap() {
    using C = CServoColl;
    using platform::bind;
    // Puts cannot hand their results to the client; a refused move is in lGetLastErrorCode.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kServoIds>(
        kServoInterface,
        platform::bindProperty<IServo::lValue>(
            [](C& o) {
                // Set to 0 first because the result of ReadValue is dropped and the client gets
                // this variable whatever happens.
                std::int32_t value = 0;
                (void)o.ReadValue(value); // the cached value when the device cannot say
                return value;
            },
            [](C& o, std::int32_t value) { (void)o.WriteValue(value); }),
        BindLimitedProperty<IServo::dPosition, C>(
            [](C& o) {
                // Asked on the collection object, this stays 0.0 and the client sees a normal
                // answer; only the misuse report tells the difference.
                double position = 0.0;
                (void)o.ReadPosition(position);
                return position;
            },
            [](C& o, double position) { (void)o.WritePosition(position); }),
        // A limit that is no number would switch the soft limit off.
        BindLimitedProperty<IServo::dUpperLimit, C>(
            [](C& o) { return o.ReadUpperLimit(); },
            [](C& o, double limit) { o.WriteUpperLimit(limit); }),
        BindLimitedProperty<IServo::dLowerLimit, C>(
            [](C& o) { return o.ReadLowerLimit(); },
            [](C& o, double limit) { o.WriteLowerLimit(limit); }),
        bind<IServo::lMinValue>([](C& o) { return o.ReadMinValue(); }),
        bind<IServo::lMaxValue>([](C& o) { return o.ReadMaxValue(); }),
        bind<IServo::dMinPosition>([](C& o) { return o.ReadMinPosition(); }),
        bind<IServo::dMaxPosition>([](C& o) { return o.ReadMaxPosition(); }),
        bind<IServo::bIsManualChangeable>([](C& o) { return asShort(o.IsManualChangeable()); }),
        bind<IServo::dMotorIncrement>([](C& o) { return o.ReadMotorIncrement(); }),
        bind<IServo::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<IServo::WriteFirmwareOffset>(
            [](C& o, std::int32_t offset) { return asShort(o.WriteFirmwareOffset(offset)); }),
        bind<IServo::ReadFirmwareOffset>(
            [](C& o, std::int32_t& offset) { return asShort(o.ReadFirmwareOffset(offset)); }));
    return map;
}

namespace {
// Items of hardware type kServo are made as CServo.
constexpr FamilyItemKind kServoObjectKinds[] = {
    {hwtype::kServo, &MakeFamilyItem<CServo>},
};
} // namespace

// The collection is made as a CServoOle, the class that supplies dispatchMap(), although the class
// name given here is CServoColl.
const FamilyDescriptor kServoFamily{BootSlot::Servos, "CServoColl", kServoObjectKinds,
                                    &MakeFamilyCollection<CServoOle>, &kServoInterface};

} // namespace mavik
