// A Qt window's place as the stored window positions read and set it.
#include <automation/macro-host/ui/placed_widget.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kyr7vba {

std::int32_t CPlacedWidget::Top() const {
    return m_window.frameGeometry().top();
}

std::int32_t CPlacedWidget::Left() const {
    return m_window.frameGeometry().left();
}

IPlacedWindow::Size CPlacedWidget::WindowSize() const {
    return {m_window.frameGeometry().width(), m_window.frameGeometry().height()};
}

bool CPlacedWidget::ScreenSize(Size& size) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    size = {screen->geometry().width(), screen->geometry().height()};
    return true;
}

void CPlacedWidget::MoveTo(std::int32_t left, std::int32_t top) {
    m_window.move(left, top);
}

} // namespace kyr7vba
