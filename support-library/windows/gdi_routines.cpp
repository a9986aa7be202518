// Tiling, gradients, image styles and the glyph cache.
#include <support-library/windows/gdi_routines.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/base/vb.h>

#include <algorithm>

namespace calivox::mWinAPI {

namespace {

constexpr int kDivisionByZero = 11;

struct GlyphCache {
    GlyphSurface* surface = nullptr; // the surface the mask was made on
    bool made = false;
    int width = 0;
    int height = 0;
};

thread_local GlyphCache t_glyphs;

int channel(std::int32_t colour, int shift) {
    return (colour >> shift) & 255;
}

} // namespace

void TileBitmap(GdiTarget& target, int x, int y, int width, int height, int srcWidth, int srcHeight,
                int xOffset, int yOffset) {
    if (srcWidth == 0 || srcHeight == 0)
        raiseRunTimeError(kDivisionByZero);
    const int sx0 = (x + xOffset) % srcWidth;
    const int w0 = srcWidth - sx0;
    int sy = (y + yOffset) % srcHeight;
    int h = srcHeight - sy;
    for (int ty = y; ty < y + height;) {
        if (ty + h > y + height)
            h = y + height - ty;
        int sx = sx0;
        int w = w0;
        for (int tx = x; tx < x + width;) {
            if (tx + w > x + width)
                w = x + width - tx;
            target.blit(tx, ty, w, h, sx, sy);
            tx += w;
            sx = 0;
            w = srcWidth;
        }
        ty += h;
        sy = 0;
        h = srcHeight;
    }
}

void FillGradient(GdiTarget& target, const GdiRect& rect, std::int32_t colourA,
                  std::int32_t colourB, bool alongHeight) {
    const int n = alongHeight ? rect.bottom - rect.top : rect.right - rect.left;
    if (n == 0)
        raiseRunTimeError(runtime_error::kOverflow); // 0 / 0
    const int k = std::max(n / 255, 3);
    const int start[3] = {channel(colourB, 0), channel(colourB, 8), channel(colourB, 16)};
    const float difference[3] = {static_cast<float>(channel(colourA, 0) - start[0]),
                                 static_cast<float>(channel(colourA, 8) - start[1]),
                                 static_cast<float>(channel(colourA, 16) - start[2])};
    std::int32_t current = colourB & 0xFFFFFF;
    GdiRect band = rect;
    for (int i = n; i >= 0; i -= k) {
        if (alongHeight)
            band.top = std::max(band.bottom - k, rect.top);
        else
            band.left = std::max(band.right - k, rect.left);
        target.fill(band, current);
        const float f = static_cast<float>(n - i) / static_cast<float>(n);
        if (alongHeight)
            band.bottom = band.top;
        else
            band.right = band.left;
        current = 0;
        for (int c = 0; c < 3; ++c) {
            const auto value = static_cast<int>(platform::vb::bankersRound(
                static_cast<double>(static_cast<float>(start[c]) + f * difference[c])));
            current |= std::clamp(value, 0, 255) << (8 * c);
        }
    }
}

int ListImageStyle(bool selected, bool cut) {
    return ILD_TRANSPARENT | (selected ? ILD_SELECTED : 0) | (cut ? ILD_FOCUS : 0);
}

void DrawGlyph(GlyphSurface& surface, const GdiRect& rect, int type, int state) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (!(t_glyphs.made && t_glyphs.surface == &surface && t_glyphs.width >= w &&
          t_glyphs.height >= h)) {
        ReleaseGlyphCache(surface);
        t_glyphs.surface = &surface;
        t_glyphs.made = surface.make(w, h);
        if (!t_glyphs.made)
            ReleaseGlyphCache(surface);
    }
    t_glyphs.width = w;
    t_glyphs.height = h;
    surface.drawAndCombine(rect.left, rect.top, w, h, type, state);
}

void ReleaseGlyphCache(GlyphSurface& surface) {
    if (t_glyphs.made && t_glyphs.surface == &surface)
        surface.release();
    t_glyphs = GlyphCache{};
}

} // namespace calivox::mWinAPI
