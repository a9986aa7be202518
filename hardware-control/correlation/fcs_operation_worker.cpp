// The shared start, stop and end of the correlation controller's operations.
#include <hardware-control/correlation/fcs_operation_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_controller_context.h>

namespace mavik {

namespace {
// Stop passes this limit to the worker's own Stop, in milliseconds, so 5000 is five seconds.
constexpr std::int64_t kOperationStopMs = 5000;
} // namespace

FcsOperationWorker::FcsOperationWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                                       FcsOperationStatus& status)
    : m_context(context), m_acquisition(acquisition), m_status(status) {}

bool FcsOperationWorker::IsActive() const {
    return m_status.Active();
}

// End(true) runs on the calling thread after the worker's stop and before the worker object is
// deleted. Without a worker nothing is ended and no flag changes.
bool FcsOperationWorker::Stop() {
    if (!m_worker) {
        return false;
    }
    (void)m_worker->Stop(kOperationStopMs);
    End(true);
    m_worker.reset();
    return true;
}

void FcsOperationWorker::replaceWorker(const char* name) {
    (void)Stop();
    m_worker = std::make_unique<CFcsWorkerThread>(name);
}

bool FcsOperationWorker::failStart(const char* message) {
    if (message) {
        m_context.ReportError(message);
    }
    (void)Stop();
    // Active() is true on the request alone, so a request left standing after a failed Resume
    // would keep the operation active.
    m_status.startRequested.store(false);
    return false;
}

// The thread is created first but resumed last, so the entry finds the acquisition started and the
// request flag set.
bool FcsOperationWorker::launch(Entry entry, const char* failure, const char* acquisitionFailure,
                                const std::function<void()>& whenRequested) {
    if (!m_worker->Create(std::move(entry), m_context.Lease())) {
        return failStart(failure);
    }
    if (!m_acquisition.IsDisplayEnabled() && !m_acquisition.Start()) {
        return failStart(acquisitionFailure);
    }
    {
        // The flag and whenRequested share one lock hold, so another holder of the lock sees both
        // changes or neither.
        platform::CriticalSectionLock guard(m_context.Lock());
        m_status.startRequested.store(true);
        if (whenRequested) {
            whenRequested();
        }
    }
    if (!m_worker->Resume()) {
        return failStart(failure);
    }
    return true;
}

void FcsOperationWorker::endAcquisition() {
    m_acquisition.EndFor(m_status);
}

} // namespace mavik
