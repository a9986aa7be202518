// The names of a track's illumination channels: the wavelength of a laser line of the system,
// in whole nanometres.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {

// The name of the illumination channel of laser line `line` (counted from 1) of the system;
// empty when the system has no such line or no hardware program is connected.
std::string MakeIlluminationChannelName(const IKyrRoot& root, std::int32_t line);

// The wavelengths (nm) of the system's laser lines in their order; none without a hardware
// program.
std::vector<std::int32_t> LaserLineWavelengths(const IKyrRoot& root);

} // namespace kyr7vba
