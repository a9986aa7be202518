// An event pipe that ends a chain in tests: the client events fired into it, in order, each with
// its value.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ostra::testing {

class EventPipeLog final : public CEventPipe {
public:
    bool FireEventLong(std::int32_t event, std::int32_t value) override {
        events.emplace_back(event, value);
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
};

} // namespace ostra::testing
