// The collection of the analogue output and input channels ("Mavik DACs") and the operations
// every channel answers.
#pragma once

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/dac_role.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kDACFamily;

class CCmdDAC;

// The channel operations; the collection object answers each with the misuse report. Outputs
// (CDACUnipolar) and inputs (CADC) implement them.
class CDACsColl : public CKyrCollection, public IDacRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::DACs);

    MAVIK_FAMILY_OPERATION(double, ReadVoltage, ())
    MAVIK_FAMILY_OPERATION(bool, WriteVoltage, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(double, ReadMaxVoltage, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinVoltage, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinValue, ())
    MAVIK_FAMILY_OPERATION(bool, ValueOut, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, CalcValueFromVoltage, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(double, CalcVoltageFromValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(CCmdDAC*, GetCommandSet, ())

    // The extra clamp of requested voltages; a put stores the limit only.
    MAVIK_FAMILY_OPERATION(double, GetUpperLimit, ())
    MAVIK_FAMILY_OPERATION(void, SetUpperLimit, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(double, GetLowerLimit, ())
    MAVIK_FAMILY_OPERATION(void, SetLowerLimit, (double /*volts*/))

    // An input channel rather than an output.
    bool IsADC() const { return GetHardwareType() == hwtype::kADC; }

protected:
    explicit CDACsColl(const char* className = "CDACsColl")
        : CKyrCollection(className, kDACFamily) {}
};

} // namespace mavik
