// CWorkerThread, CProgressThread and CSharedObjectThread: the data server's worker threads.
//
// A worker object is shared by reference count between its creator and its thread, and deletes
// itself when the last reference goes, so create it with new and end it with Release(). Its
// thread is created suspended, started with Start(), and asked to stop through a manual-reset
// stop event that Run() polls (WaitForStopRequest). A thread is never killed: Stop() waits a
// bounded time, and a thread that does not end in it is reported ("Abnormal termination of a
// program thread", 0x13107035) and left to end by itself, still holding its reference, so its
// object stays alive until it has.
//
// States (m_thread is the member that changes):
//   no thread --Create--> suspended --Start--> running --Run returns--> ended --Stop/Create--> no
//   thread running --Stop times out--> abandoned (no thread for this object; the old one ends by
//   itself)
// The threads come from a pool (CWorkerThreadPool): a job that has ended gives its thread to the
// next one. Worker threads never touch windows; they report through their progress fields (read by
// the user-interface thread) and through ReportError, which posts to the application's thread.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/core/ref_counted.h>
#include <data-server/core/safe_string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace ostra {

class OSTRA_EXPORT CWorkerThread {
public:
    // The exit code that says a thread is still active (or was abandoned).
    static constexpr std::uint32_t kStillActive = 259;
    static constexpr std::int64_t kDefaultStopTimeoutMs = 5000;

    CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Stops a thread this object still runs (5000 ms), then creates a new one, suspended, with a
    // new stop event. False when the old thread does not end or no thread can be created.
    virtual bool Create();
    // Create() when there is no thread yet, then lets the thread run.
    bool Start();
    // Thread priorities need privileges here; the call is accepted and changes nothing.
    void SetPriority(int priority);
    // Asks the thread to stop and waits at most `milliseconds` (negative: for ever). Returns the
    // thread's exit code, or kStillActive when no thread ran, when called on the worker itself,
    // or when the thread did not end in time (reported, and left to end by itself).
    std::uint32_t Stop(std::int64_t milliseconds);
    // Stop, then OnRunEnd, so that what the run holds is let go also when the thread never ran.
    // A thread that did not end in time still runs its job: OnRunEnd is left to it, so nothing
    // the job uses is let go under it.
    std::uint32_t StopAndExit(std::int64_t milliseconds);

    std::int32_t AddRef();
    // Drops one reference; the last one stops the thread first (5000 ms) and deletes the object.
    // Returns the count left.
    std::int32_t Release();
    std::int32_t GetReferenceCount() const { return m_references.load(); }

    // Lets the thread run (when suspended) and sets the stop event; false without a thread.
    virtual bool RequestStop();
    // From now on the questions the job asks (ReportError, ShowMessageText) are answered with
    // their declining button at once, without a box: for a job whose document is closing.
    void DeclineQuestions();
    // Waits on the stop event; true when it is set within the time (0: just look). False also
    // when there is no event.
    virtual bool WaitForStopRequest(std::int64_t milliseconds);
    virtual bool HasStopEvent() const;
    bool IsRunning() const;
    // Waits at most `milliseconds` (negative: for ever) for the run of the current thread to
    // end, without asking it to stop; true when it has ended or there is no thread.
    bool WaitUntilEnded(std::int64_t milliseconds) const;

protected:
    virtual ~CWorkerThread();

    // The last call on the thread: drops the thread's reference (and so may delete the object).
    virtual void OnThreadExit();
    // The job; its result is the thread's exit code.
    virtual std::uint32_t Run();
    // After Run on the thread, and from StopAndExit.
    virtual void OnRunEnd();

private:
    struct ThreadState;
    static void threadMain(CWorkerThread* self, std::shared_ptr<ThreadState> state);
    bool isSuspended() const;
    // A thread of this object, current or abandoned, is still in its run.
    bool hasUnendedThread() const;

    std::atomic<std::int32_t> m_references{1};
    mutable std::mutex m_lock;                // guards m_state and m_abandoned
    std::shared_ptr<ThreadState> m_state;     // of the current thread; shared with it
    std::shared_ptr<ThreadState> m_abandoned; // of a thread that did not stop in time
};

// A worker whose job reports how far it got: a progress (0 to 1 by convention, step x units of
// work), six counters, the operation kind and a message id (string-table ids) and a finished
// flag, written by the worker and read by the user-interface thread without a lock.
class OSTRA_EXPORT CProgressThread : public CWorkerThread {
public:
    static constexpr int kProgressCounters = 6;

    // finished := false, then a new thread.
    bool Create() override;
    // progress := 0, finished := false, step := the given amount per unit of work.
    void SetStep(double step);
    double GetProgress() const { return m_progress.load(); }
    void StepBy(std::uint32_t count) { addProgress(count * m_step.load()); }
    void Advance(double units) { addProgress(units * m_step.load()); }
    void SetPositionCount(std::uint32_t count) { m_progress.store(count * m_step.load()); }
    void SetPosition(double units) { m_progress.store(units * m_step.load()); }

    bool IsFinished() const { return m_finished.load(); }
    void SetFinished(bool finished) { m_finished.store(finished); }
    std::int32_t GetCounter(int i) const { return m_counters[i].load(); }
    void SetCounter(int i, std::int32_t value) { m_counters[i].store(value); }

    // Under a lock, since the text is replaced by the worker while the display reads it.
    void SetProgressText(const char* text);
    CSafeString GetProgressText() const;

    std::atomic<std::int32_t> m_displayKind{0};
    std::atomic<std::uint32_t> m_operationKind{0};
    std::atomic<std::uint32_t> m_messageId{0};
    std::atomic<std::int32_t> m_jobFlag{1};
    std::atomic<std::int32_t> m_containerSelector{0};
    std::atomic<std::int32_t> m_jobFlag2{0};
    std::atomic<std::int32_t> m_jobFlag3{0};
    // 1 when the owner chose the step itself: the renderers then leave it alone.
    std::atomic<std::int32_t> m_stepChosenByOwner{0};

protected:
    ~CProgressThread() override = default;

private:
    void addProgress(double amount);

    std::atomic<std::int32_t> m_counters[kProgressCounters] = {};
    std::atomic<double> m_progress{0.0};
    std::atomic<double> m_step{0.0};
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_textLock;
    CSafeString m_progressText;
};

// A progress worker that holds references to the objects (image containers) its job works on,
// in six slots guarded by a lock; they are let go when the run ends, in every case.
class OSTRA_EXPORT CSharedObjectThread : public CProgressThread {
public:
    static constexpr int kObjectSlots = 6;

    // Releases what the slot holds and keeps a new reference to `object` (may be null).
    bool SetObject(int slot, CRefCounted* object);
    bool ReleaseObject(int slot);
    // The object in the slot (no reference added), or null.
    CRefCounted* GetObject(int slot) const;

    // What the pending-operation lists read: set by the code that prepares the job, before it
    // starts (busy), and cleared by a job that wants the remaining-operations dialog shown
    // while it still runs when its document closes or its session ends (no dialog).
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_noDialog{true};
    // Set by a job whose work is for its document alone (an image operation computing into it):
    // when that document closes the job is not handed to the session's list; it is finished
    // there, with the remaining-operations dialog when it asked for one.
    std::atomic<bool> m_finishWithDocument{false};

    // Work for the application's thread once the run has ended (what a save leaves in its
    // database, for one). Set before the start. The run's end posts it there; a pending-operation
    // list that lets the job go after its end does it at once unless it ran already. It runs
    // once, on the application's thread.
    void SetEndWork(std::function<void()> work) { m_endWork = std::move(work); }
    // On the application's thread, once the run has ended: the end work, unless it ran already.
    void DoEndWork();

protected:
    ~CSharedObjectThread() override;
    // finished := true, then every slot is released and the end work is posted.
    void OnRunEnd() override;

private:
    void postEndWork();

    mutable std::mutex m_slotLock;
    CRefCounted* m_objects[kObjectSlots] = {};
    std::function<void()> m_endWork; // application's thread, once set
    bool m_endWorkDone = false;      // application's thread
};

// Timing samples that renderers may bracket their stages with; nothing reads them, so they
// cost nothing.
inline void StartTimingSample(int /*slot*/) {}
inline void StopTimingSample(int /*slot*/) {}
inline void ResetTimingSamples() {}

} // namespace ostra
