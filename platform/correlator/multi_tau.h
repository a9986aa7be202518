// A multiple-tau correlator of the binned counts of two inputs: lag times grow in octaves, so
// one pass covers lags from one bin to many seconds at a fixed cost per photon. One cascade
// serves several correlations of the inputs (both autocorrelations and the cross-correlation)
// at once.
#pragma once

#include <platform/correlator/tick_divider.h>

#include <algorithm>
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
//   2. Bin lastClosed - i (0 <= i < R) owns slot position + 1 + i (mod R) of the delay line
//      and the tags, twice over (R places later too). The slot holds its counts when the tag
//      names that bin; otherwise the bin was empty and the slot holds an older bin's counts.
//   3. The head holds the counts of bin i for i < R.
//   4. Row a + 2b of the products at lag j = sum over closed bins t of b(t) x a(t - j), for
//      every pairing of the inputs that a pair reads (its own row; rows no pair reads may be
//      left behind). Each sum takes its terms in the order of t, so how the rows are computed
//      never changes a bit of them.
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
    // below one already passed is treated as the open bin. Call configure() first.
    void add(std::uint64_t bin, double count0, double count1) {
        Level& level = m_levels.front();
        if (bin == level.open) {
            level.open0 += count0;
            level.open1 += count1;
            return;
        }
        m_walk.climb(*this, bin, count0, count1);
    }

    // Adds photons: photon i lies in base bin binOf(ticks[i]), and bits 0 and 1 of inputs[i]
    // say which inputs saw it. Ticks come in non-decreasing order. The same as add() for each
    // photon, without a call per photon.
    void addPhotons(std::span<const std::uint64_t> ticks, std::span<const std::uint8_t> inputs,
                    const TickDivider& binOf) {
        m_walk.addPhotons(*this, ticks.data(), inputs.data(), std::min(ticks.size(), inputs.size()),
                          binOf);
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
    // A level's numbers in m_cells, from `cells` on, each part starting on a cache line: the
    // products (four rows, leading input a and following input b in row a + 2b, of the lags
    // firstLag..R that give points), the delay lines of input 0 and input 1 (2R slots each)
    // and the head (R bins, both counts side by side). Its 2R slot tags lie in m_tags from
    // `tags` on.
    struct Level {
        int ring = 0;     // R: lags kept
        int firstLag = 0; // first lag that gives a point
        std::uint64_t open = 0;
        double open0 = 0.0;
        double open1 = 0.0;
        int position = 0; // where the bin after lastClosed goes
        std::uint64_t lastClosed = 0;
        bool closedAny = false;
        std::uint64_t bins = 0; // complete bins as of the last finish()
        double total[2] = {0.0, 0.0};
        std::size_t cells = 0;
        std::size_t tags = 0;

        static constexpr std::size_t line(std::size_t n) { return (n + 7) / 8 * 8; }
        static constexpr std::size_t rowStride(int ring, int firstLag) {
            return line(static_cast<std::size_t>(ring + 1 - firstLag));
        }
        static constexpr std::size_t delayOffset(int ring, int firstLag) {
            return 4 * rowStride(ring, firstLag);
        }
        static constexpr std::size_t headOffset(int ring, int firstLag) {
            return delayOffset(ring, firstLag) + line(4 * static_cast<std::size_t>(ring));
        }
        static constexpr std::size_t size(int ring, int firstLag) {
            return headOffset(ring, firstLag) + line(2 * static_cast<std::size_t>(ring));
        }
        std::size_t rowStride() const { return rowStride(ring, firstLag); }
        std::size_t productsAt() const { return cells; }
        std::size_t delayAt() const { return cells + delayOffset(ring, firstLag); }
        std::size_t headAt() const { return cells + headOffset(ring, firstLag); }
        std::size_t cellsEnd() const { return cells + size(ring, firstLag); }
    };

    // The walks up the levels that a new base bin starts, one per shape kind and processor
    // kind; configure() picks one into m_walk, so no photon pays for the choice.
    struct Climbs;
    struct Walk {
        void (*climb)(MultiTauCorrelator&, std::uint64_t bin, double count0, double count1);
        void (*addPhotons)(MultiTauCorrelator&, const std::uint64_t* ticks,
                           const std::uint8_t* inputs, std::size_t count, const TickDivider& binOf);
    };

    Shape m_shape;
    std::vector<Pair> m_pairs;
    std::vector<Level> m_levels;
    std::vector<double> m_cells;       // from a cache line on
    std::vector<std::uint64_t> m_tags; // the bin each delay slot holds
    Walk m_walk{};
};

} // namespace platform
