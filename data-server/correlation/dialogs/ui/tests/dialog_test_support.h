// What the dialogs' window tests share: the event loop and the application's queue run until a
// condition holds (or a deadline passes), and a press, moves in steps and a release with the
// left button delivered to a widget at once (posted mouse input would arrive after the test
// looked).
#pragma once

#include <platform/sync/message_queue.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace ostra::testing {

inline bool PumpUntil(const std::function<bool()>& done, std::int64_t ms = 60000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        (void)platform::uiQueue().processPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
    const QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void DragOnWidget(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= steps && from != to; ++i)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace ostra::testing
