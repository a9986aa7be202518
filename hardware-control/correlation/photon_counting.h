// Counting ticks and photons of a run of photon words, as the data path and the live display
// cut the stream into phases and intervals.
#pragma once

#include <cstdint>

namespace mavik {

// Adds d + 3 per word to `ticks` and stops before the word that would be counted once `ticks`
// has reached `limit`; returns the number of words consumed. A `ticks` already at the limit
// consumes nothing.
std::int32_t CountTicksUntil(std::int64_t& ticks, const std::uint16_t* words, std::int32_t count,
                             std::int64_t limit);

// Photons of input 1 and input 2 in the words.
void CountPhotons(std::int32_t& count1, std::int32_t& count2, const std::uint16_t* words,
                  std::int32_t count);

} // namespace mavik
