// The automation face of the shutters and sliders.
#include <hardware-control/devices/shutter/shutter_ole.h>

#include <hardware-control/devices/shutter/shutter.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/shutter_interface.h>

namespace mavik {

using family_detail::asShort;

namespace {
constexpr std::int32_t kLowestPosition = 1;

} // namespace

const platform::DispatchMap& CShutterOle::dispatchMap() {
    using C = CShutterColl;
    // A put cannot hand its result to the client; a refused move is in lGetLastErrorCode.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kShutterIds>(
        kShutterInterface,
        platform::bindProperty<IShutter::lValue>(
            [](C& o) {
                std::int32_t position = 0;
                (void)o.ReadPosition(position);
                return position;
            },
            [](C& o, std::int32_t position) { (void)o.SelectPosition(position); }),
        platform::bind<IShutter::lMinValue>([](C&) { return kLowestPosition; }),
        platform::bind<IShutter::lMaxValue>([](C& o) { return o.ReadPositions(); }),
        platform::bind<IShutter::bIsMotorized>(
            [](C& o) { return asShort(o.ReadKind() == CShutter::eMotorized); }),
        platform::bind<IShutter::bIsManualChangeable>(
            [](C& o) { return asShort(o.IsManualChangeable()); }));
    return map;
}

namespace {
// Every item records the shutter kind, whichever of the two its row names.
constexpr FamilyItemKind kShutterObjectKinds[] = {
    {hwtype::kShutter, &MakeFamilyItem<CShutter>},
    {hwtype::kSlider, &MakeFamilyItem<CShutter>},
};
} // namespace

const FamilyDescriptor kShutterFamily{BootSlot::Shutters, "CShutterColl", kShutterObjectKinds,
                                      &MakeFamilyCollection<CShutterOle>, &kShutterInterface};

} // namespace mavik
