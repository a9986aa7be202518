// Per-input statistics of a photon stream: the count-rate trace, the histogram of the times
// between photons and the histogram of photons per bin (pulse density). Ticks are counted from
// the start of the run.
#pragma once

#include <cstddef>
#include <platform/correlator/tick_divider.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Photons per bin over the whole run in at most `capacity` points. The bins start `binTicks`
// wide; when the run outgrows the points, neighbouring bins are merged and the width doubles.
// Values are given per starting bin width, so a reader can divide by that width alone.
class CountRateTrace {
public:
    void configure(std::size_t capacity, std::uint64_t binTicks);
    void reset();
    std::size_t capacity() const { return m_counts.size(); }

    void add(std::uint64_t tick) {
        if (tick >= m_binStart && tick < m_binEnd) {
            ++m_counts[m_bin];
            return;
        }
        addSlow(tick);
    }
    // Adds photons at non-decreasing ticks. The photons of one bin are counted apart and added
    // at once, so a busy bin costs no chain of additions to its one count.
    void addAll(std::span<const std::uint64_t> ticks);
    // Writes the complete bins up to `endTick`: x = bin centre in seconds, y = photons per
    // starting bin width. Returns the number of points.
    std::size_t read(std::uint64_t endTick, double clockHz, std::span<double> x,
                     std::span<double> y);

private:
    void addSlow(std::uint64_t tick);
    void mergeBins();
    void selectBin(std::size_t bin);

    std::vector<double> m_counts;
    std::uint64_t m_startWidth = 1;
    std::uint64_t m_width = 1;
    std::size_t m_bin = 0;
    std::uint64_t m_binStart = 0;
    std::uint64_t m_binEnd = 0;
};

// Number of times between successive photons of one input, in `capacity` bins of `binTicks`;
// longer times are not counted.
class IntervalHistogram {
public:
    void configure(std::size_t capacity, std::uint64_t binTicks);
    void reset();
    std::size_t capacity() const { return m_counts.size(); }

    void add(std::uint64_t tick) {
        if (m_hasLast) {
            const std::uint64_t gap = tick - m_last;
            if (gap < m_limit) {
                ++m_counts[m_width(gap)];
            }
        }
        m_last = tick;
        m_hasLast = true;
    }
    // x = lower edge of the bin in seconds, y = number of intervals. Returns the number of
    // points: all bins once an interval was seen, else 0.
    std::size_t read(double clockHz, std::span<double> x, std::span<double> y) const;

private:
    std::vector<double> m_counts;
    TickDivider m_width;
    std::uint64_t m_limit = 0;
    std::uint64_t m_last = 0;
    bool m_hasLast = false;
};

// Number of bins of `binTicks` that held k photons, for k = 0 .. capacity - 1; fuller bins are
// not counted.
class PulseDensityHistogram {
public:
    void configure(std::size_t capacity, std::uint64_t binTicks);
    void reset();
    std::size_t capacity() const { return m_counts.size(); }

    void add(std::uint64_t tick) {
        if (tick >= m_binEnd) {
            closeBinsBefore(tick);
        }
        ++m_inBin;
    }
    // Closes the bins that end at or before `endTick`, then writes x = photons per bin and
    // y = number of bins. Returns the number of points: all bins once one bin closed, else 0.
    std::size_t read(std::uint64_t endTick, std::span<double> x, std::span<double> y);

private:
    void closeBinsBefore(std::uint64_t tick);

    std::vector<double> m_counts;
    std::uint64_t m_width = 1;
    std::uint64_t m_binEnd = 0;
    std::uint64_t m_inBin = 0;
    std::uint64_t m_closed = 0;
};

} // namespace platform
