// The 16-bit photon word of the correlation unit: its tick count and its photons per input.
//
// | bits          | meaning                                                             |
// |---------------|---------------------------------------------------------------------|
// | 0-7           | d: clock ticks from the end of the previous word up to tick slot 0  |
// | 8, 10, 12, 14 | one photon of input 1 in tick slot 0, 1, 2, 3                        |
// | 9, 11, 13, 15 | one photon of input 2 in tick slot 0, 1, 2, 3                        |
//
// Slot 0 is the d-th tick of the word and slots 1-3 the three ticks after it, so a word covers
// d + 3 ticks. Words travel little-endian.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "photon words are read in place as little-endian 16-bit values");

inline constexpr int kPhotonWordSlots = 4;
inline constexpr int kPhotonInputs = 2;

constexpr std::uint32_t photonWordTicks(std::uint16_t word) {
    return (word & 0xFFu) + 3u;
}

// Photons of input 1 and input 2 of one value of the high byte.
struct PhotonPair {
    std::uint8_t input1 = 0;
    std::uint8_t input2 = 0;
};

namespace internal {
constexpr std::array<PhotonPair, 256> makePhotonCountTable() {
    std::array<PhotonPair, 256> table{};
    for (unsigned high = 0; high < 256; ++high) {
        // Input 1 owns the even bits of the high byte, input 2 the odd ones.
        table[high].input1 = static_cast<std::uint8_t>(std::popcount(high & 0x55u));
        table[high].input2 = static_cast<std::uint8_t>(std::popcount(high & 0xAAu));
    }
    return table;
}
} // namespace internal

// Both photon counts for every value of the high byte.
inline constexpr std::array<PhotonPair, 256> kPhotonCountTable = internal::makePhotonCountTable();

constexpr PhotonPair photonWordCounts(std::uint16_t word) {
    return kPhotonCountTable[word >> 8];
}

// The inputs (bit 0 = input 1, bit 1 = input 2) with a photon in tick slot `slot` (0-3).
constexpr unsigned photonSlotInputs(std::uint16_t word, int slot) {
    return (word >> (8 + 2 * slot)) & 0x3u;
}

constexpr std::uint16_t makePhotonWord(std::uint8_t ticksToSlot0, unsigned slotInputs0,
                                       unsigned slotInputs1 = 0, unsigned slotInputs2 = 0,
                                       unsigned slotInputs3 = 0) {
    return static_cast<std::uint16_t>(ticksToSlot0 | (slotInputs0 & 3u) << 8 |
                                      (slotInputs1 & 3u) << 10 | (slotInputs2 & 3u) << 12 |
                                      (slotInputs3 & 3u) << 14);
}

} // namespace platform
