// Surfaces and views for renderer tests.
#pragma once

#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/render/tests/test_image.h>

#include <cstring>
#include <vector>

namespace ostra::testing {

struct Surface {
    Surface(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel,
            std::uint8_t fill = 0xEE)
        : pitch(((width * bytesPerPixel + 3) / 4) * 4),
          bits(static_cast<std::size_t>(pitch * height), fill), target{nullptr, width, height,
                                                                       pitch, bytesPerPixel} {
        target.bits = bits.data();
    }
    // Pixel (x, y) of the bitmap, y counted from the first row in memory.
    std::vector<std::uint8_t> Pixel(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p = bits.data() + y * pitch + x * target.bytesPerPixel;
        return {p, p + target.bytesPerPixel};
    }
    std::int32_t pitch;
    std::vector<std::uint8_t> bits;
    RowRenderTarget target;
};

// A view of the image in plane mode `mode`, index 0 of every fixed axis, rows top down.
inline RowRenderView ViewOf(const TestImage& image, std::int32_t mode) {
    RowRenderView view;
    view.planeMode = mode;
    view.dimensions = &image.Dimensions();
    view.channels = image.Table();
    view.reverseY = true;
    view.reverseZ = true;
    view.reverseT = true;
    return view;
}

inline std::vector<std::uint8_t> Bgr(std::uint8_t b, std::uint8_t g, std::uint8_t r,
                                     std::int32_t bytesPerPixel, std::uint8_t fourth = 0) {
    std::vector<std::uint8_t> p{b, g, r};
    if (bytesPerPixel == 4)
        p.push_back(fourth);
    return p;
}

} // namespace ostra::testing
