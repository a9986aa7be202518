// The progress and stop source of a running conversion job as the codecs use them; either may
// be absent.
#pragma once

#include <data-server/core/worker_thread.h>

#include <cstdint>

namespace ostra {

// Results of the codecs' read and write operations.
inline constexpr int kCodecDone = 1;
inline constexpr int kCodecFailed = 0;
inline constexpr int kCodecStopped = -1;

class CodecProgress {
public:
    CodecProgress(CProgressThread* progress, CWorkerThread* stopSource)
        : m_progress(progress), m_stopSource(stopSource) {}

    // Polls the job's stop event without waiting.
    bool StopRequested() const { return m_stopSource && m_stopSource->WaitForStopRequest(0); }
    void Advance(double units) const {
        if (m_progress)
            m_progress->Advance(units);
    }
    void StepBy(std::uint32_t count) const {
        if (m_progress)
            m_progress->StepBy(count);
    }

private:
    CProgressThread* m_progress;
    CWorkerThread* m_stopSource;
};

} // namespace ostra
