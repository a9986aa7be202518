// The drawing routines of the windows layer (mWinAPI) without a screen: tiling a picture over an
// area, gradient bands, the style an image-list image is drawn with, and the glyph cache of the
// menus' check marks, over a GdiTarget that the Qt layer implements on device contexts
// (windows/ui/gdi_target.h) and tests record.
#pragma once

#include <cstdint>

namespace calivox {

struct GdiRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class GdiTarget {
public:
    virtual ~GdiTarget() = default;
    // Copies w x h pixels of the source picture at (sx, sy) to (tx, ty).
    virtual void blit(int tx, int ty, int w, int h, int sx, int sy) = 0;
    virtual void fill(const GdiRect& rect, std::int32_t colorRef) = 0;
};

// The menus' glyphs (check mark, radio dot) drawn through one monochrome mask per thread: a mask
// at least as large as the glyph is used again, a larger glyph makes a new one.
class GlyphSurface {
public:
    virtual ~GlyphSurface() = default;
    // A new mask of w x h; false when it cannot be made.
    virtual bool make(int w, int h) = 0;
    virtual void release() = 0;
    // Draws the frame-control glyph into the mask's (0, 0, w, h) and combines it with the target
    // at (x, y): dark pixels in the target's text colour, the rest left as it was.
    virtual void drawAndCombine(int x, int y, int w, int h, int type, int state) = 0;
};

namespace mWinAPI {

inline constexpr int ILD_TRANSPARENT = 1;
inline constexpr int ILD_FOCUS = 2;
inline constexpr int ILD_SELECTED = 4;

// Does nothing: the classes name their stages to it.
inline void TraceText(const char* /*text*/) {}

// Covers (x, y, width, height) with copies of the source of srcWidth x srcHeight, shifted by
// the offsets. 11 (division by zero) for a source without width or height.
void TileBitmap(GdiTarget& target, int x, int y, int width, int height, int srcWidth, int srcHeight,
                int xOffset, int yOffset);
// Bands from colour B at the right (or bottom) to A at the left (or top), n / 255 wide but at
// least 3. 6 (overflow) for an empty rectangle.
void FillGradient(GdiTarget& target, const GdiRect& rect, std::int32_t colourA,
                  std::int32_t colourB, bool alongHeight);
// The style DrawListImage draws with.
int ListImageStyle(bool selected, bool cut);

void DrawGlyph(GlyphSurface& surface, const GdiRect& rect, int type, int state);
void ReleaseGlyphCache(GlyphSurface& surface);

} // namespace mWinAPI

} // namespace calivox
