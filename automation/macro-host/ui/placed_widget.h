// CPlacedWidget: a Qt window as the server's stored window positions see it (its frame in screen
// pixels, its screen and a move), so that the host's windows keep their places under their names.
#pragma once

#include <automation/object-model/common/server_ui.h>

class QWidget;

namespace kyr7vba {

class CPlacedWidget final : public IPlacedWindow {
public:
    // The widget must outlive this object.
    explicit CPlacedWidget(QWidget& window) : m_window(window) {}

    std::int32_t Top() const override;
    std::int32_t Left() const override;
    Size WindowSize() const override;
    bool ScreenSize(Size& size) const override;
    void MoveTo(std::int32_t left, std::int32_t top) override;

private:
    QWidget& m_window;
};

} // namespace kyr7vba
