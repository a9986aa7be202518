// The periodic update list: the thread that polls listed hardware objects through Update().
#pragma once

#include <platform/sync/worker_thread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace mavik {

class CKyrObject;

struct UpdateListTiming {
    std::int64_t periodMs = 150;       // pause between two passes
    std::int64_t objectPauseMs = 50;   // pause after each object's Update
    std::int64_t removeWaitMs = 10000; // how long Remove waits for a running Update to return
    std::int64_t stopWaitMs = 5000;    // how long destruction waits for the thread
};

// Objects join with Add and leave with Remove, from any thread. A pass first appends the
// objects added since the last pass, then (unless suspended) calls Update on each listed
// object in list order, pausing after each one, and stops early when suspended meanwhile.
//
// Invariants (all under State::lock):
//  1. An object is at most once in `listed` + `pending`.
//  2. `current` is the object whose Update runs now, and the thread holds a reference on it:
//     an object is never updated after its last reference went (tryAddRef fails) and never
//     freed while it is updated.
//  3. After Remove returns on another thread, Update of that object neither runs nor starts.
//  4. Every listed object carries a token that takes it out of the list when it is destroyed,
//     so a destroyed object is never left behind, whether or not it removed itself.
//
// States: suspended (initial) --SetSuspended(false)--> polling --SetSuspended(true)--> suspended;
// SuspendThread holds the thread between passes until ResumeThread; the destructor stops it
// cooperatively (there is no forced termination).
class CUpdateList {
public:
    // Called with "Update ?" when Remove or SuspendThread waited in vain, and with "Update
    // Thread endet nicht" when the thread did not end; on the calling thread.
    using Notify = std::function<void(std::string_view message)>;

    explicit CUpdateList(UpdateListTiming timing = {}, Notify notify = {});
    ~CUpdateList();
    CUpdateList(const CUpdateList&) = delete;
    CUpdateList& operator=(const CUpdateList&) = delete;

    // False when the thread is not alive. The object is appended at the next pass.
    bool Add(CKyrObject& object);
    // False when the thread is not alive; true otherwise, also for an object not listed.
    bool Remove(CKyrObject& object);
    // Listed and updates not suspended (and the thread alive).
    bool Contains(const CKyrObject& object) const;
    // Returns the previous value; a running pass stops before its next object.
    bool SetSuspended(bool suspended);
    bool IsSuspended() const;
    // Suspends updates and holds the thread between passes once the running pass is done.
    void SuspendThread();
    void ResumeThread();

    bool IsAlive() const;
    // In the list proper, whether updates are suspended or not.
    bool IsListed(const CKyrObject& object) const;
    std::size_t Count() const;
    // Waits until a pass that begins after this call has ended; false on time-out.
    bool WaitForPass(std::int64_t timeoutMs) const;

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);
    static void onePass(State& state);
    void guardObject(CKyrObject& object);

    std::shared_ptr<State> m_state; // shared with the thread and the destruction tokens
    UpdateListTiming m_timing;
    Notify m_notify;
    platform::WorkerThread m_thread;
};

} // namespace mavik
