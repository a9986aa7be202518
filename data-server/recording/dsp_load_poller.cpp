// The signal-processor load poller.
#include <data-server/recording/dsp_load_poller.h>

namespace ostra {

// Connects on the worker thread, then alternates waiting and reading until a stop is requested.
CDspLoadPoller::CDspLoadPoller(std::shared_ptr<CDspLoadFeed> feed,
                               std::unique_ptr<IDspLoadSource> source)
    : m_feed(std::move(feed)), m_source(std::move(source)) {}

std::uint32_t CDspLoadPoller::Run() {
    if (!m_source || !m_source->Connect())
        return 0;
    // The wait comes first, so even a hidden window's `continue` cannot spin.
    while (!WaitForStopRequest(kPollMs)) {
        if (!m_feed->IsVisible())
            continue;
        if (const auto loads = m_source->Read())
            m_feed->Deliver(*loads);
    }
    return 1;
}

} // namespace ostra
