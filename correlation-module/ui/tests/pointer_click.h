// A click as a person makes it in the module's process tests: on a display (the Xvfb runs) with
// the real pointer through xdotool, offscreen sent to the widget; then a wait for what the
// click must do.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <functional>

namespace fluctor::test_support {

// Clicks the widget at `point` and waits up to `timeoutMs` for `done`.
inline bool ClickAndWait(QWidget* widget, QPoint point, const std::function<bool()>& done,
                         int timeoutMs = 20000) {
    if (!widget)
        return false;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        const QPoint at = widget->mapToGlobal(point);
        if (QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                          QString::number(at.y()), "click", "1"}) != 0)
            return false;
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }
    return QTest::qWaitFor(done, timeoutMs);
}

} // namespace fluctor::test_support
