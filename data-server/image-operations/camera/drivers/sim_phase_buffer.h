// SimPhaseBuffer: the three phase images of a structured-illumination (SIM) acquisition and
// their combination into the TV channel of a recording's image. Phases 0 and 1 are stored as
// they come; the third frame is combined with them at once (sim_combine.h): kind 1 gives the
// SIM section, kind 2 the SIM intensity, kind 0 is no SIM at all.
//
// Frames, phase images and the image are centred on each other (each a rectangle from -w/2 to
// w - w/2 around a common centre); only their overlap is stored and combined, the rest of the
// image's channel is 0.
//
// Samples are 12-bit in 16-bit words: a SIM buffer of 8-bit samples is refused when made,
// since the combination is written for 16-bit words only and would leave the image blank.
// Not thread-safe: the transfer thread owns it during a grab.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

// One frame as the driver holds it: 16-bit samples, rows of rowLength samples.
struct SimFrame {
    const std::uint16_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowLength = 0;
};

class SimPhaseBuffer {
public:
    static constexpr std::int32_t kPhases = 3;
    static constexpr std::int32_t kTwelveBitFormat = 12;

    std::int32_t Kind() const { return m_kind; }
    // 0 none, 1 SIM, 2 SIM intensity; anything else counts as none.
    void SetKind(std::int32_t kind);
    // Frees the old phases; kind 0: true with nothing allocated; kinds 1 and 2: three phases of
    // width x height in format 12 (false for another count or format, or when memory runs out,
    // with nothing kept). The next phase stored is phase 0.
    bool Make(std::int32_t width, std::int32_t height, std::int32_t phaseCount,
              std::int32_t format);
    void Free();
    // 0 for kind 0, 3 for the SIM kinds.
    std::int32_t PhaseCount() const;
    std::int32_t PhaseIndex() const { return m_phaseIndex; }

    // Kind 0: true, nothing done. Otherwise phases 0 and 1 are stored and the third combined into
    // `container` (false without one); false without frame memory.
    bool Deliver(CImageContainer* container, const SimFrame& frame);
    // The frame's overlap with the phase size into the next phase; false when all are stored or
    // nothing is allocated.
    bool StorePhase(const SimFrame& frame);
    // Phases 0 and 1 with `frame` as phase 2 into the container's TV channel; the next phase is 0
    // again. False when the image has no 12-bit TV channel, or when memory runs out.
    bool Compose(CImageContainer& container, const SimFrame& frame);

    const std::vector<std::uint16_t>& Phase(std::int32_t index) const {
        return m_phases[static_cast<std::size_t>(index)];
    }

    // One axis of the centred overlap: where it starts in each of up to three extents (frame,
    // image, phases) and how long it is.
    struct Overlap {
        std::int32_t length = 0;
        std::array<std::int32_t, 3> start{};
    };

private:
    bool ensureRootTable();
    // Image line `row` of the overlap (outside it: all 0) into `out`, imageWidth samples.
    void combineRow(std::uint16_t* out, std::int32_t imageWidth, std::int32_t row, const Overlap& x,
                    const Overlap& y, const SimFrame& frame) const;

    std::array<std::vector<std::uint16_t>, kPhases> m_phases;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_phaseCount = 0;
    std::int32_t m_format = kTwelveBitFormat;
    std::int32_t m_phaseIndex = 0;
    std::int32_t m_kind = 0;
    std::vector<std::uint16_t> m_row;       // one combined row of the image, kept between frames
    std::vector<std::uint16_t> m_rootTable; // built on first use
};

} // namespace ostra
