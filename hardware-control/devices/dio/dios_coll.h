// The collection of the digital ports ("Mavik DIOs") and the operations every port answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kDIOFamily;

class CCmdDIO;

// The port operations; the collection object answers each with the misuse report.
class CDIOsColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::DIOs);

    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinValue, ())
    MAVIK_FAMILY_OPERATION(bool, WriteValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, WriteBits, (std::int32_t /*bits*/, std::int32_t /*mask*/))
    MAVIK_FAMILY_OPERATION(bool, ReadValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(std::int32_t, GetDioValue, ())
    MAVIK_FAMILY_OPERATION(CCmdDIO*, GetCommandSet, ())

protected:
    explicit CDIOsColl(const char* className = "CDIOsColl")
        : CKyrCollection(className, kDIOFamily) {}
};

} // namespace mavik
