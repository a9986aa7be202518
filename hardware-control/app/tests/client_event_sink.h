// A client's event sink for tests that drive mavik from another process: it keeps every
// hardware event the server delivers, in order.
#pragma once

#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mavik::app_test {

struct SinkCall {
    std::int32_t code;
    std::string name;
    std::int32_t value;
    platform::Variant data;
};

class ClientSink : public platform::DispatchObject<ClientSink> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IHardwareEventSink",
            {platform::bind<IHardwareEventSink::OnHardwareEvent>(&ClientSink::onEvent)});
        return map;
    }
    void onEvent(std::int32_t code, std::string name, std::int32_t value,
                 const platform::Variant& data) {
        calls.push_back({code, std::move(name), value, data});
    }
    std::vector<SinkCall> calls;
};

} // namespace mavik::app_test
