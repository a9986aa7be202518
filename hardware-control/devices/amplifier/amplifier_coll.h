// The collection of the detector amplifiers ("Mavik Amplifier") and the operations every
// amplifier answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

// The amplifier operations; the collection object answers each with the misuse report. An
// amplifier has five gain/offset settings, selected by index 0...4.
class CAmplifierColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Amplifier";
    static constexpr std::int32_t kSettings = 5;

    virtual bool WriteGain(std::int32_t index, double gain);
    virtual bool WriteOffset(std::int32_t index, double offset);
    virtual bool WriteGainCorrection(double correction);
    virtual double ReadGain();
    virtual double ReadOffset();
    virtual std::int32_t ReadChannelNo();
    virtual double ReadMinGain();
    virtual double ReadMaxGain();
    virtual double ReadMinOffset();
    virtual double ReadMaxOffset();
    virtual double ReadGainCorrection();
    virtual double UpdateGain();
    virtual double UpdateOffset();

protected:
    explicit CAmplifierColl(const char* className = "CAmplifierColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
