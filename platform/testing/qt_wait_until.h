// WaitUntil for tests on a Qt event loop: the events and timers of this thread run between polls,
// so that what other threads post and what timers do arrives while the test waits.
#pragma once

#include <platform/testing/wait_until.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <thread>

namespace platform::testing {

// Runs what this thread has been sent already, and what that sends in turn, deferred deletions
// included: no clock is involved, so a busy machine cannot cut it short. For what another thread
// or a timer must still do, wait with WaitProcessingEvents.
inline void ProcessPostedEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // A bound, as a zero-interval timer keeps the dispatcher busy for ever.
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs this thread's events once and rests a moment: the step between two polls.
inline void ProcessEventsOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Polls `done`, running this thread's events between polls, up to `deadline`.
template <class Done>
bool WaitProcessingEvents(Done&& done, std::chrono::milliseconds deadline = kWaitDeadline) {
    return WaitUntil(std::forward<Done>(done), ProcessEventsOnce, deadline);
}

// Runs this thread's events for `period` whatever happens: only for a test that expects something
// NOT to happen, and only after a positive sign (waited for) that the other side runs.
inline void ProcessEventsFor(std::chrono::milliseconds period) {
    (void)WaitProcessingEvents([] { return false; }, period);
}

} // namespace platform::testing
