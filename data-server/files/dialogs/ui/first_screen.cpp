// Centring the file dialogs on the first screen.
#include <data-server/files/dialogs/ui/first_screen.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ostra {

void CentreOnFirstScreen(QWidget& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    dialog.adjustSize();
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

} // namespace ostra
