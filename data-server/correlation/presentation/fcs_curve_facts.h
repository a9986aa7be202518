// What the result table and the report both say of a curve: its measurement time as a local
// date-time, whether it is a cross-correlation, and the number of particles carrying both labels.
#pragma once

#include <QDateTime>

#include <cstdint>

namespace ostra {

class CFcsDataContainer;

// An OLE date (days since 30 December 1899, the fraction the time of day) as a local date-time.
QDateTime FcsLocalDateTime(double oleDate);

// The correlation `index` pairs two channels (its channel B beyond the first channel).
bool IsFcsCrossCorrelation(CFcsDataContainer& data, std::int32_t index);

// Which auto-correlation of a channel counts when a measurement item holds more than one.
enum class FcsAutoCorrelationMatch { First, Last };

// N_A N_B / N_X of the cross-correlation `index`: N_X its own particle number, N_A and N_B those
// of the auto-correlations of its channels A and B in the same measurement item and repeat; NaN
// when one of them is missing or N_X is below 1e-20.
double FcsCrossParticleNumber(CFcsDataContainer& data, std::int32_t index, std::int32_t repeat,
                              FcsAutoCorrelationMatch match);

} // namespace ostra
