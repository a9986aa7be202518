// The server's stored window positions for Qt windows: a window's top-left corner kept under its
// name (see RestoreWindowPosition in the object model's shared functions), and the screen it is
// kept on.
#pragma once

#include <automation/object-model/common/server_ui.h>

#include <string_view>

class QWidget;

namespace kyr7vba {

class CTools;

// A Qt window as the server's position functions see it: the frame's top-left corner, the
// frame's size, the screen's size.
class CQtPlacedWindow final : public IPlacedWindow {
public:
    explicit CQtPlacedWindow(QWidget& window) : m_window(window) {}
    std::int32_t Top() const override;
    std::int32_t Left() const override;
    Size WindowSize() const override;
    bool ScreenSize(Size& size) const override;
    void MoveTo(std::int32_t left, std::int32_t top) override;

private:
    QWidget& m_window;
};

// Nothing without the registry helper (the server is not running).
void RestoreWindowPosition(QWidget& window, std::string_view name, const CTools* tools);
void SaveWindowPosition(QWidget& window, std::string_view name, const CTools* tools);

} // namespace kyr7vba
