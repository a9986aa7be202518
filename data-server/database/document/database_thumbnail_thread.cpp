// The gallery's thumbnail thread.
#include <data-server/database/document/database_thumbnail_thread.h>

#include <data-server/database/document/database_pictures.h>

#include <platform/sync/event.h>
#include <platform/sync/message_queue.h>
#include <platform/sync/worker_thread.h>

#include <mutex>
#include <set>
#include <utility>

namespace ostra {

namespace {

// Waits of the worker loop in milliseconds: nothing to do, a file that would not open, and files
// that threw or gave no picture.
constexpr std::int64_t kIdlePassMs = 10;
constexpr std::int64_t kBusyFileMs = 100;
constexpr std::int64_t kFailedRetryMs = 1000;

} // namespace

// Everything the worker touches. The worker body and each posted delivery hold their own
// reference, so it outlives the reset of m_shared in Stop.
struct CDatabaseThumbnailThread::Shared {
    explicit Shared(std::shared_ptr<IDatabasePictureReader> r) : reader(std::move(r)) {}

    const std::shared_ptr<IDatabasePictureReader> reader;
    platform::Event wake{false, false};
    std::mutex lock;
    std::vector<ThumbnailJob> jobs; // guarded by lock
    Deliver deliver;                // the user-interface thread's alone; empty once stopped
};

namespace {

using FailedCells = std::set<std::pair<std::int32_t, std::string>>;

// The next job after cell `last` that has not failed since the failed cells were last
// cleared, going round to the first; false when there is none.
bool NextJob(const std::vector<ThumbnailJob>& jobs, std::int32_t last, const FailedCells& failed,
             ThumbnailJob& job) {
    // Relies on the jobs being in cell order. With cells 2, 5 and 9 waiting, last 5 gives 9, and
    // last 9 finds nothing later and falls back to 2.
    const ThumbnailJob* first = nullptr;
    for (const ThumbnailJob& candidate : jobs) {
        // The key includes the path, so a cell that is given another file is tried at once even if
        // its former file failed.
        if (failed.count({candidate.cell, candidate.path}) != 0)
            continue;
        if (candidate.cell > last) {
            job = candidate;
            return true;
        }
        if (!first)
            first = &candidate;
    }
    if (!first)
        return false;
    job = *first;
    return true;
}

} // namespace

CDatabaseThumbnailThread::CDatabaseThumbnailThread(std::shared_ptr<IDatabasePictureReader> reader,
                                                   Deliver deliver)
    : m_reader(std::move(reader)), m_deliver(std::move(deliver)) {}

CDatabaseThumbnailThread::~CDatabaseThumbnailThread() {
    (void)Stop();
}

bool CDatabaseThumbnailThread::Start() {
    (void)Stop();
    auto shared = std::make_shared<Shared>(m_reader);
    shared->deliver = m_deliver;
    // No lock is needed, as the worker does not run yet. m_jobs still holds the cells finished
    // since the last SetJobs, so a restart makes those again.
    shared->jobs = m_jobs;
    m_shared = shared;
    m_worker = std::make_unique<platform::WorkerThread>("database thumbnails");
    const auto body = [shared](platform::StopToken& token) {
        LowerCurrentThreadPriority();
        std::int32_t last = -1;
        FailedCells failed;
        while (!token.stopRequested()) {
            (void)shared->wake.wait(0);
            ThumbnailJob job;
            bool found = false;
            bool anyWaiting = false;
            {
                // The job is copied out under the lock and the file is read without it, so SetJobs
                // never waits for a picture to be read.
                const std::lock_guard guard(shared->lock);
                found = NextJob(shared->jobs, last, failed, job);
                anyWaiting = !shared->jobs.empty();
            }
            if (!found) {
                // Only cells whose files gave nothing are left: they get another turn later.
                const bool retryLater = anyWaiting && !failed.empty();
                (void)token.waitForStop(retryLater ? kFailedRetryMs : kIdlePassMs);
                if (retryLater)
                    failed.clear();
                continue;
            }
            // Set before the file is tried, so a busy file or one that throws also passes the turn
            // to the next cell. Neither enters the failed set, so both stay in the round.
            last = job.cell;
            if (!shared->reader->CanOpen(job.path)) {
                (void)token.waitForStop(kBusyFileMs);
                continue;
            }
            QImage picture;
            try {
                picture = shared->reader->ReadPicture(job.path, job.time, job.plane, &shared->wake);
            } catch (...) {
                (void)token.waitForStop(kFailedRetryMs);
                continue;
            }
            if (picture.isNull()) {
                // A null picture after a stop request may only mean an interrupted read, so it
                // does not count as a failure.
                if (!token.stopRequested())
                    failed.insert({job.cell, job.path});
                continue;
            }
            {
                // The cell is done: it leaves the copy unless the gallery replaced it meanwhile.
                const std::lock_guard guard(shared->lock);
                std::erase_if(shared->jobs, [&](const ThumbnailJob& waiting) {
                    return waiting.cell == job.cell && waiting.path == job.path;
                });
            }
            // The deliver callback is read and cleared on the user-interface thread alone, which
            // is why it needs no lock. A picture still queued when Stop runs finds it empty and is
            // dropped.
            platform::uiQueue().post([shared, job, picture] {
                if (shared->deliver)
                    shared->deliver(job, picture);
            });
        }
    };
    if (!m_worker->start(body, m_shared).ok()) {
        (void)Stop();
        return false;
    }
    return true;
}

// True when no worker exists, otherwise what stopAndJoin reports for the time allowed. The members
// are reset either way, so Start can follow at once.
bool CDatabaseThumbnailThread::Stop(std::int64_t ms) {
    if (!m_worker)
        return true;
    m_shared->deliver = nullptr;
    // The stop request comes before the wake event, so a read that ends because of the event
    // already finds the stop requested.
    m_worker->requestStop();
    m_shared->wake.set();
    const bool ended = m_worker->stopAndJoin(ms);
    m_worker.reset();
    m_shared.reset();
    return ended;
}

bool CDatabaseThumbnailThread::IsRunning() const {
    return m_worker && m_worker->isRunning();
}

// Before Start the list is only kept. While the worker runs, its copy is replaced as a whole and
// the next pass picks from the new one; a picture being read at that moment is still delivered.
void CDatabaseThumbnailThread::SetJobs(std::vector<ThumbnailJob> jobs) {
    m_jobs = std::move(jobs);
    if (!m_shared)
        return;
    const std::lock_guard guard(m_shared->lock);
    m_shared->jobs = m_jobs;
}

} // namespace ostra
