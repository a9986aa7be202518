// The collection of acousto-optic modulator drivers, one per row of "Mavik AOM Drivers", with
// the driver operations.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kAOMDriverFamily;

// Frequencies in MHz, wavelengths in nm, powers in the driver's steps; the PLL state is 1
// locked, 0 unlocked. On the collection object each operation reports that it was not
// overridden.
class CAOMDriverColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::AOMDrivers);

    MAVIK_FAMILY_OPERATION(std::int32_t, lReadPower, ())
    MAVIK_FAMILY_OPERATION(double, dReadFrequency, ())
    MAVIK_FAMILY_OPERATION(std::int16_t, iReadPLLState, ())
    MAVIK_FAMILY_OPERATION(double, dReadMinFrequency, ())
    MAVIK_FAMILY_OPERATION(double, dReadMaxFrequency, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lReadMinPower, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lReadMaxPower, ())
    MAVIK_FAMILY_OPERATION(double, dIncFrequency, (bool /*up*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, lIncPower, (bool /*up*/))
    MAVIK_FAMILY_OPERATION(double, dWriteFrequency, (double /*megahertz*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, lWritePower, (std::int32_t /*power*/))
    MAVIK_FAMILY_OPERATION(std::int16_t, iWritePLLState, (std::int16_t /*state*/))
    MAVIK_FAMILY_OPERATION(bool, bStoreAOMData, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lReadLaserWavelength, ())
    MAVIK_FAMILY_OPERATION(void, WriteLaserWavelength, (std::int32_t /*nm*/))
    MAVIK_FAMILY_OPERATION(void, StoreLaserWavelength, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lReadMinWavelength, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lReadMaxWavelength, ())
    // The frequency that passes a wavelength: a0 + a1 x nm.
    MAVIK_FAMILY_OPERATION(double, CalculateFrqFromWavelength, (double /*nm*/))

protected:
    explicit CAOMDriverColl(const char* className) : CKyrCollection(className, kAOMDriverFamily) {}
};

// The class the boot creates as the family's collection.
class CAOMDriverOle : public CAOMDriverColl {
public:
    CAOMDriverOle() : CAOMDriverColl("CAOMDriverOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CAOMDriverColl::CAOMDriverColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
