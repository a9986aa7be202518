// The collection of shutters and sliders, one per row of "Mavik Shutters".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kShutterFamily;

// The shutter operations; on the collection object each reports that it was not overridden.
// Positions are logical (0 unknown, 1, 2, 3); the motor's own positions stay inside the item.
class CShutterColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Shutters);

    MAVIK_FAMILY_OPERATION(bool, ReadPosition, (std::int32_t & position), position)
    MAVIK_FAMILY_OPERATION(bool, SelectPosition, (std::int32_t /*position*/))
    // enumKind as the device reports it: 0 manual, 1 coded, 2 motorised, 3 fixed.
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadKind, ())
    // The number of logical positions (2 or 3).
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadPositions, ())

    // "Control Manual": the element can also be moved by hand, so it is polled.
    bool IsManualChangeable() const { return m_manual; }

protected:
    explicit CShutterColl(const char* className) : CKyrCollection(className, kShutterFamily) {}

    bool m_manual = false;
};

} // namespace mavik
