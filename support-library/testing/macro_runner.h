// Runs a macro's Sub Main in the test's process, on an in-memory host whose CreateObject serves
// the library's classes through calivox::registerClasses (as a C++ program links them): what
// it printed, or the run-time error it ended with.
#pragma once

#include "platform/macro/tests/memory_host.h"

#include <support-library/server/class_registration.h>

#include <platform/macro/macro_project.h>

#include <string>
#include <vector>

namespace calivox::testing {

struct MacroOutcome {
    bool ran = false;
    int errorNumber = 0;
    std::string errorText;
    std::vector<std::string> printed;
};

inline MacroOutcome runMacro(const std::string& body) {
    platform::macro::testing::MemoryHost host;
    MacroOutcome outcome;
    if (auto registered = registerClasses(host.registry); !registered) {
        outcome.errorText = registered.message();
        return outcome;
    }
    platform::macro::MacroProject project(host);
    if (auto added = project.addModule("Module1", "Sub Main()\n" + body + "\nEnd Sub\n"); !added) {
        outcome.errorText = added.message();
        return outcome;
    }
    auto result = project.run("Main");
    outcome.ran = result.ok();
    if (!result) {
        outcome.errorNumber = result.error().code;
        outcome.errorText = result.error().message;
    }
    outcome.printed = host.printed;
    return outcome;
}

} // namespace calivox::testing
