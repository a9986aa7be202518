// A stop source for driver P's tests: its stop request is what the test sets, and it counts how
// often it was asked.
#pragma once

#include <data-server/core/worker_thread.h>

#include <atomic>

namespace ostra::testing {

class StopSwitch final : public CWorkerThread {
public:
    bool WaitForStopRequest(std::int64_t) override {
        ++asked;
        return stop.load();
    }
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};

protected:
    ~StopSwitch() override = default;
};

} // namespace ostra::testing
