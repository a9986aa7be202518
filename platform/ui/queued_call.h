// Work handed from any thread to the thread of a QObject, as Qt's queued call runs it there.
//
// Qt's libraries are not built with the thread sanitizer, and its exceptions for them
// (cmake/tsan_suppressions.txt) also hide the lock under which Qt hands the queued call from the
// posting thread to the receiving one. Without that lock the sanitizer takes the call that Qt
// allocated on the posting thread, and the work's captures, as raced when the receiving thread
// runs and frees them. Under the sanitizer the work therefore tells it of the hand-over itself:
// Qt moves the work into the call it queues after it has allocated and set up that call, and
// that last move releases; running the work, and freeing it, acquire first. Everything the
// posting thread wrote before it posted thus happens before the work runs, as it does with Qt's
// lock. Without the sanitizer postQueued is Qt's queued invokeMethod as it stands.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define KYR_QUEUED_CALL_TELLS_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KYR_QUEUED_CALL_TELLS_TSAN 1
#endif
#endif

#ifdef KYR_QUEUED_CALL_TELLS_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {

namespace queued_call_detail {

#ifdef KYR_QUEUED_CALL_TELLS_TSAN
// The work as Qt keeps it in the queued call, releasing where it lands and acquiring where it
// runs and where it goes.
template <class F>
class HandedOver {
public:
    explicit HandedOver(F work) : m_work(std::move(work)) { __tsan_release(this); }
    HandedOver(HandedOver&& other) noexcept(std::is_nothrow_move_constructible_v<F>)
        : m_work(std::move(other.m_work)) {
        __tsan_release(this);
    }
    HandedOver(const HandedOver&) = delete;
    HandedOver& operator=(const HandedOver&) = delete;
    HandedOver& operator=(HandedOver&&) = delete;
    ~HandedOver() { __tsan_acquire(this); }

    void operator()() {
        __tsan_acquire(this);
        m_work();
    }

private:
    F m_work;
};
#endif

} // namespace queued_call_detail

// Queues `work` (a callable without arguments) to run on the thread of `context`, in its event
// loop; false when Qt refused the call. Dropped unrun, with its captures, when `context` goes
// first.
template <class F>
bool postQueued(QObject* context, F&& work) {
#ifdef KYR_QUEUED_CALL_TELLS_TSAN
    return QMetaObject::invokeMethod(
        context, queued_call_detail::HandedOver<std::decay_t<F>>(std::forward<F>(work)),
        Qt::QueuedConnection);
#else
    return QMetaObject::invokeMethod(context, std::forward<F>(work), Qt::QueuedConnection);
#endif
}

} // namespace platform
