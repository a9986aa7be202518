// The bar controls' timers on Qt's event loop.
#pragma once

#include <data-server/panels/controls/timer_source.h>

namespace ostra {

class QtTimerSource final : public TimerSource {
public:
    std::unique_ptr<ControlTimer> CreateTimer(int timerId, std::function<void()> tick) override;
    // The source every control uses unless given another.
    static QtTimerSource& Instance();
};

} // namespace ostra
