// A multiple-tau correlator of two binned count streams: lag times grow in octaves, so one
// pass covers lags from one bin to many seconds at a fixed cost per photon.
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
// Photon streams are sparse at the short lags, so bins are addressed by their index and only
// bins with counts cost work: a level keeps its open bin, the non-zero a-values of the last R
// bins and the products per lag; empty bins are never touched.
//
// Invariants (per level k):
//   1. Bins with an index below `open` are closed: their counts are in the totals, in the
//      products and, for the last R of them, in `recent`; the next level has received them.
//   2. `recent` holds (index, a) of the last closed bins with a non-zero a, oldest first,
//      at most R of them.
//   3. `head[i]` is the b-value of bin i for i < R (zero for bins without counts).
//   4. `products[j]` = sum over closed bins t of b(t) x a(t - j).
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

    // Adds counts to base bin `bin`. Bins come in non-decreasing order; a bin below one
    // already passed is treated as the open bin.
    void add(std::uint64_t bin, double a, double b) {
        Level& level = m_levels.front();
        if (bin == level.open) {
            level.openA += a;
            level.openB += b;
            return;
        }
        addAt(0, bin, a, b);
    }

    // Closes every base bin below `bins`: the run so far spans that many complete bins. More
    // bins may be added afterwards.
    void finish(std::uint64_t bins);

    // Writes the points that have data, in lag order: lag times in base bins and G values.
    // Stops at the first lag not covered by the complete bins, at the end of the spans, or at
    // the end of the shape. Returns the number written. Call finish() first.
    std::size_t curve(std::span<double> lagBins, std::span<double> values,
                      bool symmetricNormalisation) const;

private:
    struct Recent {
        std::uint64_t index;
        double a;
    };
    struct Level {
        int ring = 0;     // R: lags kept
        int firstLag = 0; // first lag that gives a point
        std::uint64_t open = 0;
        double openA = 0.0;
        double openB = 0.0;
        // [recentBegin, recentEnd) of a 2R buffer, at most R entries; moved to the front when
        // the end is reached, so the scan over them is a plain loop.
        std::vector<Recent> recent;
        int recentBegin = 0;
        int recentEnd = 0;
        std::vector<double> head;     // R
        std::vector<double> products; // R + 1, index = lag
        std::uint64_t bins = 0;       // complete bins as of the last finish()
        double totalA = 0.0;
        double totalB = 0.0;
    };

    // Adds counts to bin `bin` of level `index`, closing that level's open bin first when
    // `bin` lies beyond it.
    void addAt(std::size_t index, std::uint64_t bin, double a, double b);
    // Takes closed bin t with counts (a, b) into the products, recent bins, head and totals.
    static void closeBin(Level& level, std::uint64_t t, double a, double b);

    Shape m_shape;
    std::vector<Level> m_levels;
};

} // namespace platform
