// What reaches a project's runs from outside them: a break request from any thread, and the
// single-step switch the host sets before a run.
#pragma once

#include <atomic>

namespace platform::macro {

struct RunControl {
    // Set by any thread while a run is in progress; every machine of the project ends its
    // runs at the next statement when it sees it.
    std::atomic<bool> breakRequested{false};
    // Outermost runs in progress, over all machines of the project.
    std::atomic<int> activeRuns{0};
    // UI thread only: while set, the host's beforeStatement hook sees every statement. The
    // project clears it when a run it started ends.
    bool singleStep = false;
};

} // namespace platform::macro
