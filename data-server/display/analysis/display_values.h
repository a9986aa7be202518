// What several analysis kernels share: a channel's display values over its raw sample values,
// the pixel area of a plane, and the deviation of counted values.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CChannelDisplayTable;

// The display value of every raw value: 256 entries of the 8-bit output table for 8-bit data,
// 4096 entries of the 12-bit table for 12-bit data; `shift` turns a value into its 8-bit form.
struct ChannelValueTable {
    std::vector<std::uint16_t> values;
    std::uint32_t valueMask = 0xFF;
    std::uint32_t shift = 0;
};

// False for another sample type or when the display table fails (it reports that itself).
bool CopyChannelValueTable(ChannelValueTable& out, CChannelDisplayTable& display,
                           std::int32_t channel, std::int32_t sampleType);

// Physical area of one pixel of the plane mode; 1 for the planes with a time axis, whose areas
// stay pixel counts.
double PlanePixelArea(std::int32_t planeMode, double vx, double vy, double vz);

// Length of one pixel along a row of the plane mode: vx, vy or vz; 1 for rows along time.
double PlanePixelLength(std::int32_t planeMode, double vx, double vy, double vz);

// Sample deviation of n values from their sum and sum of squares, truncated toward zero; 0 for
// fewer than two values or a zero sum of squares.
double TruncatedDeviation(double sum, double sumSquares, std::int64_t n);

} // namespace ostra
