// The multiple-tau correlator: cascade of sparse binned levels, products per pairing of the
// inputs and lag, normalisation.
#include <platform/correlator/multi_tau.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform {
namespace {

typedef double Double4 __attribute__((vector_size(32)));
typedef std::uint64_t Tag4 __attribute__((vector_size(32)));

// Product rows a pair may read, bit a + 2b for leading input a and following input b.
constexpr unsigned kAllRows = 0xFu;
// Both autocorrelations and the cross-correlation of input 0 before input 1 (rows 0, 3 and
// 2): the instrument's own three correlators.
constexpr unsigned kInstrumentRows = 1u << 0 | 1u << 3 | 1u << 2;

// A level's ring R and the first lag that gives a point, fixed at compile time: the walk over
// the lags is unrolled and its end costs no branch the processor could mispredict (the level
// at which a photon's climb stops is random, so a loop whose length depends on the level
// would). Rows outside kRowSet are left alone.
template <int kRowFirst, int kRing, unsigned kRowSet>
struct FixedLags {
    static_assert(kRowFirst >= 1 && (kRing - kRowFirst + 1) % 4 == 0, "whole groups of four");
    static constexpr bool kFixed = true;
    static constexpr unsigned kRows = kRowSet;
    static constexpr int ring(int /*levelRing*/) { return kRing; }
    static constexpr int rowFirst(int /*levelFirst*/) { return kRowFirst; }
};

// The same as the level says, for any shape.
struct LevelLags {
    static constexpr bool kFixed = false;
    static constexpr unsigned kRows = kAllRows;
    static int ring(int levelRing) { return levelRing; }
    static int rowFirst(int levelFirst) { return levelFirst; }
};

// The standard shape: 16 lags on level 0 without lag 0, and lags 9..16 on every other level.
template <unsigned kRows>
using StandardBase = FixedLags<1, 16, kRows>;
template <unsigned kRows>
using StandardUpper = FixedLags<9, 16, kRows>;
bool isStandard(const MultiTauCorrelator::Shape& shape) {
    return shape.firstLagsHalf == 8 && shape.lagsPerLevel == 8 && !shape.zeroLag;
}

// The bins that closed bin t meets at its lags: slot j of each input's delay line and of the
// tags holds bin t - j when its tag says so, and an older, empty-meaning bin otherwise.
struct Window {
    const double* past0;
    const double* past1;
    const std::uint64_t* tags;
    std::uint64_t t;
};

// No count in either input, in one test of the bits: comparing each count with zero in turn
// is a branch on which input saw the open bin's photon, which is random. A count of -0 reads
// as a count here; it closes a bin that adds nothing.
__attribute__((always_inline)) inline bool isEmpty(double count0, double count1) {
    return (std::bit_cast<std::uint64_t>(count0) | std::bit_cast<std::uint64_t>(count1)) == 0;
}

__attribute__((always_inline)) inline void accumulate(double* sums, const Double4& terms) {
    Double4 sum;
    std::memcpy(&sum, sums, sizeof sum);
    sum += terms;
    std::memcpy(sums, &sum, sizeof sum);
}

// Adds b(t) x a(t - j) for the lags j..j+3 to the rows of the pairings in kRows (row a + 2b,
// each `stride` apart; lag j at `at`). One tag comparison serves every row, and no row is
// skipped for a zero count, so no branch depends on which input saw the photon.
template <unsigned kRows>
__attribute__((always_inline)) inline void addFourLags(double* products, std::size_t stride,
                                                       const Window& window, const Double4& b0,
                                                       const Double4& b1, int j, int at) {
    const std::uint64_t first = window.t - static_cast<std::uint64_t>(j);
    const Tag4 expected = Tag4{} + first - Tag4{0, 1, 2, 3};
    Tag4 tags;
    std::memcpy(&tags, window.tags + j, sizeof tags);
    const Tag4 live = reinterpret_cast<Tag4>(tags == expected);
    Double4 a0;
    Double4 a1;
    std::memcpy(&a0, window.past0 + j, sizeof a0);
    std::memcpy(&a1, window.past1 + j, sizeof a1);
    a0 = reinterpret_cast<Double4>(reinterpret_cast<Tag4>(a0) & live);
    a1 = reinterpret_cast<Double4>(reinterpret_cast<Tag4>(a1) & live);
    double* row = products + at;
    if constexpr ((kRows & 1u) != 0) {
        accumulate(row, b0 * a0);
    }
    if constexpr ((kRows & 2u) != 0) {
        accumulate(row + stride, b0 * a1);
    }
    if constexpr ((kRows & 4u) != 0) {
        accumulate(row + 2 * stride, b1 * a0);
    }
    if constexpr ((kRows & 8u) != 0) {
        accumulate(row + 3 * stride, b1 * a1);
    }
}

// The same for one lag, for the lags of a shape beyond its last whole group of four.
inline void addOneLag(double* products, std::size_t stride, const Window& window, double b0,
                      double b1, int j, int at) {
    if (window.tags[j] != window.t - static_cast<std::uint64_t>(j)) {
        return;
    }
    const double a0 = window.past0[j];
    const double a1 = window.past1[j];
    double* row = products + at;
    row[0] += b0 * a0;
    row[stride] += b0 * a1;
    row[2 * stride] += b1 * a0;
    row[3 * stride] += b1 * a1;
}

// Adds the products of closed bin t for the lags 1..R that give points. Lag j of a row lies
// `rowFirst` places before j: rows begin at the first lag that gives a point, which is lag 0
// only where the level keeps the zero lag (added by the caller).
template <class Lags>
__attribute__((always_inline)) inline void addLags(double* products, std::size_t stride,
                                                   const Window& window, double count0,
                                                   double count1, int rowFirst, int ring) {
    const Double4 b0 = Double4{} + count0;
    const Double4 b1 = Double4{} + count1;
    if constexpr (Lags::kFixed) {
        constexpr int first = Lags::rowFirst(0);
        constexpr int groups = (Lags::ring(0) - first + 1) / 4;
        [&]<int... group>(std::integer_sequence<int, group...>) __attribute__((always_inline)) {
            (addFourLags<Lags::kRows>(products, stride, window, b0, b1, first + 4 * group,
                                      4 * group),
             ...);
        }
        (std::make_integer_sequence<int, groups>{});
    } else {
        int j = std::max(rowFirst, 1);
        for (; j + 3 <= ring; j += 4) {
            addFourLags<Lags::kRows>(products, stride, window, b0, b1, j, j - rowFirst);
        }
        for (; j <= ring; ++j) {
            addOneLag(products, stride, window, count0, count1, j, j - rowFirst);
        }
    }
}

} // namespace

struct MultiTauCorrelator::Climbs {
    // Takes closed bin t into the products, recent bins, head and totals of a level.
    template <class Lags>
    __attribute__((always_inline)) static void closeBin(double* cells, std::uint64_t* allTags,
                                                        Level& level, std::uint64_t t,
                                                        double count0, double count1) {
        const int ring = Lags::ring(level.ring);
        const int rowFirst = Lags::rowFirst(level.firstLag);
        const std::size_t stride = Level::rowStride(ring, rowFirst);
        double* products = cells + level.cells;
        double* delay0 = products + Level::delayOffset(ring, rowFirst);
        double* delay1 = delay0 + 2 * static_cast<std::size_t>(ring);
        std::uint64_t* tags = allTags + level.tags;
        // Empty bins between the last closed bin and this one are skipped in one step: the
        // ring moves on by their number (a whole turn is no move), and the slots they pass
        // keep whatever they held, which their tags mark as out of the window.
        const std::uint64_t empty =
            level.closedAny ? t - level.lastClosed - 1 : static_cast<std::uint64_t>(ring);
        const int skip =
            static_cast<int>(std::min<std::uint64_t>(empty, static_cast<std::uint64_t>(ring)));
        int p = level.position - skip;
        p += p < 0 ? ring : 0;
        // The delay line runs backwards: slot p + j holds bin t - j, j = 1..R, when its tag
        // says so, so the products are one forward walk over the lags.
        const Window window{delay0 + p, delay1 + p, tags + p, t};
        addLags<Lags>(products, stride, window, count0, count1, rowFirst, ring);
        if (rowFirst == 0) {
            products[0] += count0 * count0;
            products[stride] += count0 * count1;
            products[2 * stride] += count1 * count0;
            products[3 * stride] += count1 * count1;
        }
        if (t < static_cast<std::uint64_t>(ring)) {
            double* head = products + Level::headOffset(ring, rowFirst) + 2 * t;
            head[0] = count0;
            head[1] = count1;
        }
        delay0[p] = delay0[p + ring] = count0;
        delay1[p] = delay1[p + ring] = count1;
        tags[p] = tags[p + ring] = t;
        level.position = p == 0 ? ring - 1 : p - 1;
        level.lastClosed = t;
        level.closedAny = true;
        level.total[0] += count0;
        level.total[1] += count1;
    }

    // Adds counts to bin `bin` of level `index`, closing that level's open bin first when
    // `bin` lies beyond it. Closing a level's open bin hands its counts to the level above,
    // which may close its own open bin in turn: one pass up the levels.
    template <class BaseLags, class UpperLags>
    __attribute__((always_inline)) static void climbFrom(MultiTauCorrelator& self,
                                                         std::size_t index, std::uint64_t bin,
                                                         double count0, double count1) {
        double* cells = self.m_cells.data();
        std::uint64_t* tags = self.m_tags.data();
        Level* level = self.m_levels.data() + index;
        Level* const top = self.m_levels.data() + self.m_levels.size() - 1;
        for (;;) {
            if (bin <= level->open || isEmpty(level->open0, level->open1)) {
                level->open = std::max(level->open, bin);
                level->open0 += count0;
                level->open1 += count1;
                return;
            }
            const std::uint64_t closed = level->open;
            const double closed0 = level->open0;
            const double closed1 = level->open1;
            if (level != top) {
                // The level above closes a bin too, more often than not: its numbers and the
                // first lines of its products are on their way while this level works.
                const Level& next = level[1];
                __builtin_prefetch(&next);
                const double* rows = cells + next.cells;
                __builtin_prefetch(rows);
                __builtin_prefetch(rows + 8);
                __builtin_prefetch(rows + 16);
                __builtin_prefetch(rows + 24);
            }
            if constexpr (std::is_same_v<BaseLags, UpperLags>) {
                closeBin<UpperLags>(cells, tags, *level, closed, closed0, closed1);
            } else if (level == self.m_levels.data()) {
                closeBin<BaseLags>(cells, tags, *level, closed, closed0, closed1);
            } else {
                closeBin<UpperLags>(cells, tags, *level, closed, closed0, closed1);
            }
            level->open = bin;
            level->open0 = count0;
            level->open1 = count1;
            if (level == top) {
                return;
            }
            ++level;
            bin = closed >> 1;
            count0 = closed0;
            count1 = closed1;
        }
    }

    // add() for each photon, with the photon's base bin and counts worked out here.
    template <class BaseLags, class UpperLags>
    __attribute__((always_inline)) static void
    addPhotonsFrom(MultiTauCorrelator& self, const std::uint64_t* ticks, const std::uint8_t* inputs,
                   std::size_t count, const TickDivider& binOf) {
        Level& base = self.m_levels.front();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t bin = binOf(ticks[i]);
            const double count0 = inputs[i] & 1u;
            const double count1 = inputs[i] >> 1;
            if (bin == base.open) {
                base.open0 += count0;
                base.open1 += count1;
            } else {
                climbFrom<BaseLags, UpperLags>(self, 0, bin, count0, count1);
            }
        }
    }

    template <class BaseLags, class UpperLags>
    static void climb(MultiTauCorrelator& self, std::uint64_t bin, double count0, double count1) {
        climbFrom<BaseLags, UpperLags>(self, 0, bin, count0, count1);
    }
    template <class BaseLags, class UpperLags>
    static void addPhotons(MultiTauCorrelator& self, const std::uint64_t* ticks,
                           const std::uint8_t* inputs, std::size_t count,
                           const TickDivider& binOf) {
        addPhotonsFrom<BaseLags, UpperLags>(self, ticks, inputs, count, binOf);
    }

#if defined(__x86_64__)
    template <class BaseLags, class UpperLags>
    __attribute__((target("avx2"))) static void
    climbAvx2(MultiTauCorrelator& self, std::uint64_t bin, double count0, double count1) {
        climbFrom<BaseLags, UpperLags>(self, 0, bin, count0, count1);
    }
    template <class BaseLags, class UpperLags>
    __attribute__((target("avx2"))) static void
    addPhotonsAvx2(MultiTauCorrelator& self, const std::uint64_t* ticks, const std::uint8_t* inputs,
                   std::size_t count, const TickDivider& binOf) {
        addPhotonsFrom<BaseLags, UpperLags>(self, ticks, inputs, count, binOf);
    }
#endif

    template <class BaseLags, class UpperLags>
    static Walk walk() {
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2")) {
            return {&climbAvx2<BaseLags, UpperLags>, &addPhotonsAvx2<BaseLags, UpperLags>};
        }
#endif
        return {&climb<BaseLags, UpperLags>, &addPhotons<BaseLags, UpperLags>};
    }

    static Walk pick(const Shape& shape, std::span<const Pair> pairs) {
        unsigned rows = 0;
        for (const Pair& pair : pairs) {
            rows |= 1u << (pair.a + 2 * pair.b);
        }
        if (!isStandard(shape)) {
            return walk<LevelLags, LevelLags>();
        }
        if ((rows & ~kInstrumentRows) == 0) {
            return walk<StandardBase<kInstrumentRows>, StandardUpper<kInstrumentRows>>();
        }
        return walk<StandardBase<kAllRows>, StandardUpper<kAllRows>>();
    }
};

bool MultiTauCorrelator::configure(const Shape& shape, std::span<const Pair> pairs) {
    const bool validShape = shape.levels >= 1 && shape.levels <= kMaxLevels &&
                            shape.firstLagsHalf >= 1 && 2 * shape.firstLagsHalf <= kMaxLags &&
                            shape.lagsPerLevel >= 1 && 2 * shape.lagsPerLevel <= kMaxLags;
    const bool validPairs =
        pairs.size() <= kMaxPairs && std::all_of(pairs.begin(), pairs.end(), [](const Pair& p) {
            return (p.a == 0 || p.a == 1) && (p.b == 0 || p.b == 1);
        });
    if (!validShape || !validPairs) {
        return false;
    }
    m_shape = shape;
    m_pairs.assign(pairs.begin(), pairs.end());
    m_levels.assign(static_cast<std::size_t>(shape.levels), Level{});
    std::size_t cells = 0;
    std::size_t tags = 0;
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        Level& level = m_levels[k];
        if (k == 0) {
            level.ring = 2 * shape.firstLagsHalf;
            level.firstLag = shape.zeroLag ? 0 : 1;
        } else {
            level.ring = 2 * shape.lagsPerLevel;
            level.firstLag = shape.lagsPerLevel + 1;
        }
        level.cells = cells;
        level.tags = tags;
        cells = level.cellsEnd();
        tags += 2 * static_cast<std::size_t>(level.ring);
    }
    // The levels start on a cache line: the vector only promises the alignment of a double.
    m_cells.assign(cells + 7, 0.0);
    std::size_t first = 0;
    while (reinterpret_cast<std::uintptr_t>(m_cells.data() + first) % 64 != 0) {
        ++first;
    }
    for (Level& level : m_levels) {
        level.cells += first;
    }
    m_tags.assign(tags, 0);
    m_walk = Climbs::pick(shape, m_pairs);
    return true;
}

std::size_t MultiTauCorrelator::pointCount(const Shape& shape) {
    if (shape.levels < 1) {
        return 0;
    }
    const std::size_t first =
        static_cast<std::size_t>(2 * shape.firstLagsHalf) + (shape.zeroLag ? 1 : 0);
    return first + static_cast<std::size_t>(shape.levels - 1) *
                       static_cast<std::size_t>(shape.lagsPerLevel);
}

void MultiTauCorrelator::reset() {
    for (Level& level : m_levels) {
        level.open = 0;
        level.open0 = level.open1 = 0.0;
        level.position = 0;
        level.lastClosed = 0;
        level.closedAny = false;
        level.bins = 0;
        level.total[0] = level.total[1] = 0.0;
    }
    std::fill(m_cells.begin(), m_cells.end(), 0.0);
    std::fill(m_tags.begin(), m_tags.end(), 0);
}

void MultiTauCorrelator::finish(std::uint64_t bins) {
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        Level& level = m_levels[k];
        const std::uint64_t complete = bins >> k;
        if (level.open < complete && (level.open0 != 0.0 || level.open1 != 0.0)) {
            const std::uint64_t closed = level.open;
            const double closed0 = level.open0;
            const double closed1 = level.open1;
            Climbs::closeBin<LevelLags>(m_cells.data(), m_tags.data(), level, closed, closed0,
                                        closed1);
            level.open0 = level.open1 = 0.0;
            level.open = complete;
            if (k + 1 < m_levels.size()) {
                Climbs::climbFrom<LevelLags, LevelLags>(*this, k + 1, closed >> 1, closed0,
                                                        closed1);
            }
        }
        level.bins = std::max(level.bins, complete);
    }
}

std::size_t MultiTauCorrelator::curve(std::size_t pair, std::span<double> lagBins,
                                      std::span<double> values, bool symmetricNormalisation) const {
    if (pair >= m_pairs.size()) {
        return 0;
    }
    const int a = m_pairs[pair].a;
    const int b = m_pairs[pair].b;
    const std::size_t room = std::min(lagBins.size(), values.size());
    std::size_t written = 0;
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        const Level& level = m_levels[k];
        const double width = std::ldexp(1.0, static_cast<int>(k));
        const std::size_t stride = static_cast<std::size_t>(level.ring) + 1;
        // lastA[j]: sum of the a-counts of the last j complete bins. Bins after the last
        // closed one are empty; the R bins up to it are in the delay line.
        std::vector<double> lastA(stride, 0.0);
        const std::uint64_t ring = static_cast<std::uint64_t>(level.ring);
        for (std::uint64_t j = 1; j <= ring; ++j) {
            double count = 0.0;
            const std::uint64_t bin = level.bins - j;
            if (level.closedAny && j <= level.bins && bin <= level.lastClosed &&
                level.lastClosed - bin < ring) {
                const std::uint64_t back = level.lastClosed - bin; // 0 = the last closed bin
                const auto slot = static_cast<std::size_t>(
                    (static_cast<std::uint64_t>(level.position) + 1 + back) % ring);
                if (m_tags[level.tags + slot] == bin) {
                    count = m_cells[level.delayAt() +
                                    static_cast<std::size_t>(a) * 2 *
                                        static_cast<std::size_t>(level.ring) +
                                    slot];
                }
            }
            lastA[static_cast<std::size_t>(j)] = lastA[static_cast<std::size_t>(j - 1)] + count;
        }
        double firstB = 0.0; // sum of the b-counts of the first j bins
        const double* head = m_cells.data() + level.headAt();
        const double* products = m_cells.data() + level.productsAt();
        const auto lane = static_cast<std::size_t>(a + 2 * b);
        for (int j = 1; j < level.firstLag; ++j) {
            firstB += head[2 * static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(b)];
        }
        for (int j = level.firstLag; j <= level.ring; ++j) {
            if (j > 0) {
                firstB += head[2 * static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(b)];
            }
            if (written == room || level.bins <= static_cast<std::uint64_t>(j)) {
                return written;
            }
            const double pairs = static_cast<double>(level.bins - static_cast<std::uint64_t>(j));
            const double product =
                products[lane * level.rowStride() + static_cast<std::size_t>(j - level.firstLag)];
            const double totalA = level.total[a];
            const double totalB = level.total[b];
            double g = 0.0;
            if (symmetricNormalisation) {
                const double delayed = totalA - lastA[static_cast<std::size_t>(j)];
                const double direct = totalB - firstB;
                if (delayed > 0.0 && direct > 0.0) {
                    g = pairs * product / (delayed * direct);
                }
            } else if (totalA > 0.0 && totalB > 0.0) {
                const double bins = static_cast<double>(level.bins);
                g = product / pairs * bins * bins / (totalA * totalB);
            }
            lagBins[written] = j * width;
            values[written] = g;
            ++written;
        }
    }
    return written;
}

} // namespace platform
