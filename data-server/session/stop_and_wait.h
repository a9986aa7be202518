// The bounded wait of a "stop and wait" on the hardware control program: asks whether an
// operation still runs, stops it, and polls until it ended or the time is up.
#pragma once

#include <cstdint>
#include <functional>

namespace ostra {

// True at once when `running` is false; otherwise calls `stop` and polls `running` every
// 20 ms for at most `milliseconds`: true when it ended, false when the time ran out. On the UI
// thread the UI queue's messages are handled between polls (the end may arrive as one).
bool StopAndWait(const std::function<bool()>& running, const std::function<void()>& stop,
                 std::int32_t milliseconds);

} // namespace ostra
