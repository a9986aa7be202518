// The automation face of the switches.
#include <hardware-control/devices/switch/switch_ole.h>

#include <hardware-control/devices/switch/servo_switch.h>
#include <hardware-control/devices/switch/switch.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/switch_interface.h>

namespace mavik {

const platform::DispatchMap& CSwitchOle::dispatchMap() {
    using C = CSwitchColl;
    // A put cannot hand its result to the client; a refused switch is in lGetLastErrorCode.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kSwitchIds>(
        kSwitchInterface, platform::bindProperty<ISwitch::bOn>(
                              [](C& o) {
                                  std::int16_t state = 0;
                                  (void)o.ReadPosition(state);
                                  return state;
                              },
                              [](C& o, std::int16_t on) { (void)o.SelectPosition(on); }));
    return map;
}

namespace {
constexpr FamilyItemKind kSwitchObjectKinds[] = {
    {hwtype::kServo, &MakeFamilyItem<CServoSwitch>},
    {hwtype::kRelais, &MakeFamilyItem<CSwitch>},
};
} // namespace

const FamilyDescriptor kSwitchFamily{BootSlot::Switches, "CSwitchColl", kSwitchObjectKinds,
                                     &MakeFamilyCollection<CSwitchOle>, &kSwitchInterface};

} // namespace mavik
