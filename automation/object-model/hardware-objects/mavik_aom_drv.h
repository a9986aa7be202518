// MavikAomDrv: the drivers of the acousto-optic modulators: wavelength, frequency and power of
// the current driver with their limits. The class answers the base interface name.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

namespace kyr7vba {

class MavikAomDrv : public CMavikObject<MavikAomDrv, CMavikAomDrv> {
public:
    MavikAomDrv() : CMavikObject(kDefaultInterfaceName) {}
    static const platform::DispatchMap& dispatchMap();
};

// The driver frequency for a laser wavelength, from the current driver of `drivers`; 0.0
// without one.
double CalculateFrequency(const CMavikAomDrv& drivers, double wavelength);

} // namespace kyr7vba
