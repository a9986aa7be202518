// The phase images of a SIM acquisition and their combination.
#include <data-server/image-operations/camera/drivers/sim_phase_buffer.h>

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/kernels/sim_combine.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace ostra {

namespace {

using Overlap = SimPhaseBuffer::Overlap;

Overlap CentredOverlap(std::initializer_list<std::int32_t> extents) {
    std::int32_t low = INT32_MIN;
    std::int32_t high = INT32_MAX;
    for (const std::int32_t w : extents) {
        low = std::max(low, -(w / 2));
        high = std::min(high, w - w / 2);
    }
    Overlap overlap;
    overlap.length = std::max(0, high - low);
    std::size_t i = 0;
    for (const std::int32_t w : extents)
        overlap.start[i++] = low + w / 2;
    return overlap;
}

} // namespace

void SimPhaseBuffer::SetKind(std::int32_t kind) {
    m_kind = (kind == 1 || kind == 2) ? kind : 0;
}

void SimPhaseBuffer::Free() {
    for (auto& phase : m_phases)
        std::vector<std::uint16_t>().swap(phase);
    m_width = m_height = m_phaseCount = 0;
    m_phaseIndex = 0;
}

bool SimPhaseBuffer::Make(std::int32_t width, std::int32_t height, std::int32_t phaseCount,
                          std::int32_t format) {
    Free();
    if (m_kind == 0)
        return true;
    if (phaseCount != kPhases || format != kTwelveBitFormat || width <= 0 || height <= 0)
        return false;
    try {
        for (auto& phase : m_phases)
            phase.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    m_width = width;
    m_height = height;
    m_phaseCount = phaseCount;
    m_format = format;
    m_phaseIndex = 0;
    return true;
}

std::int32_t SimPhaseBuffer::PhaseCount() const {
    return m_kind == 0 ? 0 : kPhases;
}

bool SimPhaseBuffer::Deliver(CImageContainer* container, const SimFrame& frame) {
    if (m_kind == 0)
        return true;
    if (frame.pixels == nullptr)
        return false;
    if (m_phaseIndex < kPhases - 1)
        return StorePhase(frame);
    return container != nullptr && Compose(*container, frame);
}

bool SimPhaseBuffer::StorePhase(const SimFrame& frame) {
    if (m_phaseIndex >= m_phaseCount || frame.pixels == nullptr)
        return false;
    auto& phase = m_phases[static_cast<std::size_t>(m_phaseIndex)];
    if (phase.empty())
        return false;
    const Overlap x = CentredOverlap({frame.width, m_width});
    const Overlap y = CentredOverlap({frame.height, m_height});
    for (std::int32_t row = 0; row < y.length; ++row) {
        const std::uint16_t* from = frame.pixels +
                                    static_cast<std::size_t>(y.start[0] + row) * frame.rowLength +
                                    x.start[0];
        std::uint16_t* to =
            phase.data() + static_cast<std::size_t>(y.start[1] + row) * m_width + x.start[1];
        std::memcpy(to, from, static_cast<std::size_t>(x.length) * sizeof(std::uint16_t));
    }
    ++m_phaseIndex;
    return true;
}

bool SimPhaseBuffer::ensureRootTable() {
    if (!m_rootTable.empty())
        return true;
    try {
        m_rootTable.resize(kSimRootTableSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BuildSimRootTable(m_rootTable.data());
    return true;
}

void SimPhaseBuffer::combineRow(std::uint16_t* out, std::int32_t imageWidth, std::int32_t row,
                                const Overlap& x, const Overlap& y, const SimFrame& frame) const {
    if (row < 0 || row >= y.length || x.length <= 0) {
        std::fill(out, out + imageWidth, std::uint16_t{0});
        return;
    }
    std::fill(out, out + x.start[1], std::uint16_t{0});
    std::fill(out + x.start[1] + x.length, out + imageWidth, std::uint16_t{0});
    const std::size_t phaseAt = static_cast<std::size_t>(y.start[2] + row) * m_width + x.start[2];
    const std::uint16_t* current =
        frame.pixels + static_cast<std::size_t>(y.start[0] + row) * frame.rowLength + x.start[0];
    const auto samples = static_cast<std::size_t>(x.length);
    if (m_kind == 2)
        CombineSimIntensityLine(out + x.start[1], m_phases[0].data() + phaseAt,
                                m_phases[1].data() + phaseAt, current, samples);
    else
        CombineSimSectionLine(out + x.start[1], m_phases[0].data() + phaseAt,
                              m_phases[1].data() + phaseAt, current, samples, m_rootTable.data());
}

bool SimPhaseBuffer::Compose(CImageContainer& container, const SimFrame& frame) {
    if (frame.pixels == nullptr || m_phases[0].empty() || m_phaseIndex != kPhases - 1 ||
        !ensureRootTable())
        return false;
    ImageDimensions dimensions;
    if (container.LockData(&dimensions) == nullptr)
        return false;
    const std::int32_t channel = container.GetDerivedChannel(CameraSlot::kTv);
    const auto imageWidth = static_cast<std::int32_t>(dimensions.samples);
    const auto imageHeight = static_cast<std::int32_t>(dimensions.lines);
    bool done = channel >= 0 && static_cast<std::uint32_t>(channel) < dimensions.channels &&
                dimensions.GetSampleType(channel) == SampleType::k12Bit && dimensions.stacks >= 1 &&
                dimensions.planes >= 1;
    try {
        if (done)
            m_row.assign(static_cast<std::size_t>(imageWidth), 0);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    // Index 0 the frame, 1 the image, 2 the phase images.
    const Overlap x = CentredOverlap({frame.width, imageWidth, m_width});
    const Overlap y = CentredOverlap({frame.height, imageHeight, m_height});
    const ImageTable table = container.LockedTable();
    for (std::int32_t line = 0; done && line < imageHeight; ++line) {
        // Straight into the image's line where it is a whole, aligned line of words; through the
        // kept row otherwise.
        CImageContainer::LineRef target;
        const bool direct =
            CImageContainer::LocateLine(table, dimensions, channel, 0, 0, line, true, target) ==
                CImageContainer::Locate::kFound &&
            target.bytes >= static_cast<std::uint64_t>(imageWidth) * 2 &&
            reinterpret_cast<std::uintptr_t>(target.address) % 2 == 0;
        std::uint16_t* row =
            direct ? reinterpret_cast<std::uint16_t*>(target.address) : m_row.data();
        combineRow(row, imageWidth, line - y.start[1], x, y, frame);
        if (direct)
            CImageContainer::ReleaseLine(target);
        else
            done = container.WriteLine(channel, 0, 0, line, imageWidth, SampleType::k12Bit,
                                       m_row.data());
    }
    container.UnlockData();
    m_phaseIndex = 0;
    return done;
}

} // namespace ostra
