// CFcsOperation and CFcsQueuedOperation: the background jobs of a correlation document (reading,
// saving and exporting files, polling a measurement, fitting curves). Each is a worker thread
// that carries what the document's views poll: a progress from 0 to 1, a status text id and
// text, a finished flag, and the queue of curves it has finished.
//
// Threads: the worker writes progress, flags and items; the user-interface thread reads them.
// Flags and progress are atomics, the texts and the queue have their locks. An operation holds
// what it works on (the document's data container) by counted reference, so a thread that
// outlives a bounded stop never works on freed data.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/core/worker_thread.h>
#include <data-server/correlation/jobs/fcs_item_queue.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace ostra {

class OSTRA_EXPORT CFcsOperation : public CWorkerThread {
public:
    // The status texts of the correlation operations (string table).
    static constexpr std::uint32_t kStatusSavingFiles = 109;
    static constexpr std::uint32_t kStatusScanning = 110;
    static constexpr std::uint32_t kStatusReadingFiles = 111;
    static constexpr std::uint32_t kStatusMeasureRunning = 606;
    static constexpr std::uint32_t kStatusCalculatingFit = 664;
    static constexpr std::uint32_t kStatusAutoSave = 749;
    static constexpr std::uint32_t kStatusAutoPrint = 750;

    CFcsOperation();

    // progress := 0, finished := false, step := the progress of one unit of work.
    void ResetProgress(double step);
    void AdvanceProgress(std::uint32_t count) { addProgress(count * m_progressStep.load()); }
    void AdvanceProgressBy(double amount) { addProgress(amount * m_progressStep.load()); }
    double GetProgress() const { return m_progress.load(); }

    // The operation rebuilds its document's content (opening files, measuring): set before it
    // is attached.
    bool IsBusy() const { return m_busy.load(); }
    void SetBusy(bool busy) { m_busy.store(busy); }
    bool IsFinished() const { return m_finished.load(); }
    void SetFinished(bool finished) { m_finished.store(finished); }
    std::uint32_t GetStatusTextId() const { return m_statusTextId.load(); }
    void SetStatusTextId(std::uint32_t id) { m_statusTextId.store(id); }
    // The views take the finished items (the measurement shows its curves its own way).
    bool GetNotifyViews() const { return m_notifyViews.load(); }
    void SetNotifyViews(bool notify) { m_notifyViews.store(notify); }

    // Shown beside the status text id (the measurement's time left).
    void SetStatusText(std::string text);
    std::string GetStatusText() const;

    CFcsItemQueue& Items() { return m_items; }

protected:
    ~CFcsOperation() override = default;

private:
    void addProgress(double amount);

    CFcsItemQueue m_items;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_finished{false};
    std::atomic<std::uint32_t> m_statusTextId{0};
    std::atomic<double> m_progress{0.0};
    std::atomic<bool> m_notifyViews{true};
    std::atomic<double> m_progressStep{0.0};
    mutable std::mutex m_textLock;
    std::string m_statusText;
};

// The base of the concrete operations: the end of its run, also a stop from outside, marks it
// finished; its lock guards what the derived job shares between threads.
class OSTRA_EXPORT CFcsQueuedOperation : public CFcsOperation {
public:
    static constexpr std::int64_t kStopTimeoutMs = 5000;

protected:
    ~CFcsQueuedOperation() override;
    void OnRunEnd() override;

    std::mutex& Lock() { return m_lock; }

private:
    std::mutex m_lock;
};

// Stops `operation` as StopAndExit does, waiting at most `milliseconds`. Called on the thread of
// the user-interface queue it goes on handling the queue's work while it waits, so that a worker
// waiting for an answer from that thread (a question box) gets it and can end.
OSTRA_EXPORT std::uint32_t StopServingUiQueue(CWorkerThread& operation, std::int64_t milliseconds);

} // namespace ostra
