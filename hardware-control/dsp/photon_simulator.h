// Simulated photon stream of the offline correlation unit: two independent Poisson streams of
// set frequencies as photon words, counted in the data path's 20 MHz tick so that the streams
// read back at the frequencies set.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace mavik {

// A pattern of 4096 words is built from two streams of exponentially distributed intervals,
// interval = trunc(1 - ln(u / 4096) x s) ticks with s = (clock / frequency - 0.5) / (S / 4096),
// S = -sum ln(i / 4096) for i = 1..4096, u drawn from the generator below; the streams are
// merged in time order into photon words. Output blocks are 4096 words picked from the
// pattern at random. The generator is x := x x 214013 + 2531011, u = ((x >> 15) & 0xFFF) + 1.
class PhotonSimulator {
public:
    static constexpr std::size_t kWords = 4096;

    explicit PhotonSimulator(std::uint32_t seed) : m_state(seed) {}

    // True when the frequencies differ from those of the current pattern (or there is none).
    bool NeedsPattern(double frequencyA, double frequencyB) const;
    // A frequency of 0 or below gives that input no photons.
    void BuildPattern(double frequencyA, double frequencyB);
    void FillBlock(std::span<std::uint16_t, kWords> block);

    const std::array<std::uint16_t, kWords>& Pattern() const { return m_pattern; }
    // The time the pattern's words cover, which each output block counts as lasting.
    double PatternSeconds() const;

private:
    std::uint32_t nextUniform(); // 1..4096
    std::uint64_t nextInterval(double scale);

    std::uint32_t m_state;
    std::array<std::uint16_t, kWords> m_pattern{};
    std::uint64_t m_patternTicks = 0;
    double m_frequencyA = -1.0;
    double m_frequencyB = -1.0;
    bool m_built = false;
};

} // namespace mavik
