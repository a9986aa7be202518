// The boot order of the hardware tree: one ordered list of slots, in which each device family
// registers the factory of its collection (or of its object outside the collection map).
#pragma once

#include <platform/automation/unknown.h>
#include <platform/base/result.h>

#include <array>
#include <cstddef>
#include <functional>
#include <span>

namespace mavik {

class CKyrObject;

// Every slot, in the order the boot creates them (shut-down runs the other way).
enum class BootSlot : std::size_t {
    Interfaces,
    Status,
    SystemInfo,
    TemperatureSensors,
    FirmwareParameters,
    Servos,
    FilterSets,
    ObjectiveRevolvers,
    Dsps,
    FineZ,
    Focus,
    DACs,
    DIOs,
    HighVoltageSupplies,
    Stage,
    PhotoDetectors,
    Shutters,
    Switches,
    Integrators,
    Scanners,
    Attenuators,
    Amplifiers,
    Lamps,
    Lasers,
    AOMDrivers,
    Pinholes,
    Collimators,
    PotentialObjectives,
    LaserLines,
    ScanController,
    FcsController,
};
inline constexpr std::size_t kBootSlotCount = static_cast<std::size_t>(BootSlot::FcsController) + 1;

// How the root treats the object a slot creates.
enum class BootKind {
    Links,          // the link collection: CreateObjects, kept out of the map (ILinkCollection)
    Collection,     // a device collection: CreateObjects, entered in the map under its table
    SystemInfo,     // built into the root
    Attached,       // laser lines: constructed only, kept out of the map, detached at shut-down
    ScanController, // as Attached, created when there is a scanning head (or no system info)
    FcsController,  // as Attached, created when there is a correlation unit
};

struct BootSlotInfo {
    BootSlot slot;
    BootKind kind;
    // The table name of a collection (its key in the map), else the progress step's text.
    const char* name;
};

namespace boot_detail {
using K = BootKind;
using S = BootSlot;
// The one spelling of every table name of the hardware tree.
inline constexpr std::array<BootSlotInfo, kBootSlotCount> kSlots = {{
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
} // namespace boot_detail

// The slots in boot order.
constexpr std::span<const BootSlotInfo> BootSlots() {
    return boot_detail::kSlots;
}
constexpr const BootSlotInfo& BootSlotInfoOf(BootSlot slot) {
    return boot_detail::kSlots[static_cast<std::size_t>(slot)];
}
// The table of a collection slot: the collection's key in the root's map and its table in the
// configuration database.
constexpr const char* TableOf(BootSlot slot) {
    return BootSlotInfoOf(slot).name;
}

// The object a slot creates. A collection's factory returns the family's automation
// collection object (its constructor sets its table); the root calls CreateObjects. A
// factory of an Attached or controller slot binds what it needs in its constructor.
using BootFactory = std::function<platform::ComPtr<CKyrObject>()>;

// Filled before a boot, on the user-interface thread. A slot without a factory (a family not
// built into this program) is simply not created.
class CBootOrder {
public:
    // Fails for the built-in system information slot and for a slot that already has one.
    platform::Status Register(BootSlot slot, BootFactory factory);
    void Unregister(BootSlot slot);
    // Null when nothing is registered for the slot.
    const BootFactory* FactoryOf(BootSlot slot) const;

private:
    std::array<BootFactory, kBootSlotCount> m_factories;
};

// The program's boot order, into which the families register at start.
CBootOrder& ProcessBootOrder();

} // namespace mavik
