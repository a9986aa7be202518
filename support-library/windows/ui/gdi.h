// The windows layer's drawing routines on device contexts (mWinAPI over Qt): a GdiTarget that
// draws into a context's image from a source context, the glyph surface of the menus' check
// marks and radio dots drawn by the style, colours translated from the palette, and font handles
// made from a LOGFONT.
#pragma once

#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/log_font.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>

namespace calivox {

class DeviceContext;

// Draws into `target`'s image; blits come from `source`'s (which may be null when only fills
// are drawn). The painter stays open while the object lives.
class ContextTarget : public GdiTarget {
public:
    ContextTarget(std::shared_ptr<DeviceContext> target, std::shared_ptr<DeviceContext> source);
    ContextTarget(const ContextTarget&) = delete;
    ContextTarget& operator=(const ContextTarget&) = delete;
    ~ContextTarget() override;
    bool isValid() const { return m_painter.isActive(); }
    void blit(int tx, int ty, int w, int h, int sx, int sy) override;
    void fill(const GdiRect& rect, std::int32_t colorRef) override;

private:
    std::shared_ptr<DeviceContext> m_target;
    std::shared_ptr<DeviceContext> m_source;
    QPainter m_painter;
};

// DFC_MENU's glyphs: the check mark (the style's checked item indicator) and the radio dot, in a
// monochrome mask of the thread.
inline constexpr int DFC_MENU = 2;
inline constexpr int DFCS_MENUCHECK = 0x0001;
inline constexpr int DFCS_MENUBULLET = 0x0002;

class StyleGlyphs : public GlyphSurface {
public:
    explicit StyleGlyphs(std::shared_ptr<DeviceContext> target) : m_target(std::move(target)) {}
    bool make(int w, int h) override;
    void release() override;
    void drawAndCombine(int x, int y, int w, int h, int type, int state) override;
    int masksMade() const { return m_made; }

private:
    std::shared_ptr<DeviceContext> m_target;
    QImage m_mask;
    int m_made = 0;
};

namespace mWinAPI {

// OleTranslateColor: an RGB value as it is, a system colour from the palette; -1 otherwise.
std::int32_t ToColorRef(std::int32_t oleColour);
std::int32_t ShadeColor(std::int32_t oleColour);
// The device context's LOGPIXELSY.
int LogPixelsY(std::int32_t hdc);
// A font handle (an id of the handle table) for the LOGFONT: pixel size -height.
std::int32_t CreateFontIndirect(const LogFont& logFont);

} // namespace mWinAPI

} // namespace calivox
