// The tests' check of the library's errors: the automation code a call failed with, taken from
// the DispatchException a member raises (0 when it did not fail).
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>

namespace calivox::testing {

struct Raised {
    std::int32_t code = 0;
    std::string description;
    std::string source;
};

template <class F>
Raised raisedBy(F&& call) {
    try {
        call();
    } catch (const platform::DispatchException& e) {
        return {e.code(), e.description(), e.source()};
    }
    return {};
}

} // namespace calivox::testing
