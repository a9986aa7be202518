// The image grab thread of the signal processor: it takes each pixel block the transfer
// thread hands over (or, offline, simulated lines at the pace of a real scan), writes it into
// the grab store bound to the scan, tells the scan controller of every plane, volume and
// record end, and raises the scan-end event when the run is over.
#pragma once

#include <hardware-control/core/roles/scan_processor_role.h>

#include <platform/sync/worker_thread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace mavik {

class CDsp;
class CGrabBuffers;

// The simulated line pattern: the horizontal sawtooth of two lines' length starting at
// `rampOffset`, or for the second channel the constant vertical ramp of `line`.
void FillSimulatedLine(std::byte* out, std::int32_t samples, std::int32_t bytesPerPixel,
                       std::int32_t channel, std::int32_t line, std::int32_t linesPerPlane,
                       std::int32_t rampOffset);
// Seconds one simulated line of all channels lasts: k x positions / pixel clock, with k = 1 for
// both directions and 2 for one, the period of the line rate the processor was set to.
double SimulatedLineSeconds(bool bidirectional, std::int32_t positionsPerLine, double pixelClock);

// States: idle --Start--> running (grab running set) --run ends--> scan-end raised --the
// event delivered (ClearScanActive) or raising failed--> idle. A Start while grab running is
// still set is refused.
//
// Invariants:
//  1. The store and the callbacks are set only while the thread may use them; the thread
//     drops both before it ends.
//  2. The store's scan bracket (BeginScan/EndScan) encloses the thread's run.
//  3. Every wait of the thread is bounded and also ends on a stop or on the transfer thread's
//     ping-pong stopping.
// Start, Abandon and the destructor belong to the user-interface thread.
class CDspGrab {
public:
    // A block-ready wait gives up after this long without a block (the transfer thread waits
    // up to 15 s for pixel processed, so a healthy link always hands over sooner).
    static constexpr std::int64_t kBlockWaitMs = 20000;
    static constexpr std::int64_t kClearWaitMs = 200;
    static constexpr std::int64_t kEmptyBlockSleepMs = 50;
    static constexpr std::int32_t kEventScanEnd = 8;

    explicit CDspGrab(CDsp& dsp);
    ~CDspGrab();
    CDspGrab(const CDspGrab&) = delete;
    CDspGrab& operator=(const CDspGrab&) = delete;

    bool Start(CGrabBuffers* store, bool continuous, ScanRunCallbacks* callbacks);
    // Turns into a stop at the next volume end.
    void RequestAbort() { m_abort.store(true); }
    // Asks a running grab to stop and waits for its thread; false when it did not end in time.
    bool Abandon(std::int64_t timeoutMs);
    bool IsThreadRunning() const { return m_thread.isRunning(); }
    // Drains the processor after a stop (grab thread).
    void ClearDsp();

private:
    void run(platform::StopToken& token);
    bool hardwareLoop(platform::StopToken& token);
    bool simulationLoop(platform::StopToken& token);
    // Between the stacks of a time series the offline processor waits its interval (from the
    // stack's start, or from its end in delay mode) and holds while paused; true on a stop.
    bool waitForNextStack(platform::StopToken& token,
                          std::chrono::steady_clock::time_point stackStart);
    bool stopRequested() const;
    // The store and callbacks of the running grab.
    std::pair<CGrabBuffers*, ScanRunCallbacks*> bound();
    // Waits for block ready; false on a time-out, a stop or the ping-pong ending.
    bool waitForBlock(platform::StopToken& token);

    CDsp& m_dsp;
    platform::WorkerThread m_thread{"grab"};
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_continuous{false};
    // Set by Start before the thread exists; cleared by the thread as it ends (invariant 1).
    std::mutex m_mutex;
    CGrabBuffers* m_store = nullptr;         // guarded by m_mutex
    ScanRunCallbacks* m_callbacks = nullptr; // guarded by m_mutex
    std::int32_t m_rampOffset = 0;           // grab thread only
    std::vector<std::byte> m_line;           // grab thread only
};

} // namespace mavik
