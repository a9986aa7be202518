// What the windowed tests do as a user would, with Qt's test events: wait for the program's
// events to bring something about, click a control, type into an edit. Qt's headers make "slots"
// a keyword: a test includes this after the acquisition headers.
#pragma once

#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace ostra::testing {

// How long a test waits for what the program or a server must do.
inline constexpr std::int64_t kWindowWaitMs = 60000;

// Runs the program's events until `done` holds; false when it does not within the wait.
inline bool Eventually(const std::function<bool()>& done) {
    return platform::uiQueue().runUntil(
        [&] {
            QApplication::processEvents();
            return done();
        },
        kWindowWaitMs);
}

// A click of the left button in the middle of control `id` of `window`.
inline void Click(QWidget* window, unsigned id) {
    QWidget* control = platform::findControl(window, int(id));
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Types `text` over the contents of edit `id` of `window` and confirms it with Enter.
inline void Type(QWidget* window, unsigned id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(platform::findControl(window, int(id)));
    ASSERT_NE(edit, nullptr) << id;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace ostra::testing
