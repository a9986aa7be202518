// Pattern building and block picking of the simulated photon stream.
#include <hardware-control/dsp/photon_simulator.h>

#include <hardware-control/core/roles/correlation_processor_role.h>

#include <platform/correlator/photon_word_encoder.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mavik {
namespace {

// S / 4096: the mean of -ln(u / 4096) over u = 1..4096.
double meanLogStep() {
    // Computed once, on the first call. The sum starts at 1 because the logarithm of 0 is not
    // finite.
    static const double mean = [] {
        double sum = 0.0;
        for (int i = 1; i <= 4096; ++i) {
            sum -= std::log(i / 4096.0);
        }
        return sum / 4096.0;
    }();
    return mean;
}

// The interval scale s of a frequency, or 0 for an input without photons.
double scaleOf(double frequency) {
    if (!(frequency > 0.0) || !std::isfinite(frequency)) {
        return 0.0;
    }
    // Cutting an interval to whole ticks after adding 1 lengthens it by about half a tick on
    // average, which the 0.5 takes back. At 20 MHz and 100 kHz the mean interval wanted is 200
    // ticks, so the scaled logarithm has to average 199.5.
    return (static_cast<double>(kFcsClock) / frequency - 0.5) / meanLogStep();
}

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

} // namespace

bool PhotonSimulator::NeedsPattern(double frequencyA, double frequencyB) const {
    return !m_built || frequencyA != m_frequencyA || frequencyB != m_frequencyB;
}

std::uint32_t PhotonSimulator::nextUniform() {
    m_state = m_state * 214013u + 2531011u;
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    // Adding 1 keeps 0 away from the logarithm in nextInterval.
    return ((m_state >> 15) & 0xFFFu) + 1u;
}

std::uint64_t PhotonSimulator::nextInterval(double scale) {
    // u = 4096 gives the shortest interval, 1 tick; u = 1 with scale 200 gives the longest, 1664.
    const double interval = std::trunc(1.0 - std::log(nextUniform() / 4096.0) * scale);
    return interval < 1.0 ? 1 : static_cast<std::uint64_t>(interval);
}

void PhotonSimulator::BuildPattern(double frequencyA, double frequencyB) {
    m_frequencyA = frequencyA;
    m_frequencyB = frequencyB;
    m_built = true;
    const double scaleA = scaleOf(frequencyA);
    const double scaleB = scaleOf(frequencyB);
    std::vector<std::uint16_t> words;
    words.reserve(kWords + 4);
    if (scaleA == 0.0 && scaleB == 0.0) {
        words.assign(kWords, 0x00FF); // no photons: every word the longest empty stretch
    } else {
        platform::PhotonWordEncoder encoder;
        std::uint64_t nextA = scaleA > 0.0 ? nextInterval(scaleA) : kNever;
        std::uint64_t nextB = scaleB > 0.0 ? nextInterval(scaleB) : kNever;
        while (words.size() < kWords) {
            // Photons of both inputs on the same tick go to the encoder in one call with inputs =
            // 3, and both streams advance. Intervals are at least 1, so ticks strictly increase.
            const std::uint64_t tick = std::min(nextA, nextB);
            unsigned inputs = 0;
            if (nextA == tick) {
                inputs |= 1u;
                nextA += nextInterval(scaleA);
            }
            if (nextB == tick) {
                inputs |= 2u;
                nextB += nextInterval(scaleB);
            }
            encoder.add(tick, inputs, words);
        }
    }
    // The loop checks the size only between ticks, so words beyond the pattern are cut here.
    words.resize(kWords);
    m_patternTicks = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        m_pattern[i] = words[i];
        // A word lasts its low byte plus 3 ticks. The pattern without photons thus covers 4096 x
        // 258 = 1056768 ticks, about 53 ms at 20 MHz.
        m_patternTicks += (words[i] & 0xFFu) + 3u;
    }
}

void PhotonSimulator::FillBlock(std::span<std::uint16_t, kWords> block) {
    for (std::uint16_t& word : block) {
        // Draws of 1 to 4096 less 1 reach every index of the pattern, so kWords must match the
        // generator's range.
        word = m_pattern[nextUniform() - 1];
    }
}

double PhotonSimulator::PatternSeconds() const {
    return static_cast<double>(m_patternTicks) / static_cast<double>(kFcsClock);
}

} // namespace mavik
