// The text of the exception being handled, for the catch-all boundaries of threads and queues.
#pragma once

#include <exception>
#include <string>

namespace platform {

// Inside a catch block: what() of a std::exception, "unknown exception" for anything else.
inline std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace platform
