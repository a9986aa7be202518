// Builds photon words from photon times: the inverse of decoding, for simulated streams.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Photons are added in time order (0-based run ticks, inputs bit 0 = input 1, bit 1 =
// input 2). A photon opens a word whose tick slot 0 is its tick; photons of the three ticks
// after it go into slots 1-3. A gap of more than 255 ticks is bridged with words that carry no
// photon. Decoding the words gives back exactly the photons added.
class PhotonWordEncoder {
public:
    // Appends finished words to `out`. A tick before the last one added is an error of the
    // caller (asserted); it is treated as the last one.
    void add(std::uint64_t tick, unsigned inputs, std::vector<std::uint16_t>& out);
    // Appends the word still being filled.
    void finish(std::vector<std::uint16_t>& out);
    // Ticks covered by the words appended so far.
    std::uint64_t ticksCovered() const { return m_end; }

private:
    std::uint64_t m_end = 0;   // run ticks covered by the words emitted and the pending one
    std::uint64_t m_slot0 = 0; // tick of slot 0 of the pending word
    std::uint16_t m_word = 0;
    bool m_pending = false;
};

} // namespace platform
