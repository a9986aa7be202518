// The form view's preview thread.
#include <data-server/database/document/database_preview_thread.h>

#include <data-server/database/document/database_pictures.h>

#include <platform/sync/event.h>
#include <platform/sync/message_queue.h>
#include <platform/sync/worker_thread.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace ostra {

namespace {

// How long the thread rests between passes.
constexpr std::int64_t kPreviewPassMs = 10;

} // namespace

void LowerCurrentThreadPriority() {
    // On Linux a thread's nice value is its own: one step nicer than the process.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    // getpriority can return -1 as a real nice value, so only errno tells a failure, and it must
    // be cleared first.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    // From nice 0 the thread goes to 1; 19 is the lowest priority Linux has, so it stays there.
    if (errno == 0)
        (void)::setpriority(PRIO_PROCESS, tid, std::min(nice + 1, 19));
}

// What the worker, the posted deliveries and the owner hold jointly. The worker's body and each
// posted delivery keep their own shared pointer, so the state outlives the owner if the thread
// ends late.
struct CDatabasePreviewThread::Shared {
    explicit Shared(std::shared_ptr<IDatabasePictureReader> r) : reader(std::move(r)) {}

    const std::shared_ptr<IDatabasePictureReader> reader;
    platform::Event wake{false, false};
    std::mutex lock;
    PreviewRequest request;    // guarded by lock
    std::int64_t answered = 0; // guarded by lock: the serial of the last preview posted
    // The user-interface thread's alone: where previews go (empty once stopped) and the serial
    // of the request they must answer.
    Deliver deliver;
    std::int64_t current = 0;
};

CDatabasePreviewThread::CDatabasePreviewThread(std::shared_ptr<IDatabasePictureReader> reader,
                                               Deliver deliver)
    : m_reader(std::move(reader)), m_deliver(std::move(deliver)) {}

CDatabasePreviewThread::~CDatabasePreviewThread() {
    (void)Stop();
}

// A restart gets a fresh Shared with the kept request and `answered` at 0, so a request that is
// still current is read again by the new thread.
bool CDatabasePreviewThread::Start() {
    (void)Stop();
    auto shared = std::make_shared<Shared>(m_reader);
    shared->deliver = m_deliver;
    shared->request = m_request;
    shared->current = m_request.serial;
    m_shared = shared;
    m_worker = std::make_unique<platform::WorkerThread>("database preview");
    const auto body = [shared](platform::StopToken& token) {
        LowerCurrentThreadPriority();
        while (!token.stopRequested()) {
            (void)shared->wake.wait(0); // a stale signal must not cancel the next read
            PreviewRequest job;
            {
                const std::lock_guard guard(shared->lock);
                // Nothing is read for a request already answered or for one without a path. After
                // Cancel the serial is 0 and may differ from `answered`, so the empty path is what
                // stops the pass.
                if (shared->request.serial != shared->answered && !shared->request.path.empty())
                    job = shared->request;
            }
            if (job.serial != 0) {
                QImage picture;
                try {
                    picture =
                        shared->reader->ReadPicture(job.path, job.time, job.plane, &shared->wake);
                } catch (...) {
                    picture = QImage(); // a failed read is tried again in the next pass
                }
                bool wanted = false;
                {
                    const std::lock_guard guard(shared->lock);
                    // The request may have been replaced during the read. Only a picture for the
                    // request still wanted marks it answered; otherwise the next pass finds the
                    // newer request, or retries this one.
                    wanted = !picture.isNull() && shared->request.serial == job.serial;
                    if (wanted)
                        shared->answered = job.serial;
                }
                if (wanted)
                    platform::uiQueue().post([shared, job, picture] {
                        // Tested again on the user-interface thread, because a newer request, a
                        // Cancel or a Stop may come between the post and this call.
                        if (shared->deliver && shared->current == job.serial)
                            shared->deliver(job, picture);
                    });
            }
            (void)token.waitForStop(kPreviewPassMs);
        }
    };
    if (!m_worker->start(body, m_shared).ok()) {
        (void)Stop();
        return false;
    }
    return true;
}

bool CDatabasePreviewThread::Stop(std::int64_t ms) {
    if (!m_worker)
        return true;
    // Cleared first, so deliveries already waiting in the queue find nothing to call, whether or
    // not the thread ends in time.
    m_shared->deliver = nullptr;
    m_worker->requestStop();
    // Set after the stop request, so that a read in progress is abandoned and the loop then sees
    // the stop.
    m_shared->wake.set();
    const bool ended = m_worker->stopAndJoin(ms);
    m_worker.reset();
    m_shared.reset();
    return ended;
}

bool CDatabasePreviewThread::IsRunning() const {
    return m_worker && m_worker->isRunning();
}

void CDatabasePreviewThread::SetRequest(PreviewRequest request) {
    // Kept even while no thread runs; Start hands it to the next one.
    m_request = std::move(request);
    if (!m_shared)
        return;
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->request = m_request;
    }
    m_shared->current = m_request.serial;
    // The new request must be stored before the signal. If the worker has already picked it up,
    // the signal may cancel that very read, which leaves it unanswered and so repeated in the next
    // pass.
    m_shared->wake.set();
}

std::int64_t CDatabasePreviewThread::Request(std::string path, std::int32_t time,
                                             std::int32_t plane) {
    // Serials start at 1 and are not reused, so 0 stays free to mean that nothing is wanted.
    const std::int64_t serial = m_nextSerial++;
    SetRequest({serial, std::move(path), time, plane});
    return serial;
}

void CDatabasePreviewThread::Cancel() {
    SetRequest({});
}

std::int64_t CDatabasePreviewThread::CurrentSerial() const {
    return m_request.serial;
}

} // namespace ostra
