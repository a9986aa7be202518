// The boot order of the hardware tree: one ordered list of slots, in which each device family
// registers the factory of its collection (or of its object outside the collection map).
#include <hardware-control/core/boot_order.h>

#include <string>

namespace mavik {

platform::Status CBootOrder::Register(BootSlot slot, BootFactory factory) {
    const BootSlotInfo& info = BootSlotInfoOf(slot);
    if (info.kind == BootKind::SystemInfo)
        return platform::Error{87, "the system information is built into the root"};
    if (!factory)
        return platform::Error{87, std::string("no factory given for ") + info.name};
    BootFactory& entry = m_factories[static_cast<std::size_t>(slot)];
    if (entry)
        return platform::Error{183, std::string(info.name) + " is already registered"};
    entry = std::move(factory);
    return {};
}

void CBootOrder::Unregister(BootSlot slot) {
    m_factories[static_cast<std::size_t>(slot)] = nullptr;
}

const BootFactory* CBootOrder::FactoryOf(BootSlot slot) const {
    const BootFactory& entry = m_factories[static_cast<std::size_t>(slot)];
    return entry ? &entry : nullptr;
}

CBootOrder& ProcessBootOrder() {
    static CBootOrder order;
    return order;
}

} // namespace mavik
