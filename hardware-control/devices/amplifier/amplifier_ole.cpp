// The automation face of the detector amplifiers.
#include <hardware-control/devices/amplifier/amplifier_ole.h>

#include <hardware-control/devices/amplifier/amplifier.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/limited_property.h>

namespace mavik {

const platform::DispatchMap& CAmplifierOle::dispatchMap() {
    using C = CAmplifierColl;
    // Puts act on setting 0; their results do not reach the client.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kAmplifierIds>(
        kAmplifierInterface,
        BindLimitedProperty<IAmplifier::dGain, C>(
            [](C& o) { return o.ReadGain(); },
            [](C& o, double gain) { (void)o.WriteGain(0, gain); }),
        BindLimitedProperty<IAmplifier::dOffset, C>(
            [](C& o) { return o.ReadOffset(); },
            [](C& o, double offset) { (void)o.WriteOffset(0, offset); }),
        BindLimitedProperty<IAmplifier::dGainCorrection, C>(
            [](C& o) { return o.ReadGainCorrection(); },
            [](C& o, double correction) { (void)o.WriteGainCorrection(correction); }),
        platform::bind<IAmplifier::dMinGain>([](C& o) { return o.ReadMinGain(); }),
        platform::bind<IAmplifier::dMaxGain>([](C& o) { return o.ReadMaxGain(); }),
        platform::bind<IAmplifier::dMinOffset>([](C& o) { return o.ReadMinOffset(); }),
        platform::bind<IAmplifier::dMaxOffset>([](C& o) { return o.ReadMaxOffset(); }),
        platform::bind<IAmplifier::dUpdateGain>([](C& o) { return o.UpdateGain(); }),
        platform::bind<IAmplifier::dUpdateOffset>([](C& o) { return o.UpdateOffset(); }));
    return map;
}

namespace {
constexpr FamilyItemKind kKinds[] = {
    {hwtype::kAmplifier, &MakeFamilyItem<CAmplifier>},
};
} // namespace

const FamilyDescriptor kAmplifierFamily{BootSlot::Amplifiers, "CAmplifierColl", kKinds,
                                        &MakeFamilyCollection<CAmplifierOle>, &kAmplifierInterface};

} // namespace mavik
