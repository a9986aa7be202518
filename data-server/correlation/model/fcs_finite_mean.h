// FiniteMean: the point-by-point mean of the repeats of a correlation curve over the samples
// that are numbers (a broken sample of one repeat does not spoil the others; a point without any
// is NaN), each point's samples added in repeat order. Adding 0.0 for a sample left out changes
// no sum, as a sum that starts at +0 is never -0, and dividing by a count of one changes nothing:
// so every point is found the same way, whichever loop finds it.
#pragma once

#include <cstdint>

namespace ostra {

class FiniteMean {
public:
    // Sums, times' sums and counts of `count` points, all 0 to start with; the caller's.
    FiniteMean(double* values, double* times, double* counts, std::int32_t count)
        : m_values(values), m_times(times), m_counts(counts), m_count(count) {}

    // All repeats of the full length, each point's repeats added at once. Where every sample is
    // finite the plain sums are those of the finite samples; a sum that is not finite (a sample
    // that is not, or sums too large) has its point added again sample by sample.
    void AddWhole(const double* const* values, const double* const* times, std::int32_t repeats);
    // One repeat of `count` points (at most the length).
    void AddRepeat(const double* values, const double* times, std::int32_t count);
    // The sums divided by their counts: the means, NaN where no sample was a number.
    void Finish();

private:
    void addOne(std::int32_t i, double value, double time);

    double* m_values;
    double* m_times;
    double* m_counts;
    std::int32_t m_count;
};

} // namespace ostra
