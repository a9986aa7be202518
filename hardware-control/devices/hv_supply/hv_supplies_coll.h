// The collection of high-voltage supplies, one per row of "Mavik High Voltage Supplies": each
// turns the voltage of a DAC channel linearly into the high voltage of a photomultiplier.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

class CDACsColl;

// The supply operations, called directly by the point detectors; on the collection object
// each reports that it was not overridden.
class CHVSuppliesColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik High Voltage Supplies";

    // The output voltage in volts.
    virtual double ReadVoltage();
    virtual bool WriteVoltage(double volts);
    virtual double ReadMaxVoltage();
    virtual double ReadMinVoltage();
    // The DAC channel that drives the supply, or null.
    virtual CDACsColl* GetDac();
    // The output voltage for a DAC voltage.
    virtual double InputToOutputVoltage(double dacVolts);

protected:
    explicit CHVSuppliesColl(const char* className);

    // Kind "HVModule1".
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
