// The curves between a lamp's voltage and the light intensity it gives, one per lamp model.
#pragma once

namespace mavik {

// The stand's halogen lamp: a fitted curve over the whole voltage range. VoltageToPercent
// answers whole percents in 0 .. 100; PercentToVoltage clamps its argument to 0 .. 100 and
// answers minus infinity for 0 (the logarithm), which callers turn into the lowest set-point.
double HalogenVoltageToPercent(double volts);
double HalogenPercentToVoltage(double percent);

// The fixed-stage stand's lamp: a table of intensities at each tenth of the voltage scale,
// interpolated linearly. The scale runs from `minOutput` over `maxOutput` volts (divided by the
// maximum, not by the span, as the controller counts it).
double QuinteloVoltageToPercent(double volts, double minOutput, double maxOutput);
double QuinteloPercentToVoltage(double percent, double minOutput, double maxOutput);

} // namespace mavik
