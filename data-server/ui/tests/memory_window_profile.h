// A window-position profile in memory, for tests of where windows open and what they save.
#pragma once

#include <data-server/ui/window_position.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace ostra::testing {

class MemoryWindowProfile final : public WindowProfile {
public:
    std::int32_t GetProfileLong(const std::string& section, const std::string& key,
                                std::int32_t fallback, std::int32_t minimum,
                                std::int32_t maximum) override {
        const auto found = values.find({section, key});
        return found == values.end() ? fallback : std::clamp(found->second, minimum, maximum);
    }
    void WriteProfileLong(const std::string& section, const std::string& key,
                          std::int32_t value) override {
        values[{section, key}] = value;
    }
    std::map<std::pair<std::string, std::string>, std::int32_t> values;
};

} // namespace ostra::testing
