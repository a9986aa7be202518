// The bounded wait for a stopped operation.
#include <data-server/session/stop_and_wait.h>

#include <data-server/core/ui_message_pause.h>

#include <platform/base/clock.h>

namespace ostra {

bool StopAndWait(const std::function<bool()>& running, const std::function<void()>& stop,
                 std::int32_t milliseconds) {
    if (!running())
        return true;
    stop();
    // The time starts after `stop` has returned, so a slow `stop` does not use up the wait.
    const std::int64_t deadline = platform::tickCountMilliseconds() + milliseconds;
    while (running()) {
        // Checked only after `running` was asked again, so an end during the last pause still
        // counts as success, even past the deadline.
        if (platform::tickCountMilliseconds() >= deadline)
            return false;
        PauseHandlingUiMessages(20);
    }
    return true;
}

} // namespace ostra
