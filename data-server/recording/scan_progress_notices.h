// The scan monitor's notices to the UI thread: the monitor never touches a window, so each
// redraw it asks for is posted to the UI queue and carried out there.
#pragma once

#include <functional>
#include <memory>

namespace ostra {

// At most one progress notice of a job waits in the UI queue at a time (a busy UI thread is not
// flooded with redraws of lines it will draw anyway); the final notice is always delivered,
// after any progress notice still waiting. What `deliver` uses must be held by it (counted
// references): it runs on the UI thread, possibly after the job's thread has ended.
class CScanProgressNotices {
public:
    // Called on the UI thread with false for progress and true for the end of the scan.
    using Deliver = std::function<void(bool final)>;

    explicit CScanProgressNotices(Deliver deliver);

    // From the monitor's thread.
    void PostProgress();
    void PostFinal();

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the posted notices
};

} // namespace ostra
