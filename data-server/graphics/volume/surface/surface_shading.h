// The shading of a channel's warped depth image into the voxel surface renderer's frame: every
// pixel at least as near as the z-buffer takes the z-buffer's place and the colour of its surface
// orientation (or the background where the channel has no surface).
//
// The images: depth, z-buffer and flags (w + 2) x (h + 2) with a border of one, the frame w x h,
// interior row y + 1 feeding frame row y. The slope across a pixel is s times the depth step to
// its neighbours (one-sided where the flags break a link, 0.65 where both are broken); the table
// index is trunc(2048 / sqrt(gx^2 + gy^2 + 1)), computed in float.
//
// ShadeDepthImagePlain is the reference; ShadeDepthImageVector computes the same pixels many at a
// time in the widest vector instructions the processor has (chosen at run time).
#pragma once

#include <cmath>
#include <cstdint>

namespace ostra {

struct DepthShading {
    const float* depth = nullptr;
    float* zBuffer = nullptr;
    const std::uint8_t* flags = nullptr;
    int width = 0, height = 0;            // of the frame
    std::uint32_t background = 0;         // the pixel 0x00RRGGBB
    const std::uint32_t* table = nullptr; // 2049 entries
    float scale = 1.0f;
    std::uint32_t* frame = nullptr; // width x height
};

void ShadeDepthImagePlain(const DepthShading& s);
void ShadeDepthImageVector(const DepthShading& s);

// The table index of q = gx^2 + gy^2 + 1 (0 for a q that is not a number).
inline int ShadingIndex(float q) {
    const float r = 2048.0f / std::sqrt(q);
    return r >= 0.0f ? static_cast<int>(r) : 0;
}

// The HWY_* bits the vector shading was built for, and the target its dispatch picks now.
std::int64_t CompiledShadingTargets();
std::int64_t DispatchedShadingTarget();

} // namespace ostra
