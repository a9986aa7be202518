// The correlation workers' thread wrapper.
#include <hardware-control/correlation/fcs_worker_thread.h>

namespace mavik {

// Wraps one platform thread so that it is armed by Create, started by Resume and ended by Stop,
// each of which reports failure by its return value. Resume moves the entry and the lease into the
// thread, so a second run needs another Create. Stop tells by m_started and the shared thread id
// whether there is a thread to wait for.
CFcsWorkerThread::CFcsWorkerThread(std::string name) : m_thread(std::move(name)) {}

CFcsWorkerThread::~CFcsWorkerThread() {
    (void)Stop(kDestructorStopMs);
}

bool CFcsWorkerThread::Create(Entry entry, std::shared_ptr<const void> lease) {
    if (m_thread.isRunning()) {
        return false;
    }
    m_entry = std::move(entry);
    m_lease = std::move(lease);
    m_started = false;
    return static_cast<bool>(m_entry);
}

bool CFcsWorkerThread::Resume() {
    if (m_started) {
        return true;
    }
    if (!m_entry) {
        return false;
    }
    // The thread takes the entry, and with it whatever the entry holds, so that nothing of it
    // stays behind here once the thread has ended.
    Entry entry = std::move(m_entry);
    m_entry = nullptr;
    m_threadId = std::make_shared<std::atomic<std::thread::id>>();
    const platform::Status started = m_thread.start(
        [threadId = m_threadId, entry = std::move(entry)](platform::StopToken& token) {
            // Stored before the entry runs, so a Stop called from inside the entry recognises its
            // own thread and does not wait for itself.
            threadId->store(std::this_thread::get_id());
            entry(token);
        },
        std::move(m_lease));
    m_lease = nullptr;
    m_started = started.ok();
    return m_started;
}

bool CFcsWorkerThread::RequestStop() {
    m_thread.requestStop();
    return true;
}

std::int32_t CFcsWorkerThread::Stop(std::int64_t timeoutMs) {
    if (!m_started) {
        return kStillActive;
    }
    if (m_threadId && m_threadId->load() == std::this_thread::get_id()) {
        return kStillActive;
    }
    if (!m_thread.isRunning()) {
        (void)m_thread.stopAndJoin(0);
        return 1;
    }
    (void)RequestStop();
    if (!m_thread.stopAndJoin(timeoutMs)) {
        // After a time-out the thread counts as given up: a later Stop, the destructor's included,
        // returns at once instead of waiting again.
        m_started = false;
        return kStillActive;
    }
    return 1;
}

} // namespace mavik
