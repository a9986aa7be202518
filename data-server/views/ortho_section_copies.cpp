// The orthogonal sections' z-run copies.
#include <data-server/views/ortho_section_copies.h>

#include <data-server/display/render/z_run_stack.h>

namespace ostra {

void OrthoZRunCopies::Withdraw() {
    for (const ImageTable planes : m_published)
        ZRunStacks::Publish(planes, nullptr);
    m_published.clear();
}

void OrthoZRunCopies::OnSamplesChanged(Clock::time_point now) {
    Withdraw();
    m_channels = nullptr;
    m_lastX = -1;
    m_lastT = -1;
    m_tried = false;
    m_changed = now;
}

void OrthoZRunCopies::BeforeYzDraw(ImageTable channels, const ImageDimensions& dimensions,
                                   std::int32_t x, std::int32_t t, Clock::time_point now) {
    if (channels != m_channels || t != m_lastT) {
        // Another image or time point: what was copied no longer shows.
        Withdraw();
        m_tried = false;
        m_channels = channels;
        m_lastT = t;
        m_lastX = x;
        return;
    }
    const bool dragAcrossX = x != m_lastX;
    m_lastX = x;
    if (m_tried || !dragAcrossX || now - m_changed < m_quiet)
        return;
    m_tried = true;
    if (!Publish(channels, dimensions, t))
        Withdraw();
}

bool OrthoZRunCopies::Publish(ImageTable channels, const ImageDimensions& d, std::int32_t t) {
    if (channels == nullptr || t < 0 || static_cast<std::uint32_t>(t) >= d.stacks)
        return false;
    // Channels of other sample widths are not drawn from rows of samples and need no copy.
    const auto copied = [&d](std::uint32_t c) {
        const std::int32_t bytes = d.GetBytesPerSample(c);
        return bytes == 1 || bytes == 2;
    };
    std::uint64_t bytes = 0;
    for (std::uint32_t c = 0; c < d.channels; ++c)
        if (copied(c))
            bytes += ZRunStack::BytesFor(d.GetBytesPerSample(c), d.samples, d.lines, d.planes);
    if (bytes == 0 || bytes > m_limit)
        return false;
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        if (!copied(c))
            continue;
        const ImageTable stacks = ImageTables::Child(channels, c);
        const ImageTable planes =
            stacks ? ImageTables::Child(stacks, static_cast<std::size_t>(t)) : nullptr;
        if (!planes)
            return false;
        auto copy =
            ZRunStack::Build(planes, d.GetBytesPerSample(c), d.samples, d.lines, d.planes);
        if (!copy)
            return false;
        ZRunStacks::Publish(planes, std::move(copy));
        m_published.push_back(planes);
    }
    return true;
}

} // namespace ostra
