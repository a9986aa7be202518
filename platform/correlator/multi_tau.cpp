// The multiple-tau correlator: cascade of binned levels, products per lag, normalisation.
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
        level.delay.assign(static_cast<std::size_t>(2 * level.ring), 0.0);
        level.head.assign(static_cast<std::size_t>(level.ring), 0.0);
        level.products.assign(static_cast<std::size_t>(level.ring + 1), 0.0);
    }
    return true;
}

std::size_t MultiTauCorrelator::pointCount(const Shape& shape) {
    if (shape.levels < 1) {
        return 0;
    }
    const std::size_t first = static_cast<std::size_t>(2 * shape.firstLagsHalf) + (shape.zeroLag ? 1 : 0);
    return first + static_cast<std::size_t>(shape.levels - 1) * static_cast<std::size_t>(shape.lagsPerLevel);
}

void MultiTauCorrelator::reset() {
    for (Level& level : m_levels) {
        std::fill(level.delay.begin(), level.delay.end(), 0.0);
        std::fill(level.head.begin(), level.head.end(), 0.0);
        std::fill(level.products.begin(), level.products.end(), 0.0);
        level.pos = 0;
        level.bins = 0;
        level.totalA = level.totalB = 0.0;
        level.pendingA = level.pendingB = 0.0;
        level.hasPending = false;
    }
}

void MultiTauCorrelator::pushDelay(Level& level, double a) {
    level.delay[static_cast<std::size_t>(level.pos)] = a;
    level.delay[static_cast<std::size_t>(level.pos + level.ring)] = a;
    if (++level.pos == level.ring) {
        level.pos = 0;
    }
}

void MultiTauCorrelator::addBinAt(std::size_t index, double a, double b) {
    Level& level = m_levels[index];
    if (b != 0.0) {
        // delay[pos + R - j] is a(t - j) for j = 1..R (invariant 1).
        const double* past = level.delay.data() + level.pos + level.ring;
        double* products = level.products.data();
        const int first = std::max(level.firstLag, 1);
        for (int j = first; j <= level.ring; ++j) {
            products[j] += b * past[-j];
        }
        if (level.firstLag == 0) {
            products[0] += b * a;
        }
        if (level.bins < static_cast<std::uint64_t>(level.ring)) {
            level.head[static_cast<std::size_t>(level.bins)] = b;
        }
    }
    level.totalA += a;
    level.totalB += b;
    ++level.bins;
    pushDelay(level, a);

    if (index + 1 == m_levels.size()) {
        return;
    }
    if (level.hasPending) {
        level.hasPending = false;
        addBinAt(index + 1, level.pendingA + a, level.pendingB + b);
    } else {
        level.hasPending = true;
        level.pendingA = a;
        level.pendingB = b;
    }
}

void MultiTauCorrelator::addEmptyAt(std::size_t index, std::uint64_t count) {
    while (count > 0) {
        Level& level = m_levels[index];
        const std::uint64_t zeros = std::min<std::uint64_t>(count, static_cast<std::uint64_t>(level.ring));
        for (std::uint64_t i = 0; i < zeros; ++i) {
            pushDelay(level, 0.0);
        }
        level.bins += count;
        if (index + 1 == m_levels.size()) {
            return;
        }
        std::uint64_t left = count;
        if (level.hasPending) {
            // The first empty bin completes the pair that is waiting.
            level.hasPending = false;
            --left;
            addBinAt(index + 1, level.pendingA, level.pendingB);
        }
        if (left % 2 != 0) {
            level.hasPending = true;
            level.pendingA = level.pendingB = 0.0;
        }
        count = left / 2;
        ++index;
    }
}

std::size_t MultiTauCorrelator::curve(std::span<double> lagBins, std::span<double> values,
                                      bool symmetricNormalisation) const {
    const std::size_t room = std::min(lagBins.size(), values.size());
    std::size_t written = 0;
    for (std::size_t k = 0; k < m_levels.size(); ++k) {
        const Level& level = m_levels[k];
        const double width = std::ldexp(1.0, static_cast<int>(k));
        const double* past = level.delay.data() + level.pos + level.ring;
        double lastA = 0.0; // sum of the last j a-values
        double firstB = 0.0; // sum of the first j b-values
        for (int j = 1; j < level.firstLag; ++j) {
            lastA += past[-j];
            firstB += level.head[static_cast<std::size_t>(j - 1)];
        }
        for (int j = level.firstLag; j <= level.ring; ++j) {
            if (j > 0) {
                lastA += past[-j];
                firstB += level.head[static_cast<std::size_t>(j - 1)];
            }
            if (written == room || level.bins <= static_cast<std::uint64_t>(j)) {
                return written;
            }
            const double pairs = static_cast<double>(level.bins - static_cast<std::uint64_t>(j));
            const double product = level.products[static_cast<std::size_t>(j)];
            double g = 0.0;
            if (symmetricNormalisation) {
                const double delayed = level.totalA - lastA;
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
