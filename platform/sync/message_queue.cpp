// The UI message queue: a FIFO of posted messages under one mutex, drained by its owner thread.
#include <platform/sync/call_gate_p.h>

#include <platform/base/exception_text.h>
#include <platform/sync/message_queue.h>
#include <platform/sync/report.h>
#include <platform/sync/timeout_p.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace platform {

namespace {

// One invoke(): the caller and the owner thread agree through it whether the work runs.
struct InvokedCall {
    enum class Stage { Queued, Running, Done, Withdrawn };

    std::mutex mutex;
    std::condition_variable changed;
    Stage stage = Stage::Queued;        // guarded by mutex
    std::optional<std::string> failure; // guarded by mutex
    std::function<void()> work;
};

} // namespace

struct MessageQueue::Impl {
    struct Message {
        std::uint64_t sequence = 0;
        std::shared_ptr<internal::CallGate> gate; // set for target messages
        MessageTarget* target = nullptr;
        std::uint32_t msg = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        std::function<void()> work; // set for posted callables
    };

    // Invariants, with mutex held:
    // 1. queue is in increasing sequence order, and every sequence is below nextSequence;
    // 2. every target message in queue is for a target still in targets (unregistering
    //    removes its messages).
    mutable std::mutex mutex;
    std::condition_variable posted; // a runFor()/runUntil() of the owner sleeps on it
    std::deque<Message> queue;
    std::uint64_t nextSequence = 0;
    std::unordered_map<const MessageTarget*, std::shared_ptr<internal::CallGate>> targets;
    std::shared_ptr<const std::function<void()>> wakeHook;
    bool wakeRequested = false; // the hook was called and no drain has begun since
    bool wakeUpRunner = false;  // wake() was called
    std::thread::id owner;

    bool ownedByCaller() {
        std::lock_guard lock(mutex);
        if (owner == std::thread::id{})
            owner = std::this_thread::get_id();
        return owner == std::this_thread::get_id();
    }

    void enqueue(Message message) {
        std::shared_ptr<const std::function<void()>> hook;
        {
            std::lock_guard lock(mutex);
            message.sequence = nextSequence++;
            queue.push_back(std::move(message));
            if (!wakeRequested) {
                wakeRequested = true;
                hook = wakeHook;
            }
            posted.notify_all();
        }
        // Outside the lock: the hook may well post or ask for the count itself.
        if (hook && *hook)
            (*hook)();
    }

    void dispatch(Message& message) {
        try {
            if (message.work) {
                message.work();
                return;
            }
            internal::GatePass pass(*message.gate);
            if (pass)
                message.target->onMessage(message.msg, message.wParam, message.lParam);
        } catch (...) {
            reportProblem(describeFailure(message));
        }
    }

    static std::string describeFailure(const Message& message) {
        std::string what = describeCurrentException();
        if (message.work)
            return "posted work ended by an exception: " + what;
        char number[16];
        std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(message.msg));
        return std::string("handler of message ") + number + " ended by an exception: " + what;
    }

    int processPending() {
        if (!ownedByCaller()) {
            reportProblem("message queue drained from a thread that does not own it; ignored");
            return 0;
        }
        std::uint64_t end;
        {
            std::lock_guard lock(mutex);
            wakeRequested = false;
            end = nextSequence;
        }
        int handled = 0;
        for (;;) {
            Message message;
            {
                // One at a time, so that a nested drain inside a handler sees the rest of the
                // queue and takes each message once.
                std::lock_guard lock(mutex);
                if (queue.empty() || queue.front().sequence >= end)
                    break;
                message = std::move(queue.front());
                queue.pop_front();
            }
            dispatch(message);
            ++handled;
        }
        return handled;
    }

    // Sleeps until something is posted or wake() is called, or until the time point passes.
    void sleep(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex);
        posted.wait_until(lock, until, [this] { return !queue.empty() || wakeUpRunner; });
        wakeUpRunner = false;
    }
};

MessageQueue& uiQueue() {
    // Never destroyed: workers and timers may post while the process exits.
    static MessageQueue* queue = new MessageQueue;
    return *queue;
}

// ---- MessageTarget ----

struct MessageTarget::Registration {
    std::shared_ptr<MessageQueue::Impl> queue;
    std::shared_ptr<internal::CallGate> gate = std::make_shared<internal::CallGate>();
    bool stopped = false;
};

MessageTarget::MessageTarget(MessageQueue& queue)
    : m_registration(std::make_unique<Registration>()) {
    m_registration->queue = queue.m_impl;
    std::lock_guard lock(queue.m_impl->mutex);
    queue.m_impl->targets[this] = m_registration->gate;
}

MessageTarget::~MessageTarget() {
    stopMessages();
}

void MessageTarget::stopMessages() {
    Registration& reg = *m_registration;
    if (reg.stopped)
        return;
    reg.stopped = true;
    {
        MessageQueue::Impl& impl = *reg.queue;
        std::lock_guard lock(impl.mutex);
        impl.targets.erase(this);
        // Dropped now rather than at their turn, so that they hold no memory meanwhile.
        std::erase_if(impl.queue, [&](const MessageQueue::Impl::Message& message) {
            return message.gate == reg.gate;
        });
    }
    reg.gate->close();
}

// ---- MessageQueue ----

MessageQueue::MessageQueue() : m_impl(std::make_shared<Impl>()) {}

MessageQueue::~MessageQueue() = default;

bool MessageQueue::attachToCurrentThread() {
    return m_impl->ownedByCaller();
}

bool MessageQueue::isOwnerThread() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->owner == std::this_thread::get_id();
}

void MessageQueue::post(MessageTarget* target, std::uint32_t msg, std::uintptr_t wParam,
                        std::intptr_t lParam) {
    Impl::Message message;
    {
        std::lock_guard lock(m_impl->mutex);
        auto found = m_impl->targets.find(target);
        if (found == m_impl->targets.end())
            return;
        message.gate = found->second;
    }
    message.target = target;
    message.msg = msg;
    message.wParam = wParam;
    message.lParam = lParam;
    m_impl->enqueue(std::move(message));
}

void MessageQueue::post(std::function<void()> work) {
    if (!work)
        return;
    Impl::Message message;
    message.work = std::move(work);
    m_impl->enqueue(std::move(message));
}

Status MessageQueue::invoke(std::function<void()> work, std::int64_t timeoutMs) {
    if (!work)
        return Status::failure(22, "no work given to run on the UI thread");
    if (isOwnerThread()) {
        try {
            work();
            return Status::success();
        } catch (...) {
            return Status::failure(-1,
                                   "work on the UI thread failed: " + describeCurrentException());
        }
    }
    auto call = std::make_shared<InvokedCall>();
    call->work = std::move(work);
    post([call] {
        {
            std::lock_guard lock(call->mutex);
            if (call->stage == InvokedCall::Stage::Withdrawn)
                return;
            call->stage = InvokedCall::Stage::Running;
        }
        std::optional<std::string> failure;
        try {
            call->work();
        } catch (...) {
            failure = describeCurrentException();
        }
        call->work = nullptr;
        std::lock_guard lock(call->mutex);
        call->failure = std::move(failure);
        call->stage = InvokedCall::Stage::Done;
        call->changed.notify_all();
    });

    internal::Deadline deadline(timeoutMs);
    std::unique_lock lock(call->mutex);
    auto done = [&] { return call->stage == InvokedCall::Stage::Done; };
    if (deadline.infinite()) {
        call->changed.wait(lock, done);
    } else if (!call->changed.wait_until(lock, deadline.at(), done)) {
        if (call->stage == InvokedCall::Stage::Queued) {
            call->stage = InvokedCall::Stage::Withdrawn;
            // Released here, on the caller's thread, while what it refers to still exists.
            call->work = nullptr;
            return Status::failure(110, "the UI thread did not take the work within " +
                                            std::to_string(timeoutMs) + " ms");
        }
        call->changed.wait(lock, done);
    }
    if (call->failure)
        return Status::failure(-1, "work on the UI thread failed: " + *call->failure);
    return Status::success();
}

int MessageQueue::processPending() {
    return m_impl->processPending();
}

void MessageQueue::setWakeHook(std::function<void()> hook) {
    auto next = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
    bool waiting;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->wakeHook = next;
        waiting = !m_impl->queue.empty();
        if (waiting && next)
            m_impl->wakeRequested = true;
    }
    if (waiting && next)
        (*next)();
}

bool MessageQueue::runFor(std::int64_t ms) {
    if (!m_impl->ownedByCaller()) {
        reportProblem("message queue run from a thread that does not own it; ignored");
        return false;
    }
    internal::Deadline deadline(ms);
    bool handledAny = false;
    for (;;) {
        if (m_impl->processPending() > 0)
            handledAny = true;
        if (deadline.passed())
            return handledAny;
        m_impl->sleep(deadline.infinite() ? std::chrono::steady_clock::now() + std::chrono::hours(1)
                                          : deadline.at());
    }
}

bool MessageQueue::runUntil(std::function<bool()> done, std::int64_t timeoutMs) {
    if (!m_impl->ownedByCaller()) {
        reportProblem("message queue run from a thread that does not own it; ignored");
        return false;
    }
    // done() may depend on state that changes without a post; look at it again this often.
    constexpr auto kRecheck = std::chrono::milliseconds(10);
    internal::Deadline deadline(timeoutMs);
    for (;;) {
        if (done && done())
            return true;
        m_impl->processPending();
        if (done && done())
            return true;
        if (deadline.passed())
            return false;
        auto until = std::chrono::steady_clock::now() + kRecheck;
        if (!deadline.infinite())
            until = std::min(until, deadline.at());
        m_impl->sleep(until);
    }
}

void MessageQueue::wake() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->wakeUpRunner = true;
    m_impl->posted.notify_all();
}

std::size_t MessageQueue::pendingCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->queue.size();
}

} // namespace platform
