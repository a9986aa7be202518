// Pausing while waiting for something that reaches the UI thread through its message queue.
#pragma once

#include <cstdint>

namespace ostra {

// Pauses for `milliseconds`. On the thread that owns the UI queue the pause handles the queue's
// messages meanwhile: what such a wait looks for (the hardware's scan-end event, a worker's
// notice) is delivered to that thread as a message, so a plain sleep there would wait for
// something it keeps from arriving. Other threads simply sleep.
void PauseHandlingUiMessages(std::int32_t milliseconds);

} // namespace ostra
