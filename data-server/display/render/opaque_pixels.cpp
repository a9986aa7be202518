// Four pixels a step in one 16-byte word (the baseline's vector registers), the rest one by one:
// the compiler does not vectorise the plain loops at the optimisation level we build.
#include <data-server/display/render/opaque_pixels.h>

#include <cstring>

namespace ostra {

namespace {

using OpaqueQuad = std::uint32_t __attribute__((vector_size(16)));
constexpr OpaqueQuad kOpaqueAlpha = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};

// `to` is `from` itself or does not overlap it.
void CopyRowOpaque(std::uint8_t* to, const std::uint8_t* from, std::int64_t count) {
    std::int64_t x = 0;
    for (; x + 4 <= count; x += 4) {
        OpaqueQuad pixels;
        std::memcpy(&pixels, from + 4 * x, sizeof pixels);
        pixels |= kOpaqueAlpha;
        std::memcpy(to + 4 * x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x) {
        // Byte by byte, which also suits a copy onto itself.
        for (int k = 0; k < 3; ++k)
            to[4 * x + k] = from[4 * x + k];
        to[4 * x + 3] = 0xFF;
    }
}

} // namespace

void MakeOpaque(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int64_t stride) {
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = bits + y * stride;
        CopyRowOpaque(row, row, width);
    }
}

void CopyOpaque(std::uint8_t* to, const std::uint8_t* from, std::int64_t count) {
    CopyRowOpaque(to, from, count);
}

} // namespace ostra
