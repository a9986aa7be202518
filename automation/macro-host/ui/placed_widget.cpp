// A Qt window's place as the stored window positions read and set it.
#include <automation/macro-host/ui/placed_widget.h>

#include <automation/object-model/tools/tools.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

bool HasNoStoredPlace(const CTools& tools, std::string_view name) {
    std::int32_t top = 0;
    std::int32_t left = 0;
    return !tools.ReadWindowPosition(name, top, left) || (top == 0 && left == 0);
}

namespace {

// A window a person works in (not a popup, tooltip or the window itself).
bool Covers(const QWidget& other, const QWidget& window) {
    if (&other == &window || !other.isVisible() || !other.isWindow() || window.isAncestorOf(&other))
        return false;
    const Qt::WindowType type = other.windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

} // namespace

void PlaceClearOfProgramWindows(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QRect frame = window.frameGeometry();
    // The windows that begin where it begins (give or take a frame's edge) are the program's top
    // windows; it goes below them, not below every window further down the screen.
    constexpr int kFrameEdge = 16;
    const int topRow = frame.top() + kFrameEdge;
    // Each move goes below one of finitely many windows, so the walk ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (!Covers(*other, window))
                continue;
            const QRect covered = other->frameGeometry();
            if (!covered.intersects(frame) || covered.top() > topRow)
                continue;
            const int top = covered.bottom() + 1;
            if (!area.isEmpty() && top + frame.height() > area.bottom() + 1 &&
                window.minimumHeight() != window.maximumHeight()) {
                // Too tall for the room below: lowered as far as it may be; what is still too
                // tall runs past the screen's foot, clear of the window above.
                const int decoration = frame.height() - window.height();
                const int lowest =
                    std::max(window.minimumSizeHint().height(), window.minimumHeight());
                const int height = std::max(area.bottom() + 1 - top - decoration, lowest);
                if (height < window.height()) {
                    window.resize(window.width(), height);
                    frame.setHeight(height + decoration);
                }
            }
            frame.moveTop(top);
            moved = true;
        }
    }
    window.move(frame.topLeft());
}

} // namespace kyr7vba
