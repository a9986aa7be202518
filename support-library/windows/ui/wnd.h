// cWnd ("Calivox.cWnd"): a window of this process by its handle (windows/ui/window_handles.h),
// its text, class, state, frame position and size in screen pixels, z-order, visibility, styles,
// owner, process and thread, text measurement and coordinate conversion. It holds only the
// handle and asks the widget afresh each time; a handle that names no widget of this process
// (0, a destroyed widget's, another program's window) makes getters answer 0, "" or False and
// setters do nothing, so no other program's window can be moved, retitled or hidden.
//
// Styles: WS_VISIBLE, WS_DISABLED, WS_CHILD, WS_CLIPCHILDREN and WS_EX_TOPMOST follow the
// widget; other bits are kept on the widget and read back. BackColor and ForeColor read 0.
#pragma once

#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace calivox {

class cWnd : public platform::DispatchObject<cWnd> {
public:
    static const platform::DispatchMap& dispatchMap();

    std::int32_t hwnd() const { return m_hwnd; }
    void SetHwnd(std::int32_t hwnd) { m_hwnd = hwnd; }
    bool IsValid() const;
    std::string Caption() const;
    void SetCaption(const std::string& text);
    std::string Classname() const;
    std::int16_t State() const;
    void SetState(std::int16_t state);
    // The frame in screen pixels: 0 left, 1 top, 2 width, 3 height.
    std::int32_t Frame(int side) const;
    void SetFrame(int side, std::int32_t value);
    void Move(std::int32_t l, std::optional<std::int32_t> t, std::optional<std::int32_t> w,
              std::optional<std::int32_t> h);
    void Pos(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy);
    std::int32_t GetStyle() const;
    void SetStyle(bool on, std::int32_t bits);
    std::int32_t GetExtStyle() const;
    void SetExtStyle(bool on, std::int32_t bits);
    // Twips of the client area to screen pixels.
    void ClientToScreenXY(std::int32_t& x, std::int32_t& y) const;
    double TextExtent(const std::string& text, double* height) const;

private:
    QWidget* widget() const;
    std::int32_t m_hwnd = 0;
};

} // namespace calivox
