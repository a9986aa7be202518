// A background job for tests of the pending-operation lists and their dialog: it runs until it
// is let go or, unless told to ignore it, until it is asked to stop, moving its progress on while
// told to; its deletion is counted.
#pragma once

#include <data-server/core/worker_thread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <platform/testing/wait_until.h>
#include <thread>

namespace ostra::testing {

class FakePendingJob : public CSharedObjectThread {
public:
    enum class Stopping { Honours, Ignores };

    FakePendingJob(Stopping stopping, std::atomic<int>& deleted, bool wantsDialog = false)
        : m_stopping(stopping), m_deleted(deleted) {
        m_busy = true;
        m_noDialog = !wantsDialog;
        SetStep(1.0);
    }

    std::atomic<bool> letGo{false};
    std::atomic<bool> running{false};
    std::atomic<bool> advances{false};
    // Whether its run ended because it was asked to stop.
    std::atomic<bool> stopped{false};

protected:
    ~FakePendingJob() override { m_deleted.fetch_add(1); }

    std::uint32_t Run() override {
        running = true;
        while (!letGo) {
            if (advances)
                Advance(1.0);
            if (m_stopping == Stopping::Honours && WaitForStopRequest(2)) {
                stopped = true;
                return 1;
            }
            if (m_stopping == Stopping::Ignores)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return 0;
    }

private:
    Stopping m_stopping;
    std::atomic<int>& m_deleted;
};

// Polls the condition up to the tests' shared deadline.
inline bool eventually(const std::function<bool()>& condition) {
    return platform::testing::WaitUntil(condition);
}

} // namespace ostra::testing
