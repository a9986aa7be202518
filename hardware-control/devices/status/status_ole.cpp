// The automation face of the status items.
#include <hardware-control/devices/status/status_ole.h>

#include <hardware-control/devices/status/status.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

const platform::DispatchMap& CStatusOle::dispatchMap() {
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kStatusIds>(
        kStatusInterface,
        platform::bind<IStatus::bIsStatus>([](CStatusColl& o, const std::string& name) {
            std::int32_t value = 0;
            return static_cast<std::int16_t>(o.ReadSignals(value, name) ? value : 0);
        }),
        platform::bind<IStatus::bReadSignal>([](CStatusColl& o) {
            std::uint8_t byte = 0;
            return static_cast<std::int16_t>(o.ReadWholeSignal(byte) ? byte : 0);
        }),
        platform::bind<IStatus::strAvailableStatus>([](CStatusColl& o, std::int32_t index) {
            std::string name;
            return o.AvailableStatus(name, index) ? name : std::string();
        }));
    return map;
}

namespace {
constexpr FamilyItemKind kStatusObjectKinds[] = {
    {hwtype::kStatus, &MakeFamilyItem<CStatus>},
};
} // namespace

const FamilyDescriptor kStatusFamily{BootSlot::Status, "CStatusColl", kStatusObjectKinds,
                                     &MakeFamilyCollection<CStatusOle>, &kStatusInterface};

} // namespace mavik
