// A click as a person makes it in the module's process tests: on a display (the Xvfb runs) with
// the real pointer through xdotool, offscreen sent to the widget; then a wait for what the
// click must do.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fluctor::test_support {

// Runs a program of the display's tools (xdotool, import) with `words` as its command line and
// waits for it; true when it ended with code 0. Started with posix_spawn rather than QProcess:
// QProcess starts the program in this process's own memory, where the thread sanitizer's fork
// bookkeeping marks this process as a fork's child, in which it then refuses to start threads.
inline bool RunTool(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// xdotool moves the pointer to `at` and clicks once.
inline bool XdotoolClick(QPoint at) {
    return RunTool(
        {"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
}

// The whole screen into the PNG at `path` (ImageMagick's import).
inline bool ScreenShot(const QByteArray& path) {
    return RunTool({"import", "-window", "root", path.toStdString()});
}

// Clicks the widget at `point` and waits up to `timeoutMs` for `done`.
inline bool ClickAndWait(QWidget* widget, QPoint point, const std::function<bool()>& done,
                         int timeoutMs = 20000) {
    if (!widget)
        return false;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        const QPoint at = widget->mapToGlobal(point);
        if (!XdotoolClick(at))
            return false;
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }
    return QTest::qWaitFor(done, timeoutMs);
}

} // namespace fluctor::test_support
