// A multiple-tau correlator of two binned count streams: lag times grow in octaves, so one
// pass covers lags from one bin to many seconds at a fixed cost per bin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Level 0 takes the base bins; every further level takes the sums of pairs of bins of the
// level below, so level k works on bins 2^k base bins wide. Level 0 correlates the lags
// 1 .. 2 x firstLagsHalf (and lag 0 when asked for), every further level the lags
// lagsPerLevel + 1 .. 2 x lagsPerLevel of its own bins, which continues the lag times of the
// level below without overlap.
//
// G(tau) = <a(t) b(t + tau)> / (<a> <b>): channel a leads, channel b follows; for an
// autocorrelation both are the same stream. With the symmetric normalisation each lag is
// divided by the means of exactly the bins that entered its products, so slow drifts of the
// intensity do not lift the tail of the curve; without it, by the means of the whole run.
//
// Invariants (per level):
//   1. `delay` holds the last 2 x R a-values twice over (positions p and p + R), so the values
//      of lags 1..R are one contiguous run ending before `delay[pos + R]`.
//   2. `head` holds the first R b-values of the run (zero while fewer were added).
//   3. `products[j]` = sum over t of b(t) x a(t - j) for every bin t added so far.
// Not synchronised.
class MultiTauCorrelator {
public:
    struct Shape {
        int levels = 1;        // 1..kMaxLevels
        int firstLagsHalf = 8; // level 0 has 2 x this many lags
        int lagsPerLevel = 8;  // further levels have this many lags
        bool zeroLag = false;  // level 0 also gives lag 0 (carries the shot noise)
    };
    static constexpr int kMaxLevels = 40;
    static constexpr int kMaxLags = 256;

    // False when the shape is out of range; the correlator is unchanged then.
    [[nodiscard]] bool configure(const Shape& shape);
    const Shape& shape() const { return m_shape; }

    // Number of curve points of the shape.
    static std::size_t pointCount(const Shape& shape);
    std::size_t pointCount() const { return pointCount(m_shape); }

    // Forgets every bin: a new run.
    void reset();

    void addBin(double a, double b) { addBinAt(0, a, b); }
    // Adds `count` bins in which neither channel has counts.
    void addEmptyBins(std::uint64_t count) { addEmptyAt(0, count); }
    std::uint64_t binsAdded() const { return m_levels.empty() ? 0 : m_levels[0].bins; }

    // Writes the points that have data, in lag order: lag times in base bins and G values.
    // Stops at the first lag with no products yet, at the end of the spans, or at the end of
    // the shape. Returns the number written.
    std::size_t curve(std::span<double> lagBins, std::span<double> values,
                      bool symmetricNormalisation) const;

private:
    struct Level {
        int ring = 0;       // R: lags kept
        int firstLag = 0;   // first lag that gives a point
        std::vector<double> delay; // 2R
        std::vector<double> head;  // R
        std::vector<double> products; // R + 1, index = lag
        int pos = 0;
        std::uint64_t bins = 0;
        double totalA = 0.0;
        double totalB = 0.0;
        double pendingA = 0.0;
        double pendingB = 0.0;
        bool hasPending = false;
    };

    void addBinAt(std::size_t level, double a, double b);
    void addEmptyAt(std::size_t level, std::uint64_t count);
    void pushDelay(Level& level, double a);

    Shape m_shape;
    std::vector<Level> m_levels;
};

} // namespace platform
