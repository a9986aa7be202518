// A pause that keeps the UI thread's messages flowing.
#include <data-server/core/ui_message_pause.h>

#include <platform/sync/message_queue.h>

#include <chrono>
#include <thread>

namespace ostra {

void PauseHandlingUiMessages(std::int32_t milliseconds) {
    platform::MessageQueue& queue = platform::uiQueue();
    if (queue.isOwnerThread()) {
        (void)queue.runFor(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace ostra
