// Photon times to photon words.
#include <platform/correlator/photon_word_encoder.h>

#include <algorithm>
#include <cassert>

namespace platform {

// Packs photons into words by keeping one word pending: photons within three ticks of its slot 0
// are merged into it, and a later one pushes it out and opens the next.
void PhotonWordEncoder::add(std::uint64_t tick, unsigned inputs, std::vector<std::uint16_t>& out) {
    inputs &= 3u;
    if (inputs == 0) {
        return;
    }
    if (m_pending) {
        assert(tick >= m_slot0 && "photons must be added in time order");
        tick = std::max(tick, m_slot0);
        if (tick <= m_slot0 + 3) {
            m_word = static_cast<std::uint16_t>(m_word | inputs << (8 + 2 * (tick - m_slot0)));
            return;
        }
        out.push_back(m_word);
        m_pending = false;
    }
    tick = std::max(tick + 1, m_end) - 1; // never before the ticks already covered
    std::uint64_t gap = tick + 1 - m_end;
    while (gap > 255) {
        // Leaves a gap of at least 1, so the unsigned subtraction below cannot wrap: a gap of 256
        // takes d = 252, covers 255 ticks and leaves 1.
        const std::uint64_t d = std::min<std::uint64_t>(255, gap - 4);
        out.push_back(static_cast<std::uint16_t>(d));
        m_end += d + 3;
        gap = tick + 1 - m_end;
    }
    m_word = static_cast<std::uint16_t>(gap | inputs << 8);
    m_slot0 = tick;
    m_end = tick + 4;
    m_pending = true;
}

// Keeps m_end, so photons added afterwards continue behind the words already written.
void PhotonWordEncoder::finish(std::vector<std::uint16_t>& out) {
    if (m_pending) {
        out.push_back(m_word);
        m_pending = false;
    }
}

} // namespace platform
