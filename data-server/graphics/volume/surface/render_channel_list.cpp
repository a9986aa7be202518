// The voxel surface renderer's channel entries: lighting, buffers, shading table and projector.
#include <data-server/graphics/volume/surface/render_channel_list.h>

#include <data-server/graphics/volume/surface/surface_projector.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

// Resizes only when the element count differs, so 4 x 6 after 6 x 4 returns the same memory with
// its old contents. A changed count zeroes everything and may invalidate pointers handed out
// before.
template <class T>
T* sized(std::vector<T>& buffer, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (buffer.size() != count) {
        try {
            buffer.assign(count, T{});
        } catch (const std::bad_alloc&) {
            // Leaves the buffer empty, so that the next request tries to allocate again.
            buffer.clear();
            return nullptr;
        }
    }
    return buffer.data();
}

} // namespace

// Defined here, where CSurfaceProjector is a complete type, which unique_ptr needs to delete it.
RenderChannelEntry::RenderChannelEntry() = default;
RenderChannelEntry::~RenderChannelEntry() = default;

const std::uint32_t* RenderChannelEntry::BuildShadingTable() {
    try {
        m_shading.resize(kShadingEntries);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int i = 0; i < kShadingEntries; ++i) {
        const float t = static_cast<float>(i) / 2048.0f;
        // The last entry has t = 1 and so the full directional term for any finite shininess.
        const float power = std::pow(t, shininess);
        std::uint32_t entry = 0;
        for (int c = 0; c < 3; ++c) {
            const float value = lightAmbient[c] * materialAmbient[c] +
                                power * lightDirectional[c] * materialSpecular[c];
            // Negative colours (typed in) would spill into the next byte: they count as 0.
            const float limited = std::clamp(value, 0.0f, 1.0f);
            // Component 0 is shifted twice and ends in bits 16 ... 23. Truncation makes 0.5 into
            // 127.
            entry = entry << 8 | static_cast<std::uint32_t>(limited * 255.0f);
        }
        m_shading[std::size_t(i)] = entry;
    }
    return m_shading.data();
}

// Once a projector exists `factory` is ignored; after a failure the next call tries again.
CSurfaceProjector* RenderChannelEntry::GetProjector(const SurfaceProjectorFactory& factory) {
    if (!m_projector && factory) {
        try {
            m_projector = factory();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_projector.get();
}

float* RenderChannelEntry::GetDepthBuffer(int width, int height) {
    return sized(m_depth, width, height);
}

std::uint8_t* RenderChannelEntry::GetFlagBuffer(int width, int height) {
    return sized(m_flags, width, height);
}

RenderChannelEntry* CRenderChannelList::EnsureEntry(int i) {
    if (i < 0)
        return nullptr;
    try {
        // Growing leaves the slots before i empty until they are asked for themselves. The entries
        // are held by pointer, so growth doesn't move those already handed out.
        if (std::size_t(i) >= m_entries.size())
            m_entries.resize(std::size_t(i) + 1);
        auto& entry = m_entries[std::size_t(i)];
        if (!entry)
            entry = std::make_unique<RenderChannelEntry>();
        return entry.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Pointers obtained from EnsureEntry, and from the entries' buffers, are invalid afterwards.
void CRenderChannelList::RemoveAll() {
    m_entries.clear();
}

} // namespace ostra
