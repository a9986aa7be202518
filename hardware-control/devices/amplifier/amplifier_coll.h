// The collection of the detector amplifiers ("Mavik Amplifier") and the operations every
// amplifier answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/amplifier_role.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kAmplifierFamily;

// The amplifier operations; the collection object answers each with the misuse report. An
// amplifier has five gain/offset settings, selected by index 0...4.
class CAmplifierColl : public CKyrCollection, public IAmplifierRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Amplifiers);
    static constexpr std::int32_t kSettings = 5;

    MAVIK_FAMILY_OPERATION(bool, WriteGain, (std::int32_t /*index*/, double /*gain*/))
    MAVIK_FAMILY_OPERATION(bool, WriteOffset, (std::int32_t /*index*/, double /*offset*/))
    MAVIK_FAMILY_OPERATION(bool, WriteGainCorrection, (double /*correction*/))
    MAVIK_FAMILY_OPERATION(double, ReadGain, ())
    MAVIK_FAMILY_OPERATION(double, ReadOffset, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadChannelNo, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinGain, ())
    MAVIK_FAMILY_OPERATION(double, ReadMaxGain, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinOffset, ())
    MAVIK_FAMILY_OPERATION(double, ReadMaxOffset, ())
    MAVIK_FAMILY_OPERATION(double, ReadGainCorrection, ())
    MAVIK_FAMILY_OPERATION(double, UpdateGain, ())
    MAVIK_FAMILY_OPERATION(double, UpdateOffset, ())

protected:
    explicit CAmplifierColl(const char* className = "CAmplifierColl")
        : CKyrCollection(className, kAmplifierFamily) {}
};

} // namespace mavik
