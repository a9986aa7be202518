// The periodic update list: the thread that polls listed hardware objects through Update().
#include <hardware-control/core/update_list.h>

#include <hardware-control/core/kyr_object.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace mavik {

namespace {
constexpr std::string_view kUpdateStalled = "Update ?";
constexpr std::string_view kThreadDidNotEnd = "Update Thread endet nicht";
} // namespace

struct CUpdateList::State {
    explicit State(const UpdateListTiming& t) : timing(t) {}

    const UpdateListTiming timing;
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<CKyrObject*> listed;         // guarded by lock
    std::vector<CKyrObject*> pending;        // guarded by lock
    std::unordered_set<CKyrObject*> guarded; // objects carrying a token; guarded by lock
    CKyrObject* current = nullptr;           // guarded by lock
    bool held = false;                       // guarded by lock
    bool stopping = false;                   // guarded by lock
    bool inPass = false;                     // guarded by lock
    std::uint64_t passesStarted = 0;         // guarded by lock
    std::uint64_t passesDone = 0;            // guarded by lock
    std::thread::id threadId;                // guarded by lock
    std::atomic<bool> suspended{true};
    std::atomic<bool> alive{false};

    bool isListedOrPending(const CKyrObject* object) const {
        return std::find(listed.begin(), listed.end(), object) != listed.end() ||
               std::find(pending.begin(), pending.end(), object) != pending.end();
    }
    void unlink(const CKyrObject* object) {
        std::erase(listed, object);
        std::erase(pending, object);
    }
    // Sleeps up to ms unless stopping or `early` says otherwise.
    template <class Pred>
    void pause(std::unique_lock<std::mutex>& held_lock, std::int64_t ms, Pred early) {
        if (ms > 0)
            changed.wait_for(held_lock, std::chrono::milliseconds(ms),
                             [&] { return stopping || early(); });
    }
};

CUpdateList::CUpdateList(UpdateListTiming timing, Notify notify)
    : m_state(std::make_shared<State>(timing)), m_timing(timing), m_notify(std::move(notify)),
      m_thread("update list") {
    std::shared_ptr<State> state = m_state;
    state->alive.store(true);
    // The thread works on the state alone, which it leases: a late thread may be left to end.
    const platform::Status started =
        m_thread.start([state](platform::StopToken&) { run(state); }, state);
    if (!started)
        state->alive.store(false);
}

CUpdateList::~CUpdateList() {
    m_state->suspended.store(true);
    {
        std::lock_guard guard(m_state->lock);
        m_state->stopping = true;
        m_state->held = false;
    }
    m_state->changed.notify_all();
    if (!m_thread.stopAndJoin(m_timing.stopWaitMs) && m_notify)
        m_notify(kThreadDidNotEnd);
    // A thread that did not end keeps the state alive and leaves at its next check; the
    // objects' tokens find the state gone or stopping and do nothing harmful.
}

void CUpdateList::run(const std::shared_ptr<State>& state) {
    {
        std::lock_guard guard(state->lock);
        state->threadId = std::this_thread::get_id();
    }
    for (;;) {
        {
            std::unique_lock guard(state->lock);
            state->changed.wait(guard, [&] { return state->stopping || !state->held; });
            if (state->stopping)
                break;
        }
        onePass(*state);
        std::unique_lock guard(state->lock);
        if (state->stopping)
            break;
        state->pause(guard, state->timing.periodMs, [] { return false; });
    }
    state->alive.store(false);
    state->changed.notify_all();
}

void CUpdateList::onePass(State& state) {
    std::vector<CKyrObject*> snapshot;
    {
        std::lock_guard guard(state.lock);
        ++state.passesStarted;
        state.inPass = true;
        state.listed.insert(state.listed.end(), state.pending.begin(), state.pending.end());
        state.pending.clear();
        if (!state.suspended.load())
            snapshot = state.listed;
    }
    for (CKyrObject* object : snapshot) {
        {
            std::lock_guard guard(state.lock);
            if (state.stopping || state.suspended.load())
                break;
            // Removed meanwhile, or its last reference is gone and it is being destroyed.
            if (std::find(state.listed.begin(), state.listed.end(), object) == state.listed.end())
                continue;
            if (!object->tryAddRef())
                continue;
            state.current = object;
        }
        auto reference = platform::ComPtr<CKyrObject>::adopt(object);
        try {
            object->Update();
        } catch (...) {
            // A device's poll must not end the thread; the device reports its own errors.
        }
        {
            std::lock_guard guard(state.lock);
            state.current = nullptr;
        }
        state.changed.notify_all();
        // May be the last reference: the object's destruction then runs here, unlocked.
        reference.reset();
        std::unique_lock guard(state.lock);
        state.pause(guard, state.timing.objectPauseMs, [&] { return state.suspended.load(); });
    }
    {
        std::lock_guard guard(state.lock);
        state.inPass = false;
        ++state.passesDone;
    }
    state.changed.notify_all();
}

void CUpdateList::guardObject(CKyrObject& object) {
    // Called under the lock. One token per object and list: when the object is destroyed the
    // token takes it out of the list. At that point its count is zero, so the thread can no
    // longer take a reference to it and is not updating it.
    if (!m_state->guarded.insert(&object).second)
        return;
    std::weak_ptr<State> weak = m_state;
    CKyrObject* address = &object;
    object.holdUntilDestroyed(std::shared_ptr<void>(nullptr, [weak, address](void*) {
        if (std::shared_ptr<State> state = weak.lock()) {
            std::lock_guard guard(state->lock);
            state->unlink(address);
            state->guarded.erase(address);
        }
    }));
}

bool CUpdateList::Add(CKyrObject& object) {
    if (!IsAlive())
        return false;
    std::lock_guard guard(m_state->lock);
    if (!m_state->isListedOrPending(&object)) {
        m_state->pending.push_back(&object);
        guardObject(object);
    }
    return true;
}

bool CUpdateList::Remove(CKyrObject& object) {
    if (!IsAlive())
        return false;
    bool stalled = false;
    {
        std::unique_lock guard(m_state->lock);
        m_state->unlink(&object);
        // On the update thread itself (an object released by its own poll) nothing runs.
        if (std::this_thread::get_id() != m_state->threadId) {
            stalled =
                !m_state->changed.wait_for(guard, std::chrono::milliseconds(m_timing.removeWaitMs),
                                           [&] { return m_state->current != &object; });
        }
    }
    if (stalled && m_notify)
        m_notify(kUpdateStalled);
    return true;
}

bool CUpdateList::Contains(const CKyrObject& object) const {
    return IsAlive() && !IsSuspended() && IsListed(object);
}

bool CUpdateList::IsListed(const CKyrObject& object) const {
    std::lock_guard guard(m_state->lock);
    const auto& listed = m_state->listed;
    return std::find(listed.begin(), listed.end(), &object) != listed.end();
}

std::size_t CUpdateList::Count() const {
    std::lock_guard guard(m_state->lock);
    return m_state->listed.size();
}

bool CUpdateList::SetSuspended(bool suspended) {
    const bool previous = m_state->suspended.exchange(suspended);
    m_state->changed.notify_all();
    return previous;
}

bool CUpdateList::IsSuspended() const {
    return m_state->suspended.load();
}

void CUpdateList::SuspendThread() {
    if (!IsAlive())
        return;
    m_state->suspended.store(true);
    m_state->changed.notify_all();
    bool stalled = false;
    {
        std::unique_lock guard(m_state->lock);
        m_state->held = true;
        if (std::this_thread::get_id() != m_state->threadId)
            stalled =
                !m_state->changed.wait_for(guard, std::chrono::milliseconds(m_timing.removeWaitMs),
                                           [&] { return !m_state->inPass; });
    }
    if (stalled && m_notify)
        m_notify(kUpdateStalled);
}

void CUpdateList::ResumeThread() {
    {
        std::lock_guard guard(m_state->lock);
        m_state->held = false;
    }
    m_state->suspended.store(false);
    m_state->changed.notify_all();
}

bool CUpdateList::IsAlive() const {
    return m_state->alive.load();
}

bool CUpdateList::WaitForPass(std::int64_t timeoutMs) const {
    std::unique_lock guard(m_state->lock);
    const std::uint64_t target = m_state->passesStarted + 1;
    return m_state->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        return m_state->passesDone >= target || !m_state->alive.load();
    }) && m_state->passesDone >= target;
}

} // namespace mavik
