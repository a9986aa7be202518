// The size-reduction choices of the load-with-reduction command, kept in the profile between
// runs.
#pragma once

#include <cstdint>

namespace ostra {

// Which pixels, planes and stacks a reduced load keeps, and whether it makes every channel
// 8-bit.
struct LoadReductionSettings {
    std::int32_t everyNthPixel = 2;
    std::int32_t everyNthPlane = 2;
    std::int32_t everyNthStack = 2;
    std::int32_t force8Bit = 0;
};

// Section "LoadReduction": every n-th of 1..16 (default 2), "Force8Bit" 0 or 1 (default 0);
// missing or unreadable entries give their defaults, others are clamped.
void ReadLoadReductionSettings(LoadReductionSettings& settings);
void SaveLoadReductionSettings(const LoadReductionSettings& settings);

} // namespace ostra
