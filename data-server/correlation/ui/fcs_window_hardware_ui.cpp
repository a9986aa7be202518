// The windows' part of the correlation hardware operations under Qt's event loop.
#include <data-server/correlation/ui/fcs_window_hardware_ui.h>

#include <data-server/correlation/model/fcs_headless_hardware_ui.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace ostra {

namespace {

// Swallows mouse button and move events for as long as it is installed.
class MouseInputDrop final : public QObject {
public:
    // Returning true ends the event's delivery before the watched object sees it. Other types go
    // on to the base class, which lets them through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

CFcsWindowHardwareUi::CFcsWindowHardwareUi(DrivePrompt prompt) : m_prompt(std::move(prompt)) {}

bool CFcsWindowHardwareUi::ConfirmDriveInitialisation(CFcsMeasureParameters& parameters, bool stage,
                                                      bool focus) {
    // A given prompt decides alone; its answer is returned unchanged.
    if (m_prompt)
        return m_prompt(parameters, stage, focus);
    CFcsHeadlessHardwareUi headless;
    return headless.ConfirmDriveInitialisation(parameters, stage, focus);
}

void CFcsWindowHardwareUi::PauseForHardware(std::int32_t milliseconds) {
    // Without an application object there is no event loop to run, so the call returns at once
    // instead of waiting.
    if (milliseconds <= 0 || !QCoreApplication::instance())
        return;
    QEventLoop loop;
    // The timer is set before exec, and quit ends just this nested loop, not the program's own.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void CFcsWindowHardwareUi::DiscardPendingMouseInput() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    MouseInputDrop drop;
    // Installed on the application, the filter sees the events of all widgets in this thread. It
    // must be removed again after both passes, or later clicks would be lost too.
    app->installEventFilter(&drop);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&drop);
}

} // namespace ostra
