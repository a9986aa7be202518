// The raster lines: clipping to the buffer, then Bresenham's stepping with one pixel operation.
#include <data-server/graphics/volume/raster_lines.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace ostra {

static_assert(std::endian::native == std::endian::little,
              "pixels are written as words whose low byte is blue");

namespace {

struct LineEnds {
    float x0, y0, z0, x1, y1, z1;
};

bool allFinite(const LineEnds& e) {
    return std::isfinite(e.x0) && std::isfinite(e.y0) && std::isfinite(e.z0) &&
           std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.z1);
}

bool outside(const LineEnds& e, float right, float bottom) {
    return (e.x0 > right && e.x1 > right) || (e.x0 < 0.0f && e.x1 < 0.0f) ||
           (e.y0 > bottom && e.y1 > bottom) || (e.y0 < 0.0f && e.y1 < 0.0f);
}

// Moves end a (its coordinates ua along the clipped axis, va and wa across it) to ua = edge,
// shifting va and wa by the truncated differences towards end b. The truncation before the
// scaling decides which pixel a clipped end lands on.
void moveEnd(float& ua, float& va, float& wa, float ub, float vb, float wb, float edge) {
    const float ratio = (edge - ua) / (ub - ua);
    va = va + std::trunc(vb - va) * ratio;
    wa = wa + std::trunc(wb - wa) * ratio;
    ua = edge;
}

void clipAxis(float& u0, float& v0, float& w0, float& u1, float& v1, float& w1, float limit) {
    if (u0 < 0.0f && 0.0f <= u1)
        moveEnd(u0, v0, w0, u1, v1, w1, 0.0f);
    else if (u1 < 0.0f && 0.0f <= u0)
        moveEnd(u1, v1, w1, u0, v0, w0, 0.0f);
    if (u0 > limit && limit >= u1)
        moveEnd(u0, v0, w0, u1, v1, w1, limit);
    else if (u1 > limit && limit >= u0)
        moveEnd(u1, v1, w1, u0, v0, w0, limit);
}

// Clips the line to 0..width-1 x 0..height-1; false when nothing of it is left.
bool clip(LineEnds& e, int width, int height) {
    if (width <= 0 || height <= 0 || !allFinite(e))
        return false;
    const auto right = static_cast<float>(width - 1);
    const auto bottom = static_cast<float>(height - 1);
    if (outside(e, right, bottom))
        return false;
    clipAxis(e.x0, e.y0, e.z0, e.x1, e.y1, e.z1, right);
    clipAxis(e.y0, e.x0, e.z0, e.y1, e.x1, e.z1, bottom);
    if (!allFinite(e) || outside(e, right, bottom))
        return false;
    // A moved end lies between the two ends; rounding may still take it a hair past the edge.
    e.x0 = std::clamp(e.x0, 0.0f, right);
    e.x1 = std::clamp(e.x1, 0.0f, right);
    e.y0 = std::clamp(e.y0, 0.0f, bottom);
    e.y1 = std::clamp(e.y1, 0.0f, bottom);
    return true;
}

// Steps from end to end of a clipped line and calls plot(x, y, depth) for every pixel.
template <class Plot>
void stepLine(const LineEnds& e, Plot plot) {
    int xa = static_cast<int>(e.x0), ya = static_cast<int>(e.y0);
    int xb = static_cast<int>(e.x1), yb = static_cast<int>(e.y1);
    float za = e.z0, zb = e.z1;
    const int dx = std::abs(xb - xa);
    const int dy = std::abs(yb - ya);
    const bool xMajor = dx >= dy;
    if (xMajor ? xb < xa : yb < ya) {
        std::swap(xa, xb);
        std::swap(ya, yb);
        std::swap(za, zb);
    }
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int minorStep = xMajor ? (yb >= ya ? 1 : -1) : (xb >= xa ? 1 : -1);
    const float depthStep = major > 0 ? (zb - za) / static_cast<float>(major) : 0.0f;
    int x = xa, y = ya;
    float z = za;
    int error = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        plot(x, y, z);
        if (error >= 0) {
            if (xMajor)
                y += minorStep;
            else
                x += minorStep;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (xMajor)
            ++x;
        else
            ++y;
        z += depthStep;
    }
}

// The colour word 0x00BBGGRR as a pixel's colour bytes (blue low) under an empty fourth byte.
std::uint32_t pixelColour(std::uint32_t colour) {
    return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

constexpr std::uint32_t kFourthByte = 0xFF000000u;

} // namespace

bool ClipRasterLine(float& x0, float& y0, float& z0, float& x1, float& y1, float& z1, int width,
                    int height) {
    LineEnds e{x0, y0, z0, x1, y1, z1};
    if (!clip(e, width, height))
        return false;
    x0 = e.x0;
    y0 = e.y0;
    z0 = e.z0;
    x1 = e.x1;
    y1 = e.y1;
    z1 = e.z1;
    return true;
}

void DrawDepthTestedLine(float x0, float y0, float z0, float x1, float y1, float z1,
                         const float* depth, int depthWidth, int depthHeight, std::uint32_t* pixels,
                         int width, int height, std::uint32_t colour) {
    if (depth == nullptr || pixels == nullptr)
        return;
    LineEnds e{x0, y0, z0, x1, y1, z1};
    if (!clip(e, std::min(width, depthWidth), std::min(height, depthHeight)))
        return;
    const std::uint32_t bytes = pixelColour(colour);
    const auto depthPitch = static_cast<std::ptrdiff_t>(depthWidth);
    const auto pitch = static_cast<std::ptrdiff_t>(width);
    stepLine(e, [&](int x, int y, float z) {
        if (z >= depth[y * depthPitch + x]) {
            std::uint32_t& p = pixels[y * pitch + x];
            p = (p & kFourthByte) | bytes;
        }
    });
}

namespace {
// A flat line (no depth) through `write`(pixel, colour bytes) for every pixel it covers.
template <class Write>
void drawFlatLine(float x0, float y0, float x1, float y1, std::uint32_t* pixels, int width,
                  int height, std::uint32_t colour, Write write) {
    if (pixels == nullptr)
        return;
    LineEnds e{x0, y0, 0.0f, x1, y1, 0.0f};
    if (!clip(e, width, height))
        return;
    const std::uint32_t bytes = pixelColour(colour);
    const auto pitch = static_cast<std::ptrdiff_t>(width);
    stepLine(e, [&](int x, int y, float) { write(pixels[y * pitch + x], bytes); });
}
} // namespace

void DrawSolidLine(float x0, float y0, float x1, float y1, std::uint32_t* pixels, int width,
                   int height, std::uint32_t colour) {
    drawFlatLine(x0, y0, x1, y1, pixels, width, height, colour,
                 [](std::uint32_t& p, std::uint32_t bytes) { p = (p & kFourthByte) | bytes; });
}

void DrawBlendedLine(float x0, float y0, float x1, float y1, std::uint32_t* pixels, int width,
                     int height, std::uint32_t colour) {
    drawFlatLine(x0, y0, x1, y1, pixels, width, height, colour,
                 [](std::uint32_t& p, std::uint32_t bytes) {
                     const int a = static_cast<int>(p >> 24);
                     std::uint32_t blended = p & kFourthByte;
                     for (int shift = 0; shift < 24; shift += 8) {
                         const int c = static_cast<int>(p >> shift & 0xFFu);
                         const int k = static_cast<int>(bytes >> shift & 0xFFu);
                         blended |= static_cast<std::uint32_t>(c + ((a * (k - c)) >> 8)) << shift;
                     }
                     p = blended;
                 });
}

} // namespace ostra
