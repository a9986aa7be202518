// The measuring worker of a correlation dialog: started when the dialog opens, stopped within a
// bound and let go when it closes (a worker that does not end in time keeps what it shares with
// the dialog alive by its own references and ends by itself).
#pragma once

#include <data-server/core/worker_thread.h>

#include <cstdint>

namespace ostra {

class CFcsWorkerSlot {
public:
    CFcsWorkerSlot() = default;
    ~CFcsWorkerSlot() { Stop(CWorkerThread::kDefaultStopTimeoutMs); }
    CFcsWorkerSlot(const CFcsWorkerSlot&) = delete;
    CFcsWorkerSlot& operator=(const CFcsWorkerSlot&) = delete;

    // Stops a worker held before, then starts `worker` (made with new) and keeps it; false, with
    // the worker let go, when its thread cannot be started.
    bool Start(CWorkerThread* worker) {
        Stop(CWorkerThread::kDefaultStopTimeoutMs);
        if (!worker)
            return false;
        if (!worker->Start()) {
            (void)worker->Release();
            return false;
        }
        m_worker = worker;
        return true;
    }
    void Stop(std::int64_t milliseconds) {
        if (!m_worker)
            return;
        (void)m_worker->Stop(milliseconds);
        (void)m_worker->Release();
        m_worker = nullptr;
    }
    bool Holds() const { return m_worker != nullptr; }

private:
    CWorkerThread* m_worker = nullptr;
};

} // namespace ostra
