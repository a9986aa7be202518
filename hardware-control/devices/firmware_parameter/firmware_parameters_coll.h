// The collection of firmware parameters: settings stored in the firmware of the controllers on
// the CAN bus, one per row of "Mavik Firmware Parameters".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

// The parameter operations; on the collection object each reports that it was not overridden.
class CFirmwareParametersColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Firmware Parameters";

    // Limits the value to the record's range, then writes it.
    virtual bool WriteValue(std::int32_t value);
    virtual bool ReadValue(std::int32_t& value);
    // Restores the firmware's default and reads it back.
    virtual bool ResetDefaultValue();
    virtual std::int32_t ReadMaxValue();
    virtual std::int32_t ReadMinValue();
    virtual std::int32_t ReadDefaultValue();

protected:
    explicit CFirmwareParametersColl(const char* className);

    // Kinds "Firmware Parameter Stativ" and "Firmware Parameter Veltan".
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
