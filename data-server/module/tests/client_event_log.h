// A client's event handler for tests: the numbers and values of the events a session threw it.
#pragma once

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ostra::testing {

class ClientEventLog : public platform::DispatchObject<ClientEventLog> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(&ClientEventLog::Throw)});
        return map;
    }
    void Throw(std::int32_t number, const platform::Variant& value) {
        events.emplace_back(number, value.toI4().valueOr(0));
    }
    // How many events of `number` arrived.
    std::size_t Count(std::int32_t number) const {
        std::size_t n = 0;
        for (const auto& event : events)
            n += event.first == number ? 1 : 0;
        return n;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
};

} // namespace ostra::testing
