// The UI thread's message queue: any thread posts messages or callables, the UI thread handles
// them in the order posted, under Qt's event loop or under runFor()/runUntil() without it.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// First number free for a program's own messages.
constexpr std::uint32_t WM_USER = 0x0400;

namespace internal {
class CallGate;
}

class MessageQueue;

// The process's UI queue. Its owner is the first thread that calls attachToCurrentThread() on it
// (or drains it). It lives until the process ends.
MessageQueue& uiQueue();

// Something that receives posted messages on the queue's thread. It registers with its queue on
// construction and unregisters on destruction; messages still queued for it are then dropped.
//
// Destroy a target on the queue's thread. A target destroyed elsewhere must call stopMessages()
// first thing in its most derived destructor, which waits for a handler running on the queue's
// thread to return.
class MessageTarget {
public:
    explicit MessageTarget(MessageQueue& queue = uiQueue());
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    virtual void onMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;

protected:
    // No handler runs after this returns (except one on this very thread that called it).
    void stopMessages();

private:
    friend class MessageQueue;
    struct Registration;
    std::unique_ptr<Registration> m_registration;
};

// Posting is thread-safe and keeps order. Handling happens only on the owner thread; handlers
// may post again and may drain the queue re-entrantly (a modal loop), each message being
// handled exactly once. An exception thrown by a handler is caught and reported, and the queue
// goes on. A queue must outlive the targets and timers that use it.
class MessageQueue {
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Makes the calling thread the owner if there is none; true when the caller is the owner.
    bool attachToCurrentThread();
    bool isOwnerThread() const;

    // A message for a target. Posting to a target that is not (or no longer) registered with
    // this queue is dropped, which makes posting to a stale pointer harmless.
    void post(MessageTarget* target, std::uint32_t msg, std::uintptr_t wParam,
              std::intptr_t lParam);
    void post(std::function<void()> work);

    // Runs work on the owner thread and waits for it to finish (at once when called there).
    // Fails when the work threw (with its text), or when it had not begun within the time-out
    // (negative: for ever): it is then withdrawn and never runs. Once begun it is always waited
    // for, so the work may use the caller's stack. The owner thread must not be waiting for
    // the caller.
    Status invoke(std::function<void()> work, std::int64_t timeoutMs);

    // Handles the messages that were queued when the call began and returns how many were
    // handled. Only the owner thread handles messages: from another thread this does nothing
    // and returns 0. A queue without an owner is attached to the caller.
    int processPending();

    // Called on the posting thread when the queue needs to be drained: whenever a post finds no
    // wake pending since the last processPending() began, and at once when installed while
    // messages are waiting. It must be cheap and thread-safe (the UI layer schedules
    // processPending() in its event loop from it).
    void setWakeHook(std::function<void()> hook);

    // Drain the queue without a GUI event loop, sleeping while it is empty. runFor returns true
    // when it handled at least one message; runUntil returns true as soon as done() holds
    // (checked after every pass, and at least every few milliseconds), false on time-out.
    // Negative time-outs wait for ever.
    bool runFor(std::int64_t ms);
    bool runUntil(std::function<bool()> done, std::int64_t timeoutMs);
    // Makes a sleeping runUntil() check its condition now.
    void wake();

    std::size_t pendingCount() const;

private:
    friend class MessageTarget;
    struct Impl;
    std::shared_ptr<Impl> m_impl; // shared with targets so that they may outlive the queue
};

} // namespace platform
