// The screen, the program's mouse pointer and DoEvents.
#include <platform/ui/forms/screen.h>

#include <platform/ui/twips.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

MousePointer g_pointer = MousePointer::Default; // UI thread only

} // namespace

int Screen::twipsPerPixelX() {
    return kTwipsPerPixel;
}

int Screen::twipsPerPixelY() {
    return kTwipsPerPixel;
}

int Screen::widthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->geometry().width()) : 0;
}

int Screen::heightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->geometry().height()) : 0;
}

int Screen::virtualWidthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->virtualGeometry().width()) : 0;
}

int Screen::virtualHeightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->virtualGeometry().height()) : 0;
}

MousePointer Screen::mousePointer() {
    return g_pointer;
}

void Screen::setMousePointer(MousePointer pointer) {
    if (pointer == g_pointer)
        return;
    if (g_pointer != MousePointer::Default)
        QGuiApplication::restoreOverrideCursor();
    g_pointer = pointer;
    if (pointer == MousePointer::Hourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer == MousePointer::Arrow)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

QWidget* Screen::activeWindow() {
    return QApplication::activeWindow();
}

HourglassPointer::HourglassPointer() : m_before(Screen::mousePointer()) {
    Screen::setMousePointer(MousePointer::Hourglass);
}

HourglassPointer::~HourglassPointer() {
    Screen::setMousePointer(m_before);
}

void doEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
