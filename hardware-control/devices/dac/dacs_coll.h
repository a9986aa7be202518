// The collection of the analogue output and input channels ("Mavik DACs") and the operations
// every channel answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

class CCmdDAC;

// The channel operations; the collection object answers each with the misuse report. Outputs
// (CDACUnipolar) and inputs (CADC) implement them.
class CDACsColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik DACs";

    virtual double ReadVoltage();
    virtual bool WriteVoltage(double volts);
    virtual double ReadMaxVoltage();
    virtual double ReadMinVoltage();
    virtual std::int32_t ReadMaxValue();
    virtual std::int32_t ReadMinValue();
    virtual bool ValueOut(std::int32_t value);
    virtual std::int32_t ReadValue();
    virtual std::int32_t CalcValueFromVoltage(double volts);
    virtual double CalcVoltageFromValue(std::int32_t value);
    virtual CCmdDAC* GetCommandSet();

    // The extra clamp of requested voltages; a put stores the limit only.
    virtual double GetUpperLimit();
    virtual void SetUpperLimit(double volts);
    virtual double GetLowerLimit();
    virtual void SetLowerLimit(double volts);

    // An input channel rather than an output.
    bool IsADC() const;

protected:
    explicit CDACsColl(const char* className = "CDACsColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
