// The voxel surface renderer's channels: per channel the lighting of its surface, its threshold,
// the depth and flag images of the frame being composed, the shading table by surface
// orientation and the channel's projector. One entry more than the channels holds the frame's
// z-buffer.
//
// Depth and flag images are (w + 2) x (h + 2) elements with a border of one on every side; a
// buffer is reallocated (its contents not kept) only when the element count asked for changes.
//
// Threads: the list's structure is guarded by its owner; an entry's lighting is set between
// compositions, its buffers and table belong to the compositing thread and its projector guards
// its own stored projection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ostra {

class CSurfaceProjector;

// What makes a channel's projector.
using SurfaceProjectorFactory = std::function<std::unique_ptr<CSurfaceProjector>()>;

struct RenderChannelEntry {
    static constexpr int kShadingEntries = 2049;

    RenderChannelEntry();
    ~RenderChannelEntry();
    RenderChannelEntry(const RenderChannelEntry&) = delete;
    RenderChannelEntry& operator=(const RenderChannelEntry&) = delete;

    // The shading table, entry i for the cosine t = i / 2048 between the surface normal and the
    // view: per component La Ma + t^n Ld Ms, above 1 taken as 1 (below 0 as 0), times 255
    // truncated, as 0x00RRGGBB. Null when memory runs out.
    const std::uint32_t* BuildShadingTable();
    // The projector, made by `factory` on first need; null when that fails.
    CSurfaceProjector* GetProjector(const SurfaceProjectorFactory& factory);
    // Buffers of width x height elements (their old contents not kept when the count changes);
    // null when memory runs out.
    float* GetDepthBuffer(int width, int height);
    std::uint8_t* GetFlagBuffer(int width, int height);

    float lightDirectional[3] = {1, 1, 1};
    float lightAmbient[3] = {0, 0, 0};
    float materialAmbient[3] = {0, 0, 0};
    float materialSpecular[3] = {1, 1, 1};
    float shininess = 1.0f;
    double threshold = 0.1;

private:
    std::vector<float> m_depth;
    std::vector<std::uint8_t> m_flags;
    std::vector<std::uint32_t> m_shading;
    std::unique_ptr<CSurfaceProjector> m_projector;
};

class CRenderChannelList {
public:
    // Entry i, made with its defaults (and the entries before it) when missing; null when memory
    // runs out.
    RenderChannelEntry* EnsureEntry(int i);
    // Deletes every entry with its buffers, table and projector.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    std::vector<std::unique_ptr<RenderChannelEntry>> m_entries;
};

} // namespace ostra
