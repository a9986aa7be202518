// Centring dialogs on the first screen.
#include <platform/ui/first_screen.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnFirstScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.adjustSize();
    window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace platform
