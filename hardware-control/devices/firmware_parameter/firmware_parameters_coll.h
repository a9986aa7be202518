// The collection of firmware parameters: settings stored in the firmware of the controllers on
// the CAN bus, one per row of "Mavik Firmware Parameters".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kFirmwareParameterFamily;

// The parameter operations; on the collection object each reports that it was not overridden.
class CFirmwareParametersColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::FirmwareParameters);

    // Limits the value to the record's range, then writes it.
    MAVIK_FAMILY_OPERATION(bool, WriteValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadValue, (std::int32_t & value), value)
    // Restores the firmware's default and reads it back.
    MAVIK_FAMILY_OPERATION(bool, ResetDefaultValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadDefaultValue, ())

protected:
    explicit CFirmwareParametersColl(const char* className)
        : CKyrCollection(className, kFirmwareParameterFamily) {}
};

} // namespace mavik
