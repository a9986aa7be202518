// The collection of high-voltage supplies, one per row of "Mavik High Voltage Supplies": each
// turns the voltage of a DAC channel linearly into the high voltage of a photomultiplier.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kHVSupplyFamily;

class CDACsColl;

// The supply operations, called directly by the point detectors; on the collection object
// each reports that it was not overridden.
class CHVSuppliesColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::HighVoltageSupplies);

    // The output voltage in volts.
    MAVIK_FAMILY_OPERATION(double, ReadVoltage, ())
    MAVIK_FAMILY_OPERATION(bool, WriteVoltage, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(double, ReadMaxVoltage, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinVoltage, ())
    // The DAC channel that drives the supply, or null.
    MAVIK_FAMILY_OPERATION(CDACsColl*, GetDac, ())
    // The output voltage for a DAC voltage.
    MAVIK_FAMILY_OPERATION(double, InputToOutputVoltage, (double /*dacVolts*/))

protected:
    explicit CHVSuppliesColl(const char* className) : CKyrCollection(className, kHVSupplyFamily) {}
};

} // namespace mavik
