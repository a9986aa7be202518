// The UI socket loop driven by a socket notifier in Qt's event loop.
#include <platform/automation/remote/qt_socket_watch.h>

#include <platform/automation/remote/connection.h>
#include <platform/sync/message_queue.h>
#include <platform/sync/report.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <exception>
#include <string>

namespace platform::remote {

std::shared_ptr<void> watchUiSocketsInQtLoop() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !uiQueue().isOwnerThread()) {
        return nullptr;
    }
    auto* notifier =
        new QSocketNotifier(static_cast<qintptr>(uiSocketLoopDescriptor()), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        try {
            runUiSocketStep(0);
        } catch (const std::exception& e) {
            reportProblem(std::string("reading the clients' sockets failed: ") + e.what());
        } catch (...) {
            reportProblem("reading the clients' sockets failed");
        }
    });
    setUiSocketLoop(true);
    return std::shared_ptr<void>(notifier, [](void* p) {
        setUiSocketLoop(false);
        delete static_cast<QSocketNotifier*>(p);
    });
}

} // namespace platform::remote
