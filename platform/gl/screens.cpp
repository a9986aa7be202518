// The screens of the display, through Qt's screen list.
#include <platform/gl/screens.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace platform::gl {

namespace {
// Answers from Qt's global screen list. A query first checks that the application object is a
// QGuiApplication, so without one the list is empty, the desktop rectangle null and the pixel
// count 0.
bool haveScreens() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

std::vector<ScreenInfo> Screens() {
    std::vector<ScreenInfo> screens;
    if (!haveScreens())
        return screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->name(), screen->geometry(), screen->depth(), screen == primary});
    return screens;
}

QRect DesktopRect() {
    QRect desktop;
    // Uniting with the null start gives the first screen unchanged; 1920 x 1080 at (0, 0) and 1280
    // x 1024 at (1920, 0) give 3200 x 1080.
    for (const ScreenInfo& screen : Screens())
        desktop = desktop.united(screen.geometry);
    return desktop;
}

std::uint64_t PrimaryScreenPixels() {
    if (!haveScreens() || QGuiApplication::primaryScreen() == nullptr)
        return 0;
    const QSize size = QGuiApplication::primaryScreen()->size();
    // Widened before multiplying, so the product cannot overflow int.
    return static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
}

} // namespace platform::gl
