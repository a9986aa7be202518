// The multiple-tau correlator: cascade of sparse binned levels, products per pair and lag,
// normalisation.
#include <platform/correlator/multi_tau.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The inner loop of a bin is built twice, for AVX2 and for any x86-64, and picked when the
// library loads. The pick runs before a sanitizer's runtime is up, so sanitized builds (the
// fuzz and test builds with sanitizers) keep the one plain version.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define KYR_NO_VECTOR_CLONES
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KYR_NO_VECTOR_CLONES
#endif
#if defined(__x86_64__) && !defined(KYR_NO_VECTOR_CLONES)
#define KYR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KYR_VECTOR_CLONES
#endif

namespace platform {
namespace {
typedef double Double4 __attribute__((vector_size(32)));
typedef std::uint64_t Tag4 __attribute__((vector_size(32)));
} // namespace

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
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        Level& level = m_levels[k];
        if (k == 0) {
            level.ring = 2 * shape.firstLagsHalf;
            level.firstLag = shape.zeroLag ? 0 : 1;
        } else {
            level.ring = 2 * shape.lagsPerLevel;
            level.firstLag = shape.lagsPerLevel + 1;
        }
        const auto ring = static_cast<std::size_t>(level.ring);
        level.delay[0].assign(2 * ring, 0.0);
        level.delay[1].assign(2 * ring, 0.0);
        level.tags.assign(2 * ring, 0);
        level.head[0].assign(ring, 0.0);
        level.head[1].assign(ring, 0.0);
        level.products.assign(m_pairs.size() * (ring + 1), 0.0);
    }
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
        std::fill(level.delay[0].begin(), level.delay[0].end(), 0.0);
        std::fill(level.delay[1].begin(), level.delay[1].end(), 0.0);
        std::fill(level.tags.begin(), level.tags.end(), 0);
        level.position = 0;
        level.lastClosed = 0;
        level.closedAny = false;
        std::fill(level.head[0].begin(), level.head[0].end(), 0.0);
        std::fill(level.head[1].begin(), level.head[1].end(), 0.0);
        std::fill(level.products.begin(), level.products.end(), 0.0);
        level.bins = 0;
        level.total[0] = level.total[1] = 0.0;
    }
}

// Inlined into the walk up the levels, so the per-bin work costs no call.
__attribute__((always_inline)) inline void
MultiTauCorrelator::closeBin(Level& level, std::uint64_t t, double count0, double count1) const {
    const int ring = level.ring;
    const std::size_t stride = static_cast<std::size_t>(ring) + 1;
    double* delay0 = level.delay[0].data();
    double* delay1 = level.delay[1].data();
    std::uint64_t* tags = level.tags.data();
    // Empty bins between the last closed bin and this one are skipped in one step: the ring
    // moves on by their number (a whole turn is no move), and the slots they pass keep
    // whatever they held, which their tags mark as out of the window.
    const std::uint64_t empty =
        level.closedAny ? t - level.lastClosed - 1 : static_cast<std::uint64_t>(ring);
    const int skip =
        static_cast<int>(std::min<std::uint64_t>(empty, static_cast<std::uint64_t>(ring)));
    int p = level.position - skip;
    p += p < 0 ? ring : 0;
    // The delay line runs backwards: slot p + j holds bin t - j, j = 1..R, when its tag says
    // so, so the products of a pair are one forward loop over both arrays. A slot of another
    // bin counts as empty.
    const double counts[2] = {count0, count1};
    const double* past[2] = {delay0 + p, delay1 + p};
    const std::uint64_t* pastTags = tags + p;
    const int firstLag = std::max(level.firstLag, 1);
    double* row = level.products.data();
    for (const Pair& pair : m_pairs) {
        const double b = counts[pair.b];
        if (b == 0.0) {
            // Every product of the pair is zero: the sums stay as they are, bit for bit.
            row += stride;
            continue;
        }
        const double* a = past[pair.a];
        // Four lags at a time: one AVX register where the processor has it, two SSE ones
        // otherwise.
        const Double4 b4 = {b, b, b, b};
        int j = firstLag;
        const std::uint64_t first = t - static_cast<std::uint64_t>(j);
        Tag4 expected = {first, first - 1, first - 2, first - 3};
        const Tag4 four = {4, 4, 4, 4};
        for (; j + 3 <= ring; j += 4) {
            Double4 sum;
            Double4 value;
            Tag4 tag;
            std::memcpy(&sum, row + j, sizeof sum);
            std::memcpy(&value, a + j, sizeof value);
            std::memcpy(&tag, pastTags + j, sizeof tag);
            const Tag4 live = reinterpret_cast<Tag4>(tag == expected);
            value = reinterpret_cast<Double4>(reinterpret_cast<Tag4>(value) & live);
            sum += b4 * value;
            std::memcpy(row + j, &sum, sizeof sum);
            expected -= four;
        }
        for (; j <= ring; ++j) {
            if (pastTags[j] == t - static_cast<std::uint64_t>(j)) {
                row[j] += b * a[j];
            }
        }
        if (level.firstLag == 0) {
            row[0] += b * counts[pair.a];
        }
        row += stride;
    }
    if (t < static_cast<std::uint64_t>(ring)) {
        level.head[0][static_cast<std::size_t>(t)] = count0;
        level.head[1][static_cast<std::size_t>(t)] = count1;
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

// Built for each processor kind (see above); addAt() is its plain entry, as the inline add()
// of the header uses that before any definition here.
KYR_VECTOR_CLONES
void MultiTauCorrelator::climb(std::size_t index, std::uint64_t bin, double count0, double count1) {
    // Closing a level's open bin hands its counts to the level above, which may close its own
    // open bin in turn: one pass up the levels.
    for (;;) {
        Level& level = m_levels[index];
        if (bin <= level.open || (level.open0 == 0.0 && level.open1 == 0.0)) {
            level.open = std::max(level.open, bin);
            level.open0 += count0;
            level.open1 += count1;
            return;
        }
        const std::uint64_t closed = level.open;
        const double closed0 = level.open0;
        const double closed1 = level.open1;
        closeBin(level, closed, closed0, closed1);
        level.open = bin;
        level.open0 = count0;
        level.open1 = count1;
        if (++index == m_levels.size()) {
            return;
        }
        bin = closed >> 1;
        count0 = closed0;
        count1 = closed1;
    }
}

void MultiTauCorrelator::addAt(std::size_t index, std::uint64_t bin, double count0, double count1) {
    climb(index, bin, count0, count1);
}

void MultiTauCorrelator::finish(std::uint64_t bins) {
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        Level& level = m_levels[k];
        const std::uint64_t complete = bins >> k;
        if (level.open < complete && (level.open0 != 0.0 || level.open1 != 0.0)) {
            const std::uint64_t closed = level.open;
            const double closed0 = level.open0;
            const double closed1 = level.open1;
            closeBin(level, closed, closed0, closed1);
            level.open0 = level.open1 = 0.0;
            level.open = complete;
            if (k + 1 < m_levels.size()) {
                addAt(k + 1, closed >> 1, closed0, closed1);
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
                if (level.tags[slot] == bin) {
                    count = level.delay[static_cast<std::size_t>(a)][slot];
                }
            }
            lastA[static_cast<std::size_t>(j)] = lastA[static_cast<std::size_t>(j - 1)] + count;
        }
        double firstB = 0.0; // sum of the b-counts of the first j bins
        for (int j = 1; j < level.firstLag; ++j) {
            firstB += level.head[static_cast<std::size_t>(b)][static_cast<std::size_t>(j - 1)];
        }
        for (int j = level.firstLag; j <= level.ring; ++j) {
            if (j > 0) {
                firstB += level.head[static_cast<std::size_t>(b)][static_cast<std::size_t>(j - 1)];
            }
            if (written == room || level.bins <= static_cast<std::uint64_t>(j)) {
                return written;
            }
            const double pairs = static_cast<double>(level.bins - static_cast<std::uint64_t>(j));
            const double product = level.products[pair * stride + static_cast<std::size_t>(j)];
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
