// What the module's process tests keep for a person to look at: the screen (on a display, the
// Xvfb runs) or the window (offscreen) as a PNG when the run names a file for it, and the texts
// of the boxes the module and the data server showed, for a failure's report.
#pragma once

#include <correlation-module/ui/tests/pointer_click.h>

#include <platform/ui/noninteractive.h>

#include <QTest>
#include <QWidget>

#include <string>

namespace fluctor::test_support {

// Keeps the shot in the file the environment variable names; nothing without one.
inline void KeepShot(QWidget& window, const char* variable) {
    const QByteArray shot = qgetenv(variable);
    if (shot.isEmpty())
        return;
    QTest::qWait(300);
    if (qEnvironmentVariableIsSet("DISPLAY"))
        (void)ScreenShot(shot);
    else
        window.grab().save(QString::fromLocal8Bit(shot));
}

// "[caption] text" of every box shown, one a line.
inline std::string ShownBoxes() {
    std::string text;
    for (const platform::DialogLogEntry& entry : platform::dialogLog())
        text += "[" + entry.caption + "] " + entry.text + "\n";
    return text;
}

} // namespace fluctor::test_support
