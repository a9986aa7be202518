// The collection of status items: bytes of on/off signals that controller modules report on
// the CAN bus, one per row of "Mavik Status".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

extern const FamilyDescriptor kStatusFamily;

// The status operations; on the collection object each reports that it was not overridden.
class CStatusColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Status);

    // The number of signals the item defines.
    MAVIK_FAMILY_OPERATION(bool, StatusCount, (std::int32_t & count), count)
    // The name of signal `index`; false outside 0 .. count-1.
    MAVIK_FAMILY_OPERATION(bool, AvailableStatus, (std::string & name, std::int32_t /*index*/),
                           name)
    // 1 when the named signal is active, else 0.
    MAVIK_FAMILY_OPERATION(bool, ReadSignals, (std::int32_t & value, std::string_view /*name*/),
                           value)
    MAVIK_FAMILY_OPERATION(bool, ReadWholeSignal, (std::uint8_t & /*byte*/))

protected:
    explicit CStatusColl(const char* className) : CKyrCollection(className, kStatusFamily) {}
};

} // namespace mavik
