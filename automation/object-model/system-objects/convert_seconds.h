// Splitting a duration in seconds into hours, minutes, seconds, milliseconds and the rest below a
// millisecond in units of 100 microseconds, as the time displays of the user interface show it.
#pragma once

#include <cstdint>

namespace kyr7vba {

// Splits |secondsIn|; every field of a negative duration is negative. Nothing is written unless
// all five outputs are given. Each field is cut to its low 16 bits; a value that is not a number
// counts as 0 seconds.
void ConvertSeconds(double secondsIn, std::int16_t* hours, std::int16_t* minutes,
                    std::int16_t* seconds, std::int16_t* milliSeconds,
                    std::int16_t* hundredMicroSeconds);

} // namespace kyr7vba
