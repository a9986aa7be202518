// Posting a scan's progress notices to the UI thread.
#include <data-server/recording/scan_progress_notices.h>

#include <platform/sync/message_queue.h>

#include <atomic>

namespace ostra {

struct CScanProgressNotices::State {
    explicit State(Deliver d) : deliver(std::move(d)) {}
    const Deliver deliver;
    std::atomic<bool> progressPending{false};
};

CScanProgressNotices::CScanProgressNotices(Deliver deliver)
    : m_state(std::make_shared<State>(std::move(deliver))) {}

void CScanProgressNotices::PostProgress() {
    if (m_state->progressPending.exchange(true))
        return;
    platform::uiQueue().post([state = m_state] {
        // Cleared before the redraw, so that lines arriving during it ask for another one.
        state->progressPending.store(false);
        if (state->deliver)
            state->deliver(false);
    });
}

void CScanProgressNotices::PostFinal() {
    platform::uiQueue().post([state = m_state] {
        if (state->deliver)
            state->deliver(true);
    });
}

} // namespace ostra
