// What the measurement, the pinhole adjustment and the z-scan share: one worker thread at a
// time, an operation ended as aborted when its worker is stopped, a start that undoes itself
// when it fails, and the correlation acquisition each runs on.
#pragma once

#include <hardware-control/correlation/fcs_worker_thread.h>

#include <platform/sync/worker_thread.h>

#include <functional>
#include <memory>

namespace mavik {

class FcsAcquisition;
class FcsControllerContext;
struct FcsOperationStatus;

// States (the operation's flags): idle --start--> requested --worker--> running --End-->
// idle, or aborted on the way when stopped.
//
// Invariant: an operation has at most one worker; a new start of the same kind stops and
// deletes the previous one first.
//
// Threads: the worker object is created, stopped and deleted on the automation thread; End
// runs there (a stop) or on the worker (its own end).
class FcsOperationWorker {
public:
    virtual ~FcsOperationWorker() = default;
    FcsOperationWorker(const FcsOperationWorker&) = delete;
    FcsOperationWorker& operator=(const FcsOperationWorker&) = delete;

    // Stops the worker and ends the operation as aborted; false when there was no worker.
    bool Stop();
    // The operation's end: its phase targets off, the acquisition stopped unless the display
    // keeps it.
    virtual void End(bool aborted) = 0;
    bool IsActive() const;

protected:
    using Entry = std::function<void(platform::StopToken&)>;

    FcsOperationWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                       FcsOperationStatus& status);

    // A new (not yet started) worker in place of the previous one, which is stopped first.
    void replaceWorker(const char* name);
    // Runs `entry` on the worker: the acquisition starts unless the display keeps it, the start
    // is requested (with `whenRequested` under the controller's lock), the thread resumes. A
    // failure undoes the start and answers false with `failure` (or `acquisitionFailure`).
    bool launch(Entry entry, const char* failure, const char* acquisitionFailure,
                const std::function<void()>& whenRequested = {});
    // Reports `message` (unless null), stops the worker and withdraws the start request.
    bool failStart(const char* message);
    // The end of the operation's acquisition (its flags clear when the grab has ended).
    void endAcquisition();

    FcsControllerContext& m_context;
    FcsAcquisition& m_acquisition;
    FcsOperationStatus& m_status;

private:
    std::unique_ptr<CFcsWorkerThread> m_worker;
};

} // namespace mavik
