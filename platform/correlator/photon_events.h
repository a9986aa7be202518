// Photon words turned into time-ordered photon events: the tick of each occupied tick slot and
// the inputs that saw a photon in it.
#pragma once

#include <platform/correlator/photon_word.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A batch of at most kMaxWords words. Ticks count from the start of the run, 0-based: the
// first tick of the run is tick 0, slot 0 of a word lies d ticks after the end of the previous
// word.
struct PhotonEvents {
    static constexpr std::size_t kMaxWords = 2048;
    static constexpr std::size_t kMaxEvents = kMaxWords * kPhotonWordSlots;

    std::array<std::uint64_t, kMaxEvents> ticks;
    std::array<std::uint8_t, kMaxEvents> inputs; // bit 0 = input 1, bit 1 = input 2
    std::size_t count = 0;

    // Decodes up to kMaxWords words starting at run tick `runTicks` (the ticks of all earlier
    // words) and returns the run ticks after them.
    std::uint64_t decode(std::span<const std::uint16_t> words, std::uint64_t runTicks) {
        count = 0;
        for (const std::uint16_t word : words) {
            unsigned high = word >> 8;
            const std::uint64_t slot0 = runTicks + (word & 0xFFu);
            runTicks = slot0 + 3;
            while (high != 0) {
                const unsigned slot = static_cast<unsigned>(std::countr_zero(high)) / 2;
                const std::uint64_t tickNumber =
                    slot0 + slot; // 1-based, 0 only for d = 0 at the start
                ticks[count] = tickNumber == 0 ? 0 : tickNumber - 1;
                inputs[count] = static_cast<std::uint8_t>((high >> (2 * slot)) & 3u);
                ++count;
                high &= ~(3u << (2 * slot));
            }
        }
        return runTicks;
    }
};

} // namespace platform
