// A press, moves in steps and a release with the left button, delivered to a widget at once
// (posted mouse input would arrive after the test looked).
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ostra::testing {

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
