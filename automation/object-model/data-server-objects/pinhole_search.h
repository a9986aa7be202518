// The search for the pinhole diameter (micrometres, 10 to 1000) at which a quantity that grows
// with the diameter reaches a target: the size in Airy units, or the optical section thickness.
// It halves its step each time it turns, so it needs only a rising function, not its physics.
#pragma once

#include <functional>

namespace kyr7vba {

inline constexpr double kSmallestPinholeDiameter = 10.0;
inline constexpr double kLargestPinholeDiameter = 1000.0;
// How close the quantity has to come to the target.
inline constexpr double kAiryUnitsTolerance = 0.01;
inline constexpr double kSectionTolerance = 0.1;

// The diameter at which `quantity` comes within `tolerance` of `target`, or where the step fell
// below 1 micrometre. A quantity of 0 at the smallest diameter (nothing to measure with) or
// already above the target there gives the smallest diameter; 0 at the largest or still below
// the target there gives the largest.
double SearchPinholeDiameter(const std::function<double(double)>& quantity, double target,
                             double tolerance);

} // namespace kyr7vba
