// Closed elements as pixels: the one-bit mask of a region and its enclosed area, both from the
// element's outline drawn into the work raster and the outside flood-filled from a corner.
#include <data-server/overlay/overlay_element.h>

#include <data-server/overlay/outline_raster.h>

#include <cmath>
#include <new>

namespace ostra {
namespace {

// The raster's margin around the element's box, so that the fill starts outside the shape.
constexpr std::int32_t kMargin = 4;

// The area raster holds about 10000 pixels; only a region hundreds of millions of times longer
// than wide (an element far out of any image) would need more than this, and gets no area.
constexpr double kMaxAreaPixels = double(1 << 22);

} // namespace

bool COverlayElement::MakeMask(std::vector<std::uint8_t>* mask, OverlayRect& rect,
                               const OverlayRect& frame, double scaleY, bool includeOutline) {
    if (mask)
        mask->clear();
    OverlayRect r;
    if (!GetMaskRect(r))
        return false;
    r.top = TruncToInt(r.top * scaleY);
    r.bottom = SaturatingAdd(TruncToInt(r.bottom * scaleY), 1);
    r.right = SaturatingAdd(r.right, 1);
    const std::int64_t w = std::int64_t{r.right} - r.left, h = std::int64_t{r.bottom} - r.top;
    if (w <= 0 || h <= 0)
        return false;

    // An element far out in the image gives a box of any size; the raster refuses what is
    // beyond its limit rather than asking for the memory.
    OutlineRaster raster;
    if (!raster.Create((w + 2 * kMargin + 3) & ~std::int64_t{3}, h + 2 * kMargin))
        return false;
    const double ox = double(kMargin) - r.left, oy = double(kMargin) - r.top;
    const std::uint8_t outline = OutlineRaster::kOutline, background = OutlineRaster::kBackground;
    std::int32_t seedX = 0, seedY = 0;
    if (!DrawOutline(raster, 1.0, scaleY, ox, oy, seedX, seedY))
        return false;
    const std::uint8_t fill = ChooseFillValue(background, outline);
    raster.DrawFrame(outline);
    if (!FloodFillRaster(raster.Bits(), raster.Width(), raster.Height(), 1, 1, fill, outline))
        return false;

    rect = IntersectRect(r, frame);
    if (rect.IsEmpty()) {
        rect = {};
        return true;
    }
    const auto belongs = [&](std::int32_t x, std::int32_t y) {
        const std::uint8_t v =
            raster.At(std::int32_t(x - r.left + kMargin), std::int32_t(y - r.top + kMargin));
        return includeOutline ? v != fill : v == background;
    };
    const auto rowHas = [&](std::int32_t y) {
        for (std::int32_t x = rect.left; x < rect.right; ++x)
            if (belongs(x, y))
                return true;
        return false;
    };
    const auto columnHas = [&](std::int32_t x) {
        for (std::int32_t y = rect.top; y < rect.bottom; ++y)
            if (belongs(x, y))
                return true;
        return false;
    };
    while (rect.top < rect.bottom && !rowHas(rect.top))
        ++rect.top;
    while (rect.top < rect.bottom && !rowHas(rect.bottom - 1))
        --rect.bottom;
    while (rect.left < rect.right && !columnHas(rect.left))
        ++rect.left;
    while (rect.left < rect.right && !columnHas(rect.right - 1))
        --rect.right;
    if (rect.IsEmpty()) {
        rect = {};
        return true;
    }
    if (!mask)
        return true;
    const std::size_t rowBytes = OverlayMaskRowBytes(std::int64_t{rect.right} - rect.left);
    try {
        mask->assign(rowBytes * std::size_t(rect.bottom - rect.top), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t* row = mask->data() + std::size_t(y - rect.top) * rowBytes;
        for (std::int32_t x = rect.left; x < rect.right; ++x)
            if (belongs(x, y)) {
                const std::int32_t k = x - rect.left;
                row[k >> 3] |= std::uint8_t(1u << (k & 7));
            }
    }
    return true;
}

bool COverlayElement::ComputeArea(double& area) {
    OverlayRect r;
    if (!GetMaskRect(r))
        return false;
    const double w = double(r.right) - r.left, h = double(r.bottom) - r.top;
    // Large regions are rasterised at a scale that keeps about 10000 pixels.
    const double s = w * h <= 10000 ? 1.0 : 100 / std::sqrt(w * h);
    const double rasterWidth = std::trunc(w * s + 2 * kMargin),
                 rasterHeight = std::trunc(h * s + 2 * kMargin);
    if (!(rasterWidth > 0 && rasterHeight > 0 && rasterWidth * rasterHeight <= kMaxAreaPixels))
        return false;
    OutlineRaster raster;
    const std::int64_t width = (std::int64_t(rasterWidth) + 3) & ~std::int64_t{3};
    const std::int64_t height = std::int64_t(rasterHeight);
    if (!raster.Create(width, height))
        return false;
    std::int32_t seedX = 0, seedY = 0;
    if (!DrawOutline(raster, s, s, kMargin - s * r.left, kMargin - s * r.top, seedX, seedY))
        return false;
    if (seedX < 1 || seedX > width - 2 || seedY < 1 || seedY > height - 2)
        return false;
    const std::uint8_t background = raster.At(0, 0);
    const std::uint8_t outline = raster.At(seedX, seedY);
    if (background == outline)
        return false;
    const std::uint8_t fill = ChooseFillValue(background, outline);
    raster.DrawFrame(outline);
    if (!FloodFillRaster(raster.Bits(), raster.Width(), raster.Height(), 1, 1, fill, outline))
        return false;

    std::int64_t inside = 0, edge = 0;
    const std::uint8_t* bits = raster.Bits();
    for (std::int64_t i = 0; i < width * height; ++i) {
        inside += bits[i] == background;
        edge += bits[i] == outline;
    }
    // The frame's 2W + 2H − 4 pixels and 8 more come off the outline; the rest counts half.
    edge -= 2 * width + 2 * height + 4;
    // A shape of a pixel or two has fewer outline pixels than the correction; its area is 0.
    const double pixels = std::max(0.0, double(inside) + std::trunc(0.5 * double(edge)));
    area = s < 1e-20 ? pixels : pixels / s / s;
    return true;
}

} // namespace ostra
