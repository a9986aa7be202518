// The multiple-tau correlator: cascade of sparse binned levels, products per lag,
// normalisation.
#include <platform/correlator/multi_tau.h>

#include <algorithm>
#include <cmath>

namespace platform {

bool MultiTauCorrelator::configure(const Shape& shape) {
    const bool valid = shape.levels >= 1 && shape.levels <= kMaxLevels &&
                       shape.firstLagsHalf >= 1 && 2 * shape.firstLagsHalf <= kMaxLags &&
                       shape.lagsPerLevel >= 1 && 2 * shape.lagsPerLevel <= kMaxLags;
    if (!valid) {
        return false;
    }
    m_shape = shape;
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
        level.recent.assign(static_cast<std::size_t>(2 * level.ring), Recent{0, 0.0});
        level.head.assign(static_cast<std::size_t>(level.ring), 0.0);
        level.products.assign(static_cast<std::size_t>(level.ring + 1), 0.0);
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
        level.openA = level.openB = 0.0;
        level.recentBegin = level.recentEnd = 0;
        std::fill(level.head.begin(), level.head.end(), 0.0);
        std::fill(level.products.begin(), level.products.end(), 0.0);
        level.bins = 0;
        level.totalA = level.totalB = 0.0;
    }
}

void MultiTauCorrelator::closeBin(Level& level, std::uint64_t t, double a, double b) {
    const std::uint64_t ring = static_cast<std::uint64_t>(level.ring);
    // Bins beyond the longest lag are never needed again: bins only move forward.
    while (level.recentBegin != level.recentEnd &&
           t - level.recent[static_cast<std::size_t>(level.recentBegin)].index > ring) {
        ++level.recentBegin;
    }
    if (b != 0.0) {
        double* products = level.products.data();
        const std::uint64_t firstLag = static_cast<std::uint64_t>(std::max(level.firstLag, 1));
        // Oldest first, stopping before the shortest lag this level keeps.
        const Recent* r = level.recent.data() + level.recentBegin;
        const Recent* end = level.recent.data() + level.recentEnd;
        for (; r != end; ++r) {
            const std::uint64_t lag = t - r->index;
            if (lag < firstLag) {
                break;
            }
            products[lag] += b * r->a;
        }
        if (level.firstLag == 0) {
            products[0] += b * a;
        }
        if (t < ring) {
            level.head[static_cast<std::size_t>(t)] = b;
        }
    }
    if (a != 0.0) {
        if (level.recentEnd - level.recentBegin == level.ring) {
            ++level.recentBegin;
        }
        if (level.recentEnd == 2 * level.ring) {
            std::copy(level.recent.begin() + level.recentBegin, level.recent.end(), level.recent.begin());
            level.recentEnd -= level.recentBegin;
            level.recentBegin = 0;
        }
        level.recent[static_cast<std::size_t>(level.recentEnd++)] = {t, a};
    }
    level.totalA += a;
    level.totalB += b;
}

void MultiTauCorrelator::addAt(std::size_t index, std::uint64_t bin, double a, double b) {
    // Closing a level's open bin hands its counts to the level above, which may close its own
    // open bin in turn: one pass up the levels.
    for (;;) {
        Level& level = m_levels[index];
        if (bin <= level.open || (level.openA == 0.0 && level.openB == 0.0)) {
            level.open = std::max(level.open, bin);
            level.openA += a;
            level.openB += b;
            return;
        }
        const std::uint64_t closed = level.open;
        const double closedA = level.openA;
        const double closedB = level.openB;
        closeBin(level, closed, closedA, closedB);
        level.open = bin;
        level.openA = a;
        level.openB = b;
        if (++index == m_levels.size()) {
            return;
        }
        bin = closed >> 1;
        a = closedA;
        b = closedB;
    }
}

void MultiTauCorrelator::finish(std::uint64_t bins) {
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        Level& level = m_levels[k];
        const std::uint64_t complete = bins >> k;
        if (level.open < complete && (level.openA != 0.0 || level.openB != 0.0)) {
            const std::uint64_t closed = level.open;
            const double closedA = level.openA;
            const double closedB = level.openB;
            closeBin(level, closed, closedA, closedB);
            level.openA = level.openB = 0.0;
            level.open = complete;
            if (k + 1 < m_levels.size()) {
                addAt(k + 1, closed >> 1, closedA, closedB);
            }
        }
        level.bins = std::max(level.bins, complete);
    }
}

std::size_t MultiTauCorrelator::curve(std::span<double> lagBins, std::span<double> values,
                                      bool symmetricNormalisation) const {
    const std::size_t room = std::min(lagBins.size(), values.size());
    std::size_t written = 0;
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        const Level& level = m_levels[k];
        const double width = std::ldexp(1.0, static_cast<int>(k));
        // Sums of the a-values of the last j bins, from the recent bins.
        std::vector<double> lastA(static_cast<std::size_t>(level.ring) + 1, 0.0);
        for (int i = level.recentBegin; i < level.recentEnd; ++i) {
            const Recent& r = level.recent[static_cast<std::size_t>(i)];
            if (r.index < level.bins && level.bins - r.index <= static_cast<std::uint64_t>(level.ring)) {
                lastA[static_cast<std::size_t>(level.bins - r.index)] += r.a;
            }
        }
        for (std::size_t j = 1; j < lastA.size(); ++j) {
            lastA[j] += lastA[j - 1];
        }
        double firstB = 0.0; // sum of the b-values of the first j bins
        for (int j = 1; j < level.firstLag; ++j) {
            firstB += level.head[static_cast<std::size_t>(j - 1)];
        }
        for (int j = level.firstLag; j <= level.ring; ++j) {
            if (j > 0) {
                firstB += level.head[static_cast<std::size_t>(j - 1)];
            }
            if (written == room || level.bins <= static_cast<std::uint64_t>(j)) {
                return written;
            }
            const double pairs = static_cast<double>(level.bins - static_cast<std::uint64_t>(j));
            const double product = level.products[static_cast<std::size_t>(j)];
            double g = 0.0;
            if (symmetricNormalisation) {
                const double delayed = level.totalA - lastA[static_cast<std::size_t>(j)];
                const double direct = level.totalB - firstB;
                if (delayed > 0.0 && direct > 0.0) {
                    g = pairs * product / (delayed * direct);
                }
            } else if (level.totalA > 0.0 && level.totalB > 0.0) {
                const double bins = static_cast<double>(level.bins);
                g = product / pairs * bins * bins / (level.totalA * level.totalB);
            }
            lagBins[written] = j * width;
            values[written] = g;
            ++written;
        }
    }
    return written;
}

} // namespace platform
