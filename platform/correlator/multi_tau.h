// A multiple-tau correlator of the binned counts of two inputs: lag times grow in octaves, so
// one pass covers lags from one bin to many seconds at a fixed cost per photon. One cascade
// serves several correlations of the inputs (both autocorrelations and the cross-correlation)
// at once.
#pragma once

#include <array>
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
// A correlation (pair) names its leading input a and its following input b:
// G(tau) = <a(t) b(t + tau)> / (<a> <b>); a = b gives an autocorrelation. With the symmetric
// normalisation each lag is divided by the means of exactly the bins that entered its
// products, so slow drifts of the intensity do not lift the tail of the curve; without it, by
// the means of the whole run.
//
// Photon streams are sparse at the short lags, so bins are addressed by their index and only
// bins with counts cost work: a level keeps its open bin, the counts of the last R bins up to
// the last bin it closed, and the products per pair and lag. A stretch of empty bins costs one
// step of the ring, whatever its length: each slot is tagged with the bin it holds, and a slot
// whose tag is not the bin it stands for reads as empty, so nothing is cleared.
//
// Invariants (per level k):
//   1. Bins with an index below `open` are closed: their counts are in the totals, the
//      products and the head, and the next level has received them.
//   2. Bin lastClosed - i (0 <= i < R) owns slot position + 1 + i (mod R) of delay[input]
//      and tags, twice over (R places later too). The slot holds its counts when the tag
//      names that bin; otherwise the bin was empty and the slot holds an older bin's counts.
//   3. head[input][i] is the count of `input` in bin i for i < R.
//   4. products[pair][j] = sum over closed bins t of b(t) x a(t - j).
// Not synchronised.
class MultiTauCorrelator {
public:
    struct Shape {
        int levels = 1;        // 1..kMaxLevels
        int firstLagsHalf = 8; // level 0 has 2 x this many lags
        int lagsPerLevel = 8;  // further levels have this many lags
        bool zeroLag = false;  // level 0 also gives lag 0 (carries the shot noise)

        friend bool operator==(const Shape&, const Shape&) = default;
    };
    struct Pair {
        int a = 0; // input 0 or 1
        int b = 0;
    };
    static constexpr int kMaxLevels = 40;
    static constexpr int kMaxLags = 256;
    static constexpr std::size_t kMaxPairs = 8;

    // False when the shape or a pair is out of range; the correlator is unchanged then.
    [[nodiscard]] bool configure(const Shape& shape, std::span<const Pair> pairs);
    const Shape& shape() const { return m_shape; }
    std::size_t pairCount() const { return m_pairs.size(); }

    // Number of curve points of the shape.
    static std::size_t pointCount(const Shape& shape);
    std::size_t pointCount() const { return pointCount(m_shape); }

    // Forgets every bin: a new run.
    void reset();

    // Adds counts of both inputs to base bin `bin`. Bins come in non-decreasing order; a bin
    // below one already passed is treated as the open bin.
    void add(std::uint64_t bin, double count0, double count1) {
        Level& level = m_levels.front();
        if (bin == level.open) {
            level.open0 += count0;
            level.open1 += count1;
            return;
        }
        addAt(0, bin, count0, count1);
    }

    // Closes every base bin below `bins`: the run so far spans that many complete bins. More
    // bins may be added afterwards.
    void finish(std::uint64_t bins);

    // Writes the points of pair `pair` that have data, in lag order: lag times in base bins
    // and G values. Stops at the first lag not covered by the complete bins, at the end of the
    // spans, or at the end of the shape. Returns the number written. Call finish() first.
    std::size_t curve(std::size_t pair, std::span<double> lagBins, std::span<double> values,
                      bool symmetricNormalisation) const;

private:
    struct Level {
        int ring = 0;     // R: lags kept
        int firstLag = 0; // first lag that gives a point
        std::uint64_t open = 0;
        double open0 = 0.0;
        double open1 = 0.0;
        std::array<std::vector<double>, 2> delay; // 2R each
        std::vector<std::uint64_t> tags;          // 2R: the bin each delay slot holds
        int position = 0;                         // where the bin after lastClosed goes
        std::uint64_t lastClosed = 0;
        bool closedAny = false;
        std::array<std::vector<double>, 2> head; // R each
        std::vector<double> products;            // pairs x (R + 1), index = lag
        std::uint64_t bins = 0;                  // complete bins as of the last finish()
        double total[2] = {0.0, 0.0};
    };

    // Adds counts to bin `bin` of level `index`, closing that level's open bin first when
    // `bin` lies beyond it.
    void addAt(std::size_t index, std::uint64_t bin, double count0, double count1);
    // The work of addAt: the walk up the levels, with the closing of each bin inlined.
    void climb(std::size_t index, std::uint64_t bin, double count0, double count1);
    // Takes closed bin t into the products, recent bins, head and totals.
    void closeBin(Level& level, std::uint64_t t, double count0, double count1) const;

    Shape m_shape;
    std::vector<Pair> m_pairs;
    std::vector<Level> m_levels;
};

} // namespace platform
