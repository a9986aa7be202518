// The library's adjustment host over Qt.
#include <pinhole/library/ui/qt_adjust_host.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QKeyEvent>

#include <string>

namespace tolven {

namespace {
constexpr unsigned kBoxPlacement = platform::MB_TOPMOST;
} // namespace

CQtAdjustHost& CQtAdjustHost::Instance() {
    // Never destroyed: adjustments may run until the process ends.
    static CQtAdjustHost* const host = new CQtAdjustHost;
    return *host;
}

void CQtAdjustHost::Warn(std::string_view text) {
    (void)platform::messageBox(text, pinhole::kAdjustCaption,
                               platform::MB_OK | platform::MB_ICONWARNING | kBoxPlacement,
                               QApplication::activeWindow());
}

bool CQtAdjustHost::AskYesNo(std::string_view text, std::string_view caption) {
    return platform::messageBox(text, caption,
                                platform::MB_YESNO | platform::MB_ICONERROR | kBoxPlacement,
                                QApplication::activeWindow()) == platform::IDYES;
}

void CQtAdjustHost::Beep() {
    QApplication::beep();
}

void CQtAdjustHost::PumpEvents() {
    WatchKeys();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CQtAdjustHost::ClearEscape() {
    WatchKeys();
    m_escape = false;
}

platform::Clock& CQtAdjustHost::Clock() {
    return platform::systemClock();
}

void CQtAdjustHost::WatchKeys() {
    if (m_watching || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

bool CQtAdjustHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_escape = true;
    return QObject::eventFilter(watched, event);
}

} // namespace tolven
