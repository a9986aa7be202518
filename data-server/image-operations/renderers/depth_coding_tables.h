// The pure tables of the depth-coding renderer: the code of each visited plane, the three colour
// tables from blue near the first plane visited to red near the last, and the contrast table.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

// The code of visiting position `position` of `planes` planes (at least 2): 1 .. 255 for 8-bit
// data, 16 .. 4080 for 12-bit data; 0 is left for pixels where nothing was found.
std::int32_t DepthCode(std::int32_t position, std::int32_t planes, bool twelveBit);

enum class DepthColour : std::int32_t { kRed = 0, kGreen = 1, kBlue = 2 };

// The colour table of `colour`, 256 or 4096 entries, entry 0 black.
std::vector<std::uint16_t> DepthColourTable(DepthColour colour, bool twelveBit);

// The contrast table of 256 or 4096 entries; empty when it changes nothing (contrast 1 with
// brightness 0).
std::vector<std::uint16_t> DepthContrastTable(double contrast, double brightness, bool twelveBit);

} // namespace ostra
