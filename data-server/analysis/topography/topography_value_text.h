// The texts of volumes and areas in the topography's tables: the value in mm or µm units with as
// many decimals as its size leaves room for, and the unit with its exponent after a '^'
// ("mm^3"), which DrawTextWithExponent raises.
#pragma once

#include <string>

namespace ostra {

// Volume in m³. False, both texts left as they were, for a value that is not a number.
bool FormatVolumeText(std::string& value, std::string& unit, double volume);
// Area in m².
bool FormatAreaText(std::string& value, std::string& unit, double area);

// The value text of the roughness parameters in the parameter lines: " %.3lf ".
std::string FormatRoughnessValue(double value);

} // namespace ostra
