// CMeanOfLineWorker: the mean-of-line display's calculation job. For every channel of an x-t
// image and every time point of the requested rectangle it computes, from the samples of that
// time point inside the rectangle whose display values lie within the channel's thresholds,
// either their mean (0 where none) or their count times the x voxel size (the length over
// threshold, in metres).
//
// Start (user-interface thread) stops a running computation, normalises the request, and
// starts the thread unless the request equals the previous one. The thread checks for a stop
// before every channel and between blocks of rows, and on success swaps the new matrix in
// under the job's lock and posts its notice to the user-interface thread; an early stop keeps
// the previous result and posts nothing. The job holds the image by counted reference and its
// own copy of the view's display format, so nothing the view changes meanwhile reaches it.
//
// Threads: Start, Abandon and the result accessors on the user-interface thread; the result is
// read under Lock/Unlock.
#pragma once

#include <data-server/analysis/mean_of_line_request.h>
#include <data-server/core/worker_thread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;

// What the display hands to Start.
struct MeanOfLineSource {
    CImageContainer* container = nullptr;
    const CDisplayFormat* format = nullptr; // the view's, with its thresholds
    std::optional<MeanOfLineKnots> knots;   // element 0 of the overlay, when it has two knots
    const void* view = nullptr;             // the owning view; null computes nothing
    bool lengthMode = false;
    // Called on the job's thread when a result (or an empty one after a failure) is in: it only
    // posts the notice to the user-interface thread, where the display checks it still exists.
    std::function<void()> notify;
};

class CMeanOfLineWorker : public CSharedObjectThread {
public:
    // Rows of blocks between the stop checks inside a channel.
    static constexpr std::int32_t kRowsPerBlock = 256;
    static constexpr std::int64_t kStopTimeoutMs = kDefaultStopTimeoutMs;

    CMeanOfLineWorker();

    // False when the view's display kind is neither x-t nor t-x or the thread cannot be made;
    // both free the result. True otherwise, also when nothing needed computing.
    bool Start(const MeanOfLineSource& source, bool force);
    // The display is going: a stop is asked for and no notice is posted any more.
    void Abandon();
    bool IsAbandoned() const { return m_abandoned.load(); }

    void Lock() const { m_resultLock.lock(); }
    void Unlock() const { m_resultLock.unlock(); }
    // Under the lock: the channel's row (end - first values), none when it has no row.
    std::optional<std::vector<double>> GetResultRow(std::int32_t channel) const;
    std::int32_t ResultRows() const { return m_rows; }
    std::int32_t ResultFirst() const { return m_first; }
    std::int32_t ResultEnd() const { return m_end; }
    bool ResultLengthMode() const { return m_resultLength; }
    // The rectangle of the last request.
    MeanOfLineRect Request() const { return m_request; }
    // How many computations ran to their end (for the display's tests).
    std::int32_t Computations() const { return m_computations.load(); }

protected:
    ~CMeanOfLineWorker() override;
    std::uint32_t Run() override;
    // The zeroed matrix of the result; throws std::bad_alloc when memory is short.
    virtual std::vector<double> AllocateResult(std::size_t count);

private:
    void FreeResult();
    void Publish(std::vector<double> values, std::int32_t rows);
    void PostNotice();
    bool ComputeChannel(std::int32_t channel, double* row);

    mutable std::mutex m_resultLock;
    std::vector<double> m_values; // rows × (end - first), one block
    std::int32_t m_rows = 0;
    std::int32_t m_first = 0;
    std::int32_t m_end = 0;
    bool m_resultLength = false;

    // The request; written by Start before the thread runs.
    MeanOfLineRect m_request;
    std::int32_t m_channels = 0;
    const void* m_view = nullptr;
    bool m_lengthMode = false;
    bool m_hasRequest = false;
    std::function<void()> m_notify;
    std::unique_ptr<CDisplayFormat> m_format;
    CImageContainer* m_container = nullptr; // held in object slot 0 while the run lasts

    std::atomic<bool> m_abandoned{false};
    std::atomic<std::int32_t> m_computations{0};
};

} // namespace ostra
