// The automation face of the lamps.
#include <hardware-control/devices/lamp/lamp_ole.h>

#include <hardware-control/devices/lamp/lamp.h>
#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/lamp_interface.h>

namespace mavik {

namespace {
// A state the controller cannot tell reads as off.
template <class Read>
std::int16_t stateOf(Read read) {
    bool on = false;
    // The result for on is 1, while the puts below take any value other than 0 as on.
    return read(on) && on ? 1 : 0;
}
} // namespace

// The handlers are written against CLampColl and call virtual operations, so one map, built at the
// first call, serves both the collection object and the lamps. On the collection object the same
// calls end in the base operations that report the misuse.
const platform::DispatchMap& CLampOle::dispatchMap() {
    using C = CLampColl;
    using platform::bind;
    using platform::bindProperty;
    // Puts cannot hand their results to the client; a refused change is in the error log.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kLampIds>(
        kLampInterface,
        bindProperty<ILamp::bOn>(
            [](C& o) { return stateOf([&](bool& on) { return o.ReadOnOff(on); }); },
            [](C& o, std::int16_t on) { (void)o.WriteOnOff(on != 0); }),
        bindProperty<ILamp::bRemote>(
            [](C& o) { return stateOf([&](bool& on) { return o.ReadLampRemote(on); }); },
            [](C& o, std::int16_t on) { (void)o.WriteLampRemote(on != 0); }),
        bindProperty<ILamp::b3200K>(
            [](C& o) { return stateOf([&](bool& on) { return o.ReadLamp3200K(on); }); },
            [](C& o, std::int16_t on) { (void)o.WriteLamp3200K(on != 0); }),
        BindLimitedProperty<ILamp::dIntensityPerc, C>(
            [](C& o) { return o.GetIntensityPerc(); },
            [](C& o, double percent) { (void)o.SetIntensityPerc(percent); }),
        BindLimitedProperty<ILamp::dVoltage, C>(
            [](C& o) {
                // A failed read still shows the last known voltage, because GetVoltage fills it
                // in. The 0 stays only when the lamp has no command set.
                double volts = 0.0;
                (void)o.GetVoltage(volts);
                return volts;
            },
            [](C& o, double volts) { (void)o.SetVoltage(volts, true); }),
        bind<ILamp::dMaxVoltageOut>([](C& o) { return o.MaxVoltageOut(); }),
        bind<ILamp::dMinVoltageOut>([](C& o) { return o.MinVoltageOut(); }),
        bind<ILamp::dMaxVoltageIn>([](C& o) { return o.MaxVoltageIn(); }),
        bind<ILamp::dMinVoltageIn>([](C& o) { return o.MinVoltageIn(); }));
    return map;
}

void CLampColl::DeleteCollection() {
    // Called on a single lamp, this goes straight to the base class.
    if (IsCollectionObject()) {
        if (auto map = familyMap()) {
            // The lamp is switched on first: that clears the off bit in its status byte, so the
            // word sent by the switch to manual control is 0 and does not turn it off again.
            for (const auto& item : map->Items()) {
                auto* lamp = dynamic_cast<CLampColl*>(item.get());
                if (!lamp)
                    continue;
                (void)lamp->WriteOnOff(true);
                (void)lamp->WriteLampRemote(false);
            }
        }
    }
    // Comes last, since the lamps must still be in the map and bound to their links for the writes
    // above.
    CKyrCollection::DeleteCollection();
}

platform::ComPtr<CKyrCollection> CLampColl::MakeLamp(CKyrCollection& family,
                                                     std::int32_t hardwareType) {
    // Holds because this factory is registered only in the lamp family's table. The timer queue
    // and delay are handed over here, so SetRereadTimer has no effect on lamps already made.
    auto& lamps = static_cast<CLampColl&>(family);
    return platform::makeCom<CLamp>(hardwareType, lamps.m_timerQueue, lamps.m_rereadDelayMs);
}

namespace {
// Both kinds share one factory; the hardware type passed along decides in CLamp::Init which
// command set the lamp gets.
constexpr FamilyItemKind kLampObjectKinds[] = {
    {hwtype::kLamp, &CLampColl::MakeLamp},
    {hwtype::kLampQuintelo, &CLampColl::MakeLamp},
};
} // namespace

// The extern declaration in the header gives this constant external linkage. The collection is
// made as CLampOle, because CLampColl has only a protected constructor.
const FamilyDescriptor kLampFamily{BootSlot::Lamps, "CLampColl", kLampObjectKinds,
                                   &MakeFamilyCollection<CLampOle>, &kLampInterface};

} // namespace mavik
