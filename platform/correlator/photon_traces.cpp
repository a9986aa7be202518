// Count-rate trace, interval histogram and pulse-density histogram of one input.
#include <platform/correlator/photon_traces.h>

#include <algorithm>

namespace platform {

// Sorts the photons of one input into bins for three statistics that can be read while a run goes
// on. The count-rate trace keeps the tick window of one selected bin; a photon outside it takes
// the slow path, which doubles the bin width until the tick fits and then moves the window. The
// interval histogram carries only the last tick from photon to photon, and the pulse-density
// histogram closes bins as ticks pass their end. The widths are set before the reset, as the trace
// and the pulse-density histogram derive their first bin end from them.
void CountRateTrace::configure(std::size_t capacity, std::uint64_t binTicks) {
    m_counts.assign(capacity, 0.0);
    m_startWidth = std::max<std::uint64_t>(binTicks, 1);
    reset();
}

void CountRateTrace::reset() {
    std::fill(m_counts.begin(), m_counts.end(), 0.0);
    // Merges in the last run may have widened the bins, so this must come before selectBin(0),
    // which computes the window from m_width.
    m_width = m_startWidth;
    if (m_counts.empty()) {
        m_binStart = m_binEnd = 0; // add() always takes the slow path, which ignores the photon
        return;
    }
    selectBin(0);
}

void CountRateTrace::selectBin(std::size_t bin) {
    m_bin = bin;
    m_binStart = bin * m_width;
    m_binEnd = m_binStart + m_width;
}

void CountRateTrace::mergeBins() {
    const std::size_t n = m_counts.size();
    // Works in place because bins 2i and 2i + 1 never lie below i, so no bin is overwritten before
    // it is read. An odd last bin has no partner: 5 bins become 3, and the 2 behind them are
    // cleared.
    for (std::size_t i = 0; i < (n + 1) / 2; ++i) {
        const double second = 2 * i + 1 < n ? m_counts[2 * i + 1] : 0.0;
        m_counts[i] = m_counts[2 * i] + second;
    }
    std::fill(m_counts.begin() + static_cast<std::ptrdiff_t>((n + 1) / 2), m_counts.end(), 0.0);
    m_width *= 2;
}

void CountRateTrace::addSlow(std::uint64_t tick) {
    if (m_counts.empty()) {
        return;
    }
    // With 4 bins of 10 ticks, tick 45 would need bin 4; one merge makes the width 20 and the tick
    // goes to bin 2. The window is stale after a merge until selectBin() runs.
    while (tick / m_width >= m_counts.size()) {
        mergeBins();
    }
    selectBin(static_cast<std::size_t>(tick / m_width));
    ++m_counts[m_bin];
}

void CountRateTrace::addAll(std::span<const std::uint64_t> ticks) {
    std::size_t i = 0;
    while (i < ticks.size()) {
        std::uint64_t inBin = 0;
        while (i < ticks.size() && ticks[i] >= m_binStart && ticks[i] < m_binEnd) {
            ++inBin;
            ++i;
        }
        if (inBin > 0) {
            // Counts are whole numbers far below 2^53: one addition gives the same value as
            // one per photon.
            m_counts[m_bin] += static_cast<double>(inBin);
        }
        if (i < ticks.size()) {
            addSlow(ticks[i]);
            ++i;
        }
    }
}

std::size_t CountRateTrace::read(std::uint64_t endTick, double clockHz, std::span<double> x,
                                 std::span<double> y) {
    if (m_counts.empty()) {
        return 0;
    }
    // The end tick is exclusive, so a quotient equal to the size still fits: 4 bins of 10 ticks
    // hold a run of 40 ticks unmerged, while 50 ticks force a width of 20 and give 2 complete
    // bins.
    while (endTick / m_width > m_counts.size()) {
        mergeBins();
    }
    // Merging renumbers the bins: the next photon looks its bin up again.
    m_binStart = m_binEnd = 0;
    const std::size_t complete = static_cast<std::size_t>(endTick / m_width);
    const std::size_t n = std::min({complete, x.size(), y.size()});
    // Brings merged counts back to the starting width: 12 photons in a bin widened from 10 to 40
    // ticks read as 3.
    const double scale = static_cast<double>(m_startWidth) / static_cast<double>(m_width);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = (static_cast<double>(i) + 0.5) * static_cast<double>(m_width) / clockHz;
        y[i] = m_counts[i] * scale;
    }
    return n;
}

void IntervalHistogram::configure(std::size_t capacity, std::uint64_t binTicks) {
    m_counts.assign(capacity, 0.0);
    m_width = TickDivider(binTicks);
    // A gap below this limit always divides to an index below the capacity, so add() needs no
    // other bounds check. With capacity 0 no gap passes.
    m_limit = capacity * m_width.divisor();
    reset();
}

void IntervalHistogram::reset() {
    std::fill(m_counts.begin(), m_counts.end(), 0.0);
    m_last = 0;
    // The first photon of the new run then only sets m_last, so no interval spans two runs.
    m_hasLast = false;
}

std::size_t IntervalHistogram::read(double clockHz, std::span<double> x,
                                    std::span<double> y) const {
    if (!m_hasLast) {
        return 0;
    }
    const std::size_t n = std::min({m_counts.size(), x.size(), y.size()});
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(i * m_width.divisor()) / clockHz;
        y[i] = m_counts[i];
    }
    return n;
}

void PulseDensityHistogram::configure(std::size_t capacity, std::uint64_t binTicks) {
    m_counts.assign(capacity, 0.0);
    m_width = std::max<std::uint64_t>(binTicks, 1);
    reset();
}

void PulseDensityHistogram::reset() {
    std::fill(m_counts.begin(), m_counts.end(), 0.0);
    m_binEnd = m_width;
    m_inBin = 0;
    m_closed = 0;
}

// With a width of 10 and the open bin ending at 10, tick 37 closes that bin, counts 2 empty ones
// and moves the end to 40. A tick equal to the end already belongs to the next bin.
void PulseDensityHistogram::closeBinsBefore(std::uint64_t tick) {
    if (tick < m_binEnd) {
        return;
    }
    if (m_inBin < m_counts.size()) {
        ++m_counts[m_inBin];
    }
    m_inBin = 0;
    // Bins that ended with no photon in them.
    const std::uint64_t empty = (tick - m_binEnd) / m_width;
    if (!m_counts.empty()) {
        m_counts[0] += static_cast<double>(empty);
    }
    m_closed += 1 + empty;
    m_binEnd += (empty + 1) * m_width;
}

std::size_t PulseDensityHistogram::read(std::uint64_t endTick, std::span<double> x,
                                        std::span<double> y) {
    // The bin still open is left out of the values and goes on filling with later photons.
    closeBinsBefore(endTick);
    if (m_closed == 0) {
        return 0;
    }
    const std::size_t n = std::min({m_counts.size(), x.size(), y.size()});
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(i);
        y[i] = m_counts[i];
    }
    return n;
}

} // namespace platform
