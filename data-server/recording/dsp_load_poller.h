// CDspLoadPoller: reads the signal processor's three loads every 100 ms while its window is
// visible, on a worker thread with its own connection to the hardware control program, and
// hands each reading to its feed's sink (which posts it to the window). It stops when asked,
// checking at every poll.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/detachable_sink.h>

#include <atomic>
#include <memory>
#include <optional>

namespace ostra {

struct DspLoads {
    double dsp = 0.0; // fractions; above 1 when overloaded
    double inputQueue = 0.0;
    double outputQueue = 0.0;
    bool operator==(const DspLoads&) const = default;
};

// The hardware side of the poller, used on the poller thread only.
class IDspLoadSource {
public:
    virtual ~IDspLoadSource() = default;
    // Opens the connection and finds the first signal processor; false ends the poller.
    virtual bool Connect() = 0;
    // None when a read fails (the window keeps the previous figures).
    virtual std::optional<DspLoads> Read() = 0;
};

// Shared between the window and its poller, so that a poller that outlives the window still
// reads valid state; the window detaches the sink before it goes.
class CDspLoadFeed : public CDetachableSink<DspLoads> {
public:
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible.load(); }

private:
    std::atomic<bool> m_visible{false};
};

class CDspLoadPoller final : public CWorkerThread {
public:
    static constexpr std::int64_t kPollMs = 100;

    CDspLoadPoller(std::shared_ptr<CDspLoadFeed> feed, std::unique_ptr<IDspLoadSource> source);

protected:
    ~CDspLoadPoller() override = default;
    // 1 when the loop ran, 0 when the connection failed.
    std::uint32_t Run() override;

private:
    std::shared_ptr<CDspLoadFeed> m_feed;
    std::unique_ptr<IDspLoadSource> m_source;
};

} // namespace ostra
