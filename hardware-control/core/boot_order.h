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

// The slots in boot order.
std::span<const BootSlotInfo> BootSlots();
const BootSlotInfo& BootSlotInfoOf(BootSlot slot);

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
