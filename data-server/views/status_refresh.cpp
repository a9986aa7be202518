// The status refresh of an image view.
#include <data-server/views/status_refresh.h>

#include <data-server/core/worker_thread.h>

namespace ostra {

namespace {
constexpr std::uint32_t kReady = 101;
} // namespace

OperationStatus ReadOperationStatus(CSharedObjectThread& operation) {
    OperationStatus status;
    // An operation whose thread is not running counts as finished, even when IsFinished does not
    // say so.
    status.finished = operation.IsFinished() || !operation.IsRunning();
    status.cancellable = operation.HasStopEvent();
    // The flag is read and not cleared, so Tick reports progress on each refresh for as long as it
    // stays set.
    status.updated = operation.m_jobFlag2.load() != 0;
    status.message = operation.GetProgressText().GetString();
    status.code = operation.m_operationKind.load();
    status.secondValue = operation.m_messageId.load();
    status.progress = operation.GetProgress();
    return status;
}

CStatusRefresh::Result CStatusRefresh::Tick(const std::optional<OperationStatus>& operation,
                                            const std::string& description) {
    Result result;
    if (!operation) {
        result.status = {0, false, false, kReady, 0, 0.0, description};
        // Ended is told once per run seen: a running tick clears m_progressReset, the first tick
        // with the operation finished or gone sets it again, and later ones stay silent.
        if (!m_progressReset) {
            result.notice = ScanNotice::Ended;
            m_progressReset = true;
        }
        return result;
    }
    const OperationStatus& op = *operation;
    const bool running = !op.finished;
    // Once finished, the code and text fall back to those of the idle view, while the second value
    // and progress remain the operation's.
    result.status = {running ? 1 : 0,
                     op.cancellable && running,
                     running,
                     op.finished ? kReady : op.code,
                     op.secondValue,
                     op.progress,
                     op.finished ? description : op.message};
    if (running) {
        // Arms the end notice. An operation first seen when already finished therefore raises
        // none.
        m_progressReset = false;
        if (op.updated)
            result.notice = ScanNotice::Progress;
    } else if (!m_progressReset) {
        result.notice = ScanNotice::Ended;
        m_progressReset = true;
    }
    return result;
}

} // namespace ostra
