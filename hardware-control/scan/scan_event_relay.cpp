// The relay of the signal processor's events to the scan controller's own thread.
#include <hardware-control/scan/scan_event_relay.h>

#include <array>

namespace mavik {

namespace {
constexpr std::int64_t kStopWaitMs = 5000;
} // namespace

ScanEventRelay::ScanEventRelay(Handler handler) : m_handler(std::move(handler)) {}

ScanEventRelay::~ScanEventRelay() {
    Stop();
}

bool ScanEventRelay::Start() {
    {
        std::lock_guard lock(m_lock);
        if (m_open)
            return true;
        // Opened before the thread starts, so that no event is refused once the thread runs.
        m_open = true;
    }
    if (m_thread.start([this](platform::StopToken& stop) { run(stop); }))
        return true;
    std::lock_guard lock(m_lock);
    // Closed again after a failed start; otherwise the next Start would take the early return and
    // report a thread that does not exist.
    m_open = false;
    return false;
}

void ScanEventRelay::Stop() {
    {
        std::lock_guard lock(m_lock);
        // Closing and emptying come before the join, and the lock is released in between, because
        // `run` needs it to leave its inner loop.
        m_open = false;
        m_queue.clear();
    }
    (void)m_thread.stopAndJoin(kStopWaitMs);
}

bool ScanEventRelay::Post(const DspEvent& event) {
    {
        std::lock_guard lock(m_lock);
        if (!m_open || m_queue.size() >= kMaxQueued)
            return false;
        m_queue.push_back(event);
    }
    m_posted.set();
    return true;
}

void ScanEventRelay::run(platform::StopToken& stop) {
    std::array<platform::Event*, 2> wakes{&stop.stopEvent(), &m_posted};
    // Index 0 is the stop event, so the loop ends on it; index 1 means something was posted.
    while (platform::waitForAny(wakes, -1) != 0) {
        // Drains the queue, because one wake-up may stand for several posts.
        for (;;) {
            DspEvent event;
            {
                std::lock_guard lock(m_lock);
                if (m_queue.empty() || stop.stopRequested())
                    break;
                event = m_queue.front();
                m_queue.pop_front();
            }
            // Called without m_lock, so Post can go on queueing while an event is handled.
            m_handler(event);
            m_handled.fetch_add(1);
        }
    }
}

} // namespace mavik
