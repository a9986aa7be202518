// CStatusPoller: the worker of the scan and system information window. Every 100 ms while the
// window is visible it reads the scan time and (when asked) the stand's mode, builds the layout
// from the figures, and posts only what changed: the cells whose text changed since the last
// post, the mode field when the mode changed, the needed client size, and the date and time. It
// never touches the window, nor the session's options: the window reads which rows are on, on
// its own thread with each update it receives, and hands them over through the feed.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/detachable_sink.h>
#include <data-server/recording/status_hardware_state.h>
#include <data-server/recording/status_layout.h>

#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ostra {

// The hardware and the scan set-up as the poller reads them, on its thread.
class IStatusSource {
public:
    virtual ~IStatusSource() = default;
    // Opens the connection; false ends the poller.
    virtual bool Connect() = 0;
    // The stand's system state: whether it was read, and the state.
    virtual std::pair<bool, std::int32_t> ReadSystemState() = 0;
    // The focus and stage positions at start (none: leave them).
    virtual std::optional<double> ReadFocus() = 0;
    virtual std::optional<std::pair<double, double>> ReadStage() = 0;
    virtual std::optional<double> ReadScanTime() = 0;
    // The figures of the scan set-up (read under its lock) and the system, with the positions
    // and scan time given; the rows shown are left to the caller.
    virtual StatusFigures ReadFigures(double x, double y, double z, double scanTime) = 0;
    virtual std::time_t Now() = 0;
};

// What one poll changed.
struct StatusUpdate {
    bool discardAll = false;                               // every cell is sent again
    std::vector<std::pair<std::size_t, StatusCell>> cells; // index in the pass, cell
    std::size_t cellCount = 0;
    FrameRect clientNeeded;
    std::optional<std::string> mode; // the mode field's text, when it is to be drawn
    FrameRect modeField, dateField, timeField;
    std::string date, time;
};

// The window's state shared with its poller.
class CStatusFeed : public CDetachableSink<StatusUpdate> {
public:
    CStatusHardwareState& State() { return m_state; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible.load(); }
    // The rows the options switch on, as the window last read them.
    void SetRowsShown(const StatusRowsShown& shown) {
        std::lock_guard guard(m_rowsLock);
        m_rowsShown = shown;
    }
    StatusRowsShown RowsShown() const {
        std::lock_guard guard(m_rowsLock);
        return m_rowsShown;
    }

private:
    CStatusHardwareState m_state;
    std::atomic<bool> m_visible{false};
    mutable std::mutex m_rowsLock;
    StatusRowsShown m_rowsShown; // guarded by m_rowsLock
};

// The date ("%m/%d/%y") and time ("%I:%M %p") fields in the C locale; empty when they cannot
// be formatted.
std::string StatusDateText(std::time_t now);
std::string StatusTimeText(std::time_t now);

class CStatusPoller final : public CWorkerThread {
public:
    static constexpr std::int64_t kPollMs = 100;

    CStatusPoller(std::shared_ptr<CStatusFeed> feed, std::unique_ptr<IStatusSource> source);

protected:
    ~CStatusPoller() override = default;
    std::uint32_t Run() override;

private:
    void Poll();

    std::shared_ptr<CStatusFeed> m_feed;
    std::unique_ptr<IStatusSource> m_source;
    double m_scanTime = 0.0;
    // What the window has, by cell index: the text and, for a bar, its fraction.
    std::vector<std::pair<std::string, double>> m_sent;
    FrameRect m_sentClient;
};

} // namespace ostra
