// CWorkerThread, CProgressThread and CSharedObjectThread: the data server's worker threads.
#include <data-server/core/worker_thread.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/worker_thread_pool.h>

#include <platform/sync/event.h>
#include <platform/sync/message_queue.h>

namespace ostra {

namespace {

// 0x13107035: OK box, system resources, with the system's text, "Abnormal termination of a
// program thread".
constexpr ErrorCodeWord kAbnormalTermination = 0x13107035;

} // namespace

// What the creator and the thread share about one thread; it outlives the object when the
// thread was abandoned.
struct CWorkerThread::ThreadState {
    platform::Event resume{true, false};
    platform::Event stop{true, false};
    // Set with `stop`: what a worker looking at its own stop request reads without a lock.
    std::atomic<bool> stopAsked{false};
    platform::Event ended{true, false};
    std::thread::id threadId;
    std::atomic<std::uint32_t> exitCode{kStillActive};
    // Raised when the job is let go: its questions are answered "No" from then on.
    std::shared_ptr<std::atomic<bool>> declineQuestions =
        std::make_shared<std::atomic<bool>>(false);

    void askStop() {
        stopAsked.store(true, std::memory_order_release);
        stop.set();
    }
};

namespace {
// The worker whose run the calling thread is in, and the state of that thread: kernels look at
// their stop request once per line, which must cost no lock.
thread_local const CWorkerThread* t_runningWorker = nullptr;
thread_local const std::atomic<bool>* t_runningStopAsked = nullptr;
} // namespace

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread() {
    // Deleted by its own thread at the end of its run, this returns at once: the thread is
    // ending and uses nothing of the object any more.
    Stop(kDefaultStopTimeoutMs);
}

void CWorkerThread::threadMain(CWorkerThread* self, std::shared_ptr<ThreadState> state) {
    state->resume.wait();
    // No exception leaves a thread: it is reported like any other failure of the job.
    std::uint32_t code = 1;
    t_runningWorker = self;
    t_runningStopAsked = &state->stopAsked;
    try {
        const CDeclineQuestionsScope declining(state->declineQuestions);
        code = self->Run();
    } catch (...) {
        ReportCaughtException();
    }
    t_runningWorker = nullptr;
    t_runningStopAsked = nullptr;
    try {
        self->OnRunEnd();
    } catch (...) {
        ReportCaughtException();
    }
    state->exitCode.store(code);
    try {
        self->OnThreadExit(); // may delete the object: nothing of it is used afterwards
    } catch (...) {
        ReportCaughtException();
    }
    state->ended.set();
}

bool CWorkerThread::Create() {
    if (IsRunning() || m_state) {
        Stop(kDefaultStopTimeoutMs);
        std::lock_guard guard(m_lock);
        if (m_state)
            return false; // the old thread is still there
    }
    {
        // A thread abandoned by an earlier Stop may still be in Run on this object: a second
        // one must not join it there.
        std::shared_ptr<ThreadState> abandoned;
        {
            std::lock_guard guard(m_lock);
            abandoned = m_abandoned;
        }
        if (abandoned && !abandoned->ended.wait(kDefaultStopTimeoutMs))
            return false;
        std::lock_guard guard(m_lock);
        m_abandoned.reset();
    }
    auto state = std::make_shared<ThreadState>();
    AddRef(); // the thread's own reference, taken before it can run
    std::lock_guard guard(m_lock);
    // The job waits for its resume event, so its thread's id is known before it can run.
    if (!CWorkerThreadPool::Instance().Run([this, state] { threadMain(this, state); },
                                           state->threadId)) {
        m_references.fetch_sub(1);
        return false;
    }
    m_state = std::move(state);
    return true;
}

void CWorkerThread::DeclineQuestions() {
    std::lock_guard guard(m_lock);
    if (m_state)
        m_state->declineQuestions->store(true, std::memory_order_release);
}

bool CWorkerThread::Start() {
    {
        std::lock_guard guard(m_lock);
        if (m_state) {
            m_state->resume.set();
            return true;
        }
    }
    if (!Create())
        return false;
    std::lock_guard guard(m_lock);
    if (!m_state)
        return false;
    m_state->resume.set();
    return true;
}

void CWorkerThread::SetPriority(int /*priority*/) {}

std::uint32_t CWorkerThread::Stop(std::int64_t milliseconds) {
    std::shared_ptr<ThreadState> state;
    {
        std::lock_guard guard(m_lock);
        state = m_state;
    }
    if (!state)
        return kStillActive;
    if (!state->ended.isSet()) {
        // A thread never waits for itself. (Once a run has ended its pooled thread may run
        // another job, which may stop this object: that is no wait for itself.)
        if (state->threadId == std::this_thread::get_id())
            return kStillActive;
        state->resume.set();
        state->askStop();
        if (!state->ended.wait(milliseconds)) {
            {
                std::lock_guard guard(m_lock);
                if (m_state == state) {
                    m_state.reset();
                    m_abandoned = state;
                }
            }
            ReportError(kAbnormalTermination);
            return kStillActive;
        }
    }
    // The run has ended (its last step): the thread uses nothing of this object any more.
    std::lock_guard guard(m_lock);
    if (m_state == state)
        m_state.reset();
    return state->exitCode.load();
}

std::uint32_t CWorkerThread::StopAndExit(std::int64_t milliseconds) {
    const std::uint32_t code = Stop(milliseconds);
    if (!hasUnendedThread())
        OnRunEnd();
    return code;
}

std::int32_t CWorkerThread::AddRef() {
    return m_references.fetch_add(1) + 1;
}

std::int32_t CWorkerThread::Release() {
    // The last reference besides that of a thread that never got to run: that thread is ended
    // first (it runs, sees the stop request and drops its own reference).
    const std::int32_t count = m_references.load();
    if (count == 1 || (count == 2 && isSuspended()))
        Stop(kDefaultStopTimeoutMs);
    const std::int32_t left = m_references.fetch_sub(1) - 1;
    if (left == 0)
        delete this;
    return left;
}

bool CWorkerThread::RequestStop() {
    std::lock_guard guard(m_lock);
    if (!m_state)
        return false;
    m_state->resume.set();
    m_state->askStop();
    return true;
}

bool CWorkerThread::WaitForStopRequest(std::int64_t milliseconds) {
    // A look from the worker's own run: its thread's state lives while the run does.
    if (milliseconds == 0 && t_runningWorker == this)
        return t_runningStopAsked->load(std::memory_order_acquire);
    std::shared_ptr<ThreadState> state;
    {
        std::lock_guard guard(m_lock);
        // A thread abandoned by a stop that timed out is no longer this object's thread, but
        // its stop request stands: it must still see it and end.
        state = m_state ? m_state : m_abandoned;
    }
    return state && state->stop.wait(milliseconds);
}

bool CWorkerThread::HasStopEvent() const {
    std::lock_guard guard(m_lock);
    return m_state != nullptr;
}

bool CWorkerThread::isSuspended() const {
    std::lock_guard guard(m_lock);
    return m_state && !m_state->resume.isSet();
}

bool CWorkerThread::hasUnendedThread() const {
    std::lock_guard guard(m_lock);
    const auto unended = [](const std::shared_ptr<ThreadState>& state) {
        return state && !state->ended.isSet();
    };
    return unended(m_state) || unended(m_abandoned);
}

bool CWorkerThread::WaitUntilEnded(std::int64_t milliseconds) const {
    std::shared_ptr<ThreadState> state;
    {
        std::lock_guard guard(m_lock);
        state = m_state;
    }
    return !state || state->ended.wait(milliseconds);
}

bool CWorkerThread::IsRunning() const {
    std::lock_guard guard(m_lock);
    return m_state && !m_state->ended.isSet();
}

void CWorkerThread::OnThreadExit() {
    Release();
}

std::uint32_t CWorkerThread::Run() {
    return 0;
}

void CWorkerThread::OnRunEnd() {}

// ---- CProgressThread ----

bool CProgressThread::Create() {
    m_finished.store(false);
    return CWorkerThread::Create();
}

void CProgressThread::SetStep(double step) {
    m_progress.store(0.0);
    m_finished.store(false);
    m_step.store(step);
}

void CProgressThread::addProgress(double amount) {
    double current = m_progress.load();
    while (!m_progress.compare_exchange_weak(current, current + amount)) {
    }
}

void CProgressThread::SetProgressText(const char* text) {
    std::lock_guard guard(m_textLock);
    m_progressText.Assign(text);
}

CSafeString CProgressThread::GetProgressText() const {
    std::lock_guard guard(m_textLock);
    return m_progressText;
}

// ---- CSharedObjectThread ----

CSharedObjectThread::~CSharedObjectThread() {
    // Too late for the end work: nothing of the job may be posted from its destructor.
    m_endWork = nullptr;
    StopAndExit(kDefaultStopTimeoutMs);
}

bool CSharedObjectThread::SetObject(int slot, CRefCounted* object) {
    if (slot < 0 || slot >= kObjectSlots)
        return false;
    std::lock_guard guard(m_slotLock);
    if (object)
        object->AddRef();
    if (m_objects[slot])
        m_objects[slot]->Release();
    m_objects[slot] = object;
    return true;
}

bool CSharedObjectThread::ReleaseObject(int slot) {
    if (slot < 0 || slot >= kObjectSlots)
        return false;
    std::lock_guard guard(m_slotLock);
    if (m_objects[slot])
        m_objects[slot]->Release();
    m_objects[slot] = nullptr;
    return true;
}

CRefCounted* CSharedObjectThread::GetObject(int slot) const {
    if (slot < 0 || slot >= kObjectSlots)
        return nullptr;
    std::lock_guard guard(m_slotLock);
    return m_objects[slot];
}

void CSharedObjectThread::OnRunEnd() {
    SetFinished(true);
    for (int slot = 0; slot < kObjectSlots; ++slot)
        ReleaseObject(slot);
    postEndWork();
}

void CSharedObjectThread::postEndWork() {
    if (!m_endWork)
        return;
    if (IsMainThread()) {
        DoEndWork();
        return;
    }
    // The job stays alive until its work has run there, or until the work is dropped.
    AddRef();
    const std::shared_ptr<CSharedObjectThread> held(
        this, [](CSharedObjectThread* job) { job->Release(); });
    auto work = [held] { held->DoEndWork(); };
    if (!PostToMainThread(work))
        platform::uiQueue().post(std::move(work));
}

void CSharedObjectThread::DoEndWork() {
    if (m_endWorkDone || !m_endWork)
        return;
    m_endWorkDone = true;
    try {
        m_endWork();
    } catch (...) {
        ReportCaughtException();
    }
}

} // namespace ostra
