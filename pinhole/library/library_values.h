// The values that the pinhole adjustment library keeps once for all its documents: the
// excitation wavelength and edition that the last binding chose, and the intensity levels of the
// line readings. Every new document resets the wavelength and the levels. Not guarded: one
// adjustment at a time is expected.
#pragma once

#include <cstdint>

namespace tolven {

struct LibraryValues {
    double dWavelength = 0.633; // micrometres
    bool bVeltanEdition = false;
    std::int32_t lIntensityHigh = 204;
    std::int32_t lIntensityMiddle = 153;
    std::int32_t lIntensityLow = 51;
    std::int32_t lIntensityTolerance = 38;
};

LibraryValues& SharedLibraryValues();

} // namespace tolven
