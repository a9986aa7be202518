// Where the correlation controller's operations stand: a measurement, a pinhole adjustment and a
// z-scan each asked to start, running or aborted, and the acquisition's start and stop requests.
#pragma once

#include <atomic>

namespace mavik {

// Written under the controller's lock; atomics so that the busy tests of the grab thread and
// the workers read them without it.
struct FcsOperationStatus {
    std::atomic<bool> startRequested{false};
    std::atomic<bool> running{false};
    std::atomic<bool> aborted{false};

    // An operation is active from its start request until its end, an aborted one included.
    bool Active() const { return startRequested.load() || running.load() || aborted.load(); }
    void Clear() {
        startRequested.store(false);
        running.store(false);
        aborted.store(false);
    }
};

struct FcsOperationFlags {
    FcsOperationStatus measure;
    FcsOperationStatus pinhole;
    FcsOperationStatus zScan;
    std::atomic<bool> acquisitionStopRequested{false};
    std::atomic<bool> acquisitionStarting{false};

    bool AllAborted() const {
        return measure.aborted.load() && pinhole.aborted.load() && zScan.aborted.load();
    }
};

} // namespace mavik
