// The collection of switches, one per row of "Mavik Switches".
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/switch_role.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kSwitchFamily;

// The switch operations; on the collection object each reports that it was not overridden.
// A state is 1 on, 0 off, -1 not known.
class CSwitchColl : public CKyrCollection, public ISwitchRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Switches);

    MAVIK_FAMILY_OPERATION(bool, ReadPosition, (std::int16_t & state), state)
    // Any non-zero position switches on, as an automation True (-1) means on.
    MAVIK_FAMILY_OPERATION(bool, SelectPosition, (std::int16_t /*position*/))

protected:
    explicit CSwitchColl(const char* className) : CKyrCollection(className, kSwitchFamily) {}
};

} // namespace mavik
