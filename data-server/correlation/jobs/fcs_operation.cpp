#include <data-server/correlation/jobs/fcs_operation.h>

#include <platform/sync/message_queue.h>

#include <chrono>

namespace ostra {

CFcsOperation::CFcsOperation() {
    m_items.SetCurrent(CFcsItemQueue::kInitialCurrent);
}

void CFcsOperation::ResetProgress(double step) {
    m_progress.store(0.0);
    m_finished.store(false);
    m_progressStep.store(step);
}

void CFcsOperation::addProgress(double amount) {
    double current = m_progress.load();
    while (!m_progress.compare_exchange_weak(current, current + amount)) {
    }
}

void CFcsOperation::SetStatusText(std::string text) {
    std::lock_guard guard(m_textLock);
    m_statusText = std::move(text);
}

std::string CFcsOperation::GetStatusText() const {
    std::lock_guard guard(m_textLock);
    return m_statusText;
}

CFcsQueuedOperation::~CFcsQueuedOperation() {
    // The thread held a reference while it ran, so it has ended: this only marks the end.
    StopAndExit(kStopTimeoutMs);
}

void CFcsQueuedOperation::OnRunEnd() {
    SetFinished(true);
}

std::uint32_t StopServingUiQueue(CWorkerThread& operation, std::int64_t milliseconds) {
    platform::MessageQueue& queue = platform::uiQueue();
    if (!queue.isOwnerThread() || !operation.IsRunning())
        return operation.StopAndExit(milliseconds);
    operation.RequestStop();
    const auto start = std::chrono::steady_clock::now();
    // The ending worker posts nothing that wakes the queue, so look at it in short slices.
    constexpr std::int64_t kSliceMs = 10;
    for (;;) {
        if (operation.WaitUntilEnded(0))
            break;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        if (milliseconds >= 0 && waited >= milliseconds)
            break;
        (void)queue.runUntil([&] { return operation.WaitUntilEnded(0); }, kSliceMs);
    }
    // Ended, or the time is up: the usual stop reports a thread that did not end.
    return operation.StopAndExit(0);
}

} // namespace ostra
