// Integer lines, flattened Bezier segments, ellipses and the flood fill of the work raster.
#include <data-server/overlay/outline_raster.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

bool OutlineRaster::Create(std::int64_t width, std::int64_t height) {
    m_width = m_height = 0;
    m_pixels.clear();
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels ||
        width * height > kMaxPixels)
        return false;
    try {
        m_pixels.assign(std::size_t(width * height), kBackground);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_width = std::int32_t(width);
    m_height = std::int32_t(height);
    return true;
}

void OutlineRaster::plot(std::int64_t x, std::int64_t y) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = kOutline;
}

void OutlineRaster::drawLine(IntPoint from, IntPoint to) {
    std::int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    // Outlines lie inside the raster; a segment that leaves it is cut to a one-pixel border
    // around it first, so that the walk never runs far beyond the pixels.
    const auto outside = [&](std::int64_t x, std::int64_t y) {
        return x < -1 || y < -1 || x > m_width || y > m_height;
    };
    if (outside(x0, y0) || outside(x1, y1)) {
        OverlayPoint a{double(x0), double(y0)}, b{double(x1), double(y1)};
        if (!ClipSegmentToBox(a, b, -1, -1, double(m_width), double(m_height)))
            return;
        x0 = std::llround(a.x);
        y0 = std::llround(a.y);
        x1 = std::llround(b.x);
        y1 = std::llround(b.y);
    }
    const std::int64_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const std::int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    // Bresenham along the longer axis; the end pixel is left to the next segment.
    if (dx >= dy) {
        std::int64_t d = 2 * dy - dx;
        for (std::int64_t i = 0; i < dx; ++i) {
            plot(x0, y0);
            if (d > 0) {
                y0 += sy;
                d -= 2 * dx;
            }
            d += 2 * dy;
            x0 += sx;
        }
    } else {
        std::int64_t d = 2 * dx - dy;
        for (std::int64_t i = 0; i < dy; ++i) {
            plot(x0, y0);
            if (d > 0) {
                x0 += sx;
                d -= 2 * dy;
            }
            d += 2 * dx;
            y0 += sy;
        }
    }
}

void OutlineRaster::DrawPolyline(std::span<const IntPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        drawLine(points[i - 1], points[i]);
}

void OutlineRaster::DrawPolyBezier(std::span<const IntPoint> points) {
    // Each segment is flattened into about one line per pixel of its control polygon (at most
    // 4096), through curve points rounded to the nearest pixel.
    constexpr int kMaxSteps = 4096;
    for (std::size_t s = 0; s + 3 < points.size(); s += 3) {
        const IntPoint* c = &points[s];
        double length = 0;
        for (int i = 0; i < 3; ++i)
            length += std::hypot(double(c[i + 1].x) - c[i].x, double(c[i + 1].y) - c[i].y);
        const int steps = int(std::clamp(std::ceil(length), 1.0, double(kMaxSteps)));
        IntPoint previous = c[0];
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
            const double x = b0 * c[0].x + b1 * c[1].x + b2 * c[2].x + b3 * c[3].x;
            const double y = b0 * c[0].y + b1 * c[1].y + b2 * c[2].y + b3 * c[3].y;
            const IntPoint next = k == steps ? c[3]
                                             : IntPoint{TruncToInt(std::floor(x + 0.5)),
                                                        TruncToInt(std::floor(y + 0.5))};
            drawLine(previous, next);
            previous = next;
        }
    }
}

void OutlineRaster::DrawEllipse(const OverlayRect& box, bool keepInside) {
    if (box.IsEmpty())
        return;
    // Pixel centres inside the ellipse through the box's outer pixel centres, its radii widened
    // by half a pixel; the rim is every inside pixel with an outside 4-neighbour, which closes
    // the shape against a 4-connected fill.
    const double cx = (double(box.left) + box.right - 1) / 2,
                 cy = (double(box.top) + box.bottom - 1) / 2;
    const double rx = (double(box.right) - box.left - 1) / 2 + 0.5;
    const double ry = (double(box.bottom) - box.top - 1) / 2 + 0.5;
    const auto inside = [&](std::int64_t x, std::int64_t y) {
        const double ex = (double(x) - cx) / rx, ey = (double(y) - cy) / ry;
        return ex * ex + ey * ey <= 1.0;
    };
    const std::int64_t x0 = std::max<std::int64_t>(box.left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(box.right, m_width);
    const std::int64_t y0 = std::max<std::int64_t>(box.top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(box.bottom, m_height);
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x) {
            if (!inside(x, y))
                continue;
            const bool rim =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (!rim && keepInside)
                continue;
            m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] =
                rim ? kOutline : kBackground;
        }
}

void OutlineRaster::DrawFrame(std::uint8_t value) {
    if (m_pixels.empty())
        return;
    const std::size_t w = std::size_t(m_width), h = std::size_t(m_height);
    std::fill_n(m_pixels.begin(), w, value);
    std::fill_n(m_pixels.begin() + std::ptrdiff_t((h - 1) * w), w, value);
    for (std::size_t y = 0; y < h; ++y) {
        m_pixels[y * w] = value;
        m_pixels[y * w + w - 1] = value;
    }
}

std::uint8_t ChooseFillValue(std::uint8_t background, std::uint8_t outline) {
    if (background != 0 && outline != 0)
        return 0;
    if (background == 1 || outline == 1)
        return 2;
    return 1;
}

bool FloodFillRaster(std::uint8_t* bits, std::int32_t stride, std::int32_t rows, std::int32_t x0,
                     std::int32_t y0, std::uint8_t fill, std::uint8_t boundary) {
    if (!bits || stride <= 0 || rows <= 0 || x0 < 0 || y0 < 0 || x0 >= stride || y0 >= rows)
        return false;
    const auto open = [&](std::size_t i) { return bits[i] != boundary && bits[i] != fill; };
    const std::size_t width = std::size_t(stride);
    std::size_t start = std::size_t(y0) * width + std::size_t(x0);
    if (bits[start] == boundary)
        return true;
    // Seeds are pixel indices; the stack grows instead of trusting a fixed size.
    std::vector<std::size_t> seeds;
    const auto pushRuns = [&](std::size_t row, std::size_t from, std::size_t to) {
        // Columns from .. to - 1 of the row: the first pixel of every open run.
        bool inRun = false;
        for (std::size_t x = from; x < to; ++x) {
            const std::size_t i = row * width + x;
            const bool isOpen = open(i);
            if (isOpen && !inRun)
                seeds.push_back(i);
            inRun = isOpen;
        }
    };
    try {
        for (;;) {
            if (open(start)) {
                const std::size_t row = start / width;
                const std::size_t rowStart = row * width;
                // The span reaches from the boundary on the left to the boundary on the right
                // (or the row's ends); left and right are the first columns outside it.
                std::size_t left = start - rowStart, right = left;
                while (left > 0 && bits[rowStart + left - 1] != boundary)
                    --left;
                while (right < width && bits[rowStart + right] != boundary)
                    ++right;
                std::fill(bits + rowStart + left, bits + rowStart + right, fill);
                if (row > 0)
                    pushRuns(row - 1, left, right);
                if (row + 1 < std::size_t(rows))
                    pushRuns(row + 1, left, right);
            }
            if (seeds.empty())
                break;
            start = seeds.back();
            seeds.pop_back();
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace ostra
