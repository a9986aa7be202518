// Stored positions of the server's Qt windows.
#include <automation/macro-host/dialogs/ui/window_placement.h>

#include <automation/object-model/common/server_functions.h>

#include <platform/ui/top_level_windows.h>

#include <QGuiApplication>
#include <QWidget>

namespace kyr7vba {

// Lets the shared position functions read and move a Qt window: each free function wraps the
// window in a short-lived adapter and passes it on. Corner and size come from the frame, title bar
// included, and QWidget::move places that same frame corner, so a saved position comes back
// without shifting by the title bar's height.
std::int32_t CQtPlacedWindow::Top() const {
    return m_window.frameGeometry().top();
}

std::int32_t CQtPlacedWindow::Left() const {
    return m_window.frameGeometry().left();
}

IPlacedWindow::Size CQtPlacedWindow::WindowSize() const {
    const QSize size = m_window.frameGeometry().size();
    return {size.width(), size.height()};
}

bool CQtPlacedWindow::ScreenSize(Size& size) const {
    // With no screen attached, the caller's size stays untouched and false says so.
    if (QGuiApplication::screens().isEmpty())
        return false;
    const QRect area = platform::GetScreenAreaForWindow(&m_window);
    size = {area.width(), area.height()};
    return true;
}

void CQtPlacedWindow::MoveTo(std::int32_t left, std::int32_t top) {
    m_window.move(left, top);
}

void RestoreWindowPosition(QWidget& window, std::string_view name, const CTools* tools) {
    if (tools == nullptr)
        return;
    CQtPlacedWindow placed(window);
    // The adapter's address and the dereferenced tools select the shared overload, so this is no
    // recursion.
    kyr7vba::RestoreWindowPosition(&placed, name, *tools);
}

void SaveWindowPosition(QWidget& window, std::string_view name, const CTools* tools) {
    if (tools == nullptr)
        return;
    const CQtPlacedWindow placed(window);
    kyr7vba::SaveWindowPosition(&placed, name, *tools);
}

} // namespace kyr7vba
