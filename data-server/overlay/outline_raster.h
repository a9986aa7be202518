// OutlineRaster: the 8-bit work raster on which closed overlay elements draw their outlines
// for masks and areas, and the scan-line flood fill that marks their outside.
//
// The rasteriser is integer and our own, so that masks sent to the hardware and areas shown to
// the user are the same on every machine. Lines are one pixel wide and leave out their last
// pixel (a closed polyline therefore draws every corner once); Bezier segments are flattened
// into such lines; an ellipse is filled with the background value and outlined.
//
// Rows are stored from the top; row y starts at byte y·Width().
#pragma once

#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class OutlineRaster {
public:
    // Values of a fresh raster: the background and the pen of every outline.
    static constexpr std::uint8_t kBackground = 255;
    static constexpr std::uint8_t kOutline = 0;
    // The largest raster made (64 Mi pixels, a region of 8192 × 8192 with its margin): an
    // element far out in the image must not ask for an unbounded block.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

    // False, with no raster, for a size of 0 or below, above kMaxPixels, or when memory runs out.
    bool Create(std::int64_t width, std::int64_t height);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    std::uint8_t* Bits() { return m_pixels.data(); }
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }

    // Pixels outside the raster are left out.
    void DrawPolyline(std::span<const IntPoint> points);
    void DrawPolyBezier(std::span<const IntPoint> points);
    // The ellipse inscribed in the box (right and bottom exclusive): its rim set to the outline
    // value and, unless `keepInside`, its inside to the background. The leftmost pixel of the
    // middle row (left, (top + bottom) / 2) always lies on the rim of a box that is not empty.
    void DrawEllipse(const OverlayRect& box, bool keepInside = false);
    // The outermost rows and columns set to the value.
    void DrawFrame(std::uint8_t value);

private:
    void plot(std::int64_t x, std::int64_t y);
    void drawLine(IntPoint from, IntPoint to);

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

// A value that differs from both the background and the outline value: 0 unless one of them is
// 0, then 2 when either is 1, else 1.
std::uint8_t ChooseFillValue(std::uint8_t background, std::uint8_t outline);

// Scan-line seed fill of the 4-connected area around (x0, y0) that holds neither the boundary
// nor the fill value. The seed stack grows as needed. True also when the start is a boundary
// pixel (nothing is filled); false for a start outside the raster or when memory runs out.
bool FloodFillRaster(std::uint8_t* bits, std::int32_t stride, std::int32_t rows, std::int32_t x0,
                     std::int32_t y0, std::uint8_t fill, std::uint8_t boundary);

} // namespace ostra
