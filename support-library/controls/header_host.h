// What the header control needs of the windows layer: its header window (a column store shown
// on screen, its style bits, place, visibility, font and image list) and the host that makes
// such windows and answers for the rest of the desktop (client rectangles, subclassing, image
// counts, fonts, twips). The Qt layer implements both (controls/ui/qt_header_host.h); tests put
// fakes in their place.
#pragma once

#include <support-library/controls/header_columns.h>
#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/log_font.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>

namespace calivox {

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class HeaderWindow {
public:
    virtual ~HeaderWindow() = default;
    virtual std::int32_t hwnd() const = 0;
    // The control's columns; the window shows them and follows every change.
    virtual HeaderColumns& columns() = 0;
    // GWL_STYLE: WS_ and HDS_ bits.
    virtual std::int32_t style() const = 0;
    virtual void setStyle(std::int32_t style) = 0;
    // MoveWindow with repainting, in the parent's client pixels.
    virtual void place(const GdiRect& rect) = 0;
    virtual void show(bool visible) = 0;
    virtual void enable(bool enabled) = 0;
    // WM_SETFONT with redrawing; 0 is the default font.
    virtual void setFont(std::int32_t font) = 0;
    // HDM_SETIMAGELIST.
    virtual void setImageList(std::int32_t imageList) = 0;
    // GetCursorPos in the window's client coordinates.
    virtual PixelPoint cursorPosition() const = 0;
};

class HeaderHost {
public:
    virtual ~HeaderHost() = default;
    // A header window with `style` at `rect` in `parent`'s client area; null when `parent`
    // names no window.
    virtual std::unique_ptr<HeaderWindow> create(std::int32_t parent, std::int32_t style,
                                                 const GdiRect& rect) = 0;
    // GetClientRect: (0, 0, width, height); all 0 for no window.
    virtual GdiRect clientRect(std::int32_t hwnd) = 0;
    // mSubclass: errors reach the caller.
    virtual void attachMessage(const platform::ComPtr<platform::IUnknown>& client,
                               std::int32_t hwnd, std::int32_t msg) = 0;
    virtual void detachMessage(const platform::IUnknown* client, std::int32_t hwnd,
                               std::int32_t msg) = 0;
    // ImageList_GetImageCount; 0 for a handle that names no list.
    virtual int imageCount(std::int32_t imageList) = 0;
    // The device context's LOGPIXELSY.
    virtual int logPixelsY(std::int32_t hdc) = 0;
    // CreateFontIndirect: a font handle of the library's table.
    virtual std::int32_t createFont(const LogFont& logFont) = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};

} // namespace calivox
