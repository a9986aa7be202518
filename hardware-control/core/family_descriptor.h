// A device family written once as data: its boot slot (and with it its table), the item class
// of each kind it accepts, the object the boot creates and the interface it serves.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/interface/family_interface.h>

#include <platform/automation/unknown.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <span>
#include <type_traits>

namespace mavik {

class CKyrCollection;
class CKyrObject;

// The item class made for rows of one kind ("Kind" column, hardware_types.h). `create` runs on
// the collection object, whose current row the item reads.
struct FamilyItemKind {
    std::int32_t hardwareType;
    platform::ComPtr<CKyrCollection> (*create)(CKyrCollection& family, std::int32_t hardwareType);
};

// Everything about a family that is not behaviour. The collection takes its table and misuse
// reports from here, the boot order its slot and factory, the lookups their table names, the
// conformance test the interface. Adding a family takes one of these, its item class, its
// rows in the offline database and its tests.
struct FamilyDescriptor {
    BootSlot slot;
    // Named in the reports of operations called on the collection object.
    const char* collectionClassName;
    std::span<const FamilyItemKind> kinds;
    // The empty automation collection object the boot fills (CreateObjects).
    platform::ComPtr<CKyrObject> (*createCollection)();
    // The IHardware member that returns the collection (null: none), the interface, its rows.
    const FamilyInterface* face;

    constexpr const char* TableName() const { return TableOf(slot); }
};

// The collection's clock (CKyrCollection::FamilyClock), for the item factories.
platform::Clock& FamilyClockOf(const CKyrCollection& family);

// Item factory for a kind table: `{hwtype::kDIO, &MakeFamilyItem<CDIO>}`. An item class whose
// constructor takes the kind gets it, then the family's clock where it takes one.
template <class Item>
platform::ComPtr<CKyrCollection> MakeFamilyItem(CKyrCollection& family, std::int32_t hardwareType) {
    if constexpr (std::is_constructible_v<Item, std::int32_t, platform::Clock&>)
        return platform::makeCom<Item>(hardwareType, FamilyClockOf(family));
    else if constexpr (std::is_constructible_v<Item, platform::Clock&>)
        return platform::makeCom<Item>(FamilyClockOf(family));
    else if constexpr (std::is_constructible_v<Item, std::int32_t>)
        return platform::makeCom<Item>(hardwareType);
    else
        return platform::makeCom<Item>();
}

// The boot's factory of a family's automation collection object.
template <class Ole>
platform::ComPtr<CKyrObject> MakeFamilyCollection() {
    return platform::makeCom<Ole>();
}

} // namespace mavik
