// The initialisation of the stage and the focus: a worker that searches the lower limit of the
// stage (with the focus at its work position) or the lower end of the focus drive, which then
// become the zeros of the sample positioning. One initialisation runs at a time.
#pragma once

#include <hardware-control/correlation/fcs_worker_thread.h>

#include <platform/sync/worker_thread.h>

#include <atomic>
#include <memory>

namespace mavik {

class FcsControllerContext;
class FcsSamplePositioning;

// States: idle --StartStage / StartFocus--> searching --found or failed / Abort--> idle.
//
// Threads: starts and aborts on the automation thread, the search on its worker.
class FcsInitializationWorker {
public:
    FcsInitializationWorker(FcsControllerContext& context, FcsSamplePositioning& positioning);

    bool StartStage();
    bool StartFocus();
    // Aborts the search (the device's own abort first) and waits up to 10 s for the worker.
    void AbortStage();
    void AbortFocus();
    // Both workers stopped, as the controller goes.
    void StopWorkers();
    bool IsRunning() const { return m_running.load(); }

private:
    bool start(std::unique_ptr<CFcsWorkerThread>& worker, bool stage);
    void abort(std::unique_ptr<CFcsWorkerThread>& worker);
    void runStage(platform::StopToken& stop);
    void runFocus(platform::StopToken& stop);

    FcsControllerContext& m_context;
    FcsSamplePositioning& m_positioning;
    // Created, stopped and deleted on the automation thread.
    std::unique_ptr<CFcsWorkerThread> m_stageWorker;
    std::unique_ptr<CFcsWorkerThread> m_focusWorker;
    std::atomic<bool> m_running{false};
};

} // namespace mavik
