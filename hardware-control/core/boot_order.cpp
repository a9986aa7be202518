// The boot order of the hardware tree: one ordered list of slots, in which each device family
// registers the factory of its collection (or of its object outside the collection map).
#include <hardware-control/core/boot_order.h>

#include <string>

namespace mavik {

namespace {

using K = BootKind;
using S = BootSlot;

constexpr std::array<BootSlotInfo, kBootSlotCount> kSlots = {{
    {S::Interfaces, K::Links, "Mavik Interfaces"},
    {S::Status, K::Collection, "Mavik Status"},
    {S::SystemInfo, K::SystemInfo, "SystemInfo"},
    {S::TemperatureSensors, K::Collection, "Mavik Temperature Sensors"},
    {S::FirmwareParameters, K::Collection, "Mavik Firmware Parameters"},
    {S::Servos, K::Collection, "Mavik Servos"},
    {S::FilterSets, K::Collection, "Mavik Filtersets"},
    {S::ObjectiveRevolvers, K::Collection, "Mavik ObjectivRevolvers"},
    {S::Dsps, K::Collection, "Mavik Dsps"},
    {S::FineZ, K::Collection, "Mavik ZDR"},
    {S::Focus, K::Collection, "Mavik Focus"},
    {S::DACs, K::Collection, "Mavik DACs"},
    {S::DIOs, K::Collection, "Mavik DIOs"},
    {S::HighVoltageSupplies, K::Collection, "Mavik High Voltage Supplies"},
    {S::Stage, K::Collection, "Mavik Stage"},
    {S::PhotoDetectors, K::Collection, "Mavik Point Detectors"},
    {S::Shutters, K::Collection, "Mavik Shutters"},
    {S::Switches, K::Collection, "Mavik Switches"},
    {S::Integrators, K::Collection, "Mavik Integrators"},
    {S::Scanners, K::Collection, "Mavik Scanners"},
    {S::Attenuators, K::Collection, "Mavik Attenuators"},
    {S::Amplifiers, K::Collection, "Mavik Amplifier"},
    {S::Lamps, K::Collection, "Mavik Lamps"},
    {S::Lasers, K::Collection, "Mavik Lasers"},
    {S::AOMDrivers, K::Collection, "Mavik AOM Drivers"},
    {S::Pinholes, K::Collection, "Mavik Pinholes"},
    {S::Collimators, K::Collection, "Mavik Collimators"},
    {S::PotentialObjectives, K::Collection, "Potential Objective Lenses"},
    {S::LaserLines, K::Attached, "Laserlines"},
    {S::ScanController, K::ScanController, "ScanController"},
    {S::FcsController, K::FcsController, "FcsController"},
}};

constexpr bool slotsInEnumOrder() {
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        if (static_cast<std::size_t>(kSlots[i].slot) != i)
            return false;
    return true;
}
static_assert(slotsInEnumOrder(), "the slot table must follow the BootSlot order");

} // namespace

std::span<const BootSlotInfo> BootSlots() {
    return kSlots;
}

const BootSlotInfo& BootSlotInfoOf(BootSlot slot) {
    return kSlots[static_cast<std::size_t>(slot)];
}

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
