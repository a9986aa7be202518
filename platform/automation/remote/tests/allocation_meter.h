// Measures the most memory that was allocated at once through operator new while a piece of
// code ran, so that tests can bound what hostile input makes the decoder allocate.
#pragma once

#include <cstddef>

namespace platform::remote::testing {

// Starts a measurement: the peak is reset to what is allocated now.
void resetAllocationPeak();
// Bytes allocated at the peak since the reset, beyond what was allocated at the reset.
std::size_t allocationPeakSinceReset();

} // namespace platform::remote::testing
