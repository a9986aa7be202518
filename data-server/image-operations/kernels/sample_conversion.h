// The conversion of a line of samples between channels of different types: 8 to 8 and 12 to 12
// bits copied, 12 to 8 bits shifted right by 4 (a word above 12 bits gives 255), 8 to 12 bits
// multiplied by 16, float only into float. The conversions between integer types are vector
// loops, compiled for every instruction set and chosen at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// Converts `samples` samples from `source` into `destination` (lines of any alignment; they
// do not overlap).
using LineConversion = void (*)(std::byte* destination, const std::byte* source,
                                std::size_t samples);

// The conversion from channels of `sourceType` into `destinationType`; null for a pair that
// has none (float with an integer type, or a type outside 8-bit, 12-bit and float).
LineConversion FindLineConversion(std::int32_t sourceType, std::int32_t destinationType);

// The plain loops the vector ones are measured and checked against.
namespace scalar {
void ConvertTwelveToEight(std::byte* destination, const std::byte* source, std::size_t samples);
void ConvertEightToTwelve(std::byte* destination, const std::byte* source, std::size_t samples);
} // namespace scalar

} // namespace ostra
