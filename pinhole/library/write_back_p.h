// One write-back of the end of an adjustment: in the strict way an automation error ends the
// call; once the call is already failing, each write is on its own and a refused one is logged.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/sync/report.h>

#include <string>

namespace tolven::internal {

template <class Write>
void WriteBackOne(bool eachOnItsOwn, const char* what, Write&& write) {
    if (!eachOnItsOwn) {
        write();
        return;
    }
    try {
        write();
    } catch (const platform::DispatchException& failure) {
        platform::reportProblem(std::string("Tolven: ") + what +
                                " not written back: " + failure.description());
    }
}

} // namespace tolven::internal
