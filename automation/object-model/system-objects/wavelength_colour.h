// The display colour of a wavelength of light: violet below the visible range, through blue,
// green and yellow to red, and a dark red above it.
#pragma once

#include <cstdint>

namespace kyr7vba {

// The colour of `waveLength` nm as a 0x00BBGGRR value (red in the low byte).
std::int32_t ColorFromWavelength(std::int32_t waveLength);

} // namespace kyr7vba
